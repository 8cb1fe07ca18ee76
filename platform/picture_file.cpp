#include "picture_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <system_error>
#include <variant>
#include <vector>

#include "bmp_format.h"
#include "qt_decoder.h"

namespace zub {
namespace {

static_assert(Picture::maxSide == 32767 && Picture::maxPixelBytes == 256LL * 1024 * 1024,
              "the TooLarge text names these limits");
static_assert(maxPictureFileBytes == 512ULL * 1024 * 1024, "the file-length text names it");

std::string_view generalText(PictureErrorCode code) {
  switch (code) {
    case PictureErrorCode::Missing: return "El fichero no existe";
    case PictureErrorCode::Unreadable: return "No se puede leer el fichero";
    case PictureErrorCode::Empty: return "El fichero está vacío";
    case PictureErrorCode::NotAPicture: return "El fichero no contiene una imagen reconocible";
    case PictureErrorCode::Truncated: return "El fichero BMP está incompleto";
    case PictureErrorCode::BadHeader: return "La cabecera del fichero BMP no es válida";
    case PictureErrorCode::TooLarge:
      return "La imagen es demasiado grande (máximo 32767 × 32767 píxeles y 256 MiB)";
    case PictureErrorCode::WriteFailed: return "No se pudo escribir el fichero";
  }
  return "Error desconocido";
}

LoadResult failure(PictureError error) { return {std::nullopt, std::move(error)}; }
LoadResult failure(PictureErrorCode code) { return failure(pictureError(code)); }
LoadResult fileTooLong() {
  return failure({PictureErrorCode::TooLarge, "El fichero es demasiado grande (máximo 512 MiB)"});
}
LoadResult outOfMemory() {
  return failure({PictureErrorCode::TooLarge, "No hay memoria suficiente para la imagen"});
}

// ---- Recognising the format by content ----

enum class Format { Unknown, Bmp, Jpeg, Gif, Png };

bool startsWith(std::span<const std::byte> data, std::string_view signature) {
  return data.size() >= signature.size() &&
         std::equal(signature.begin(), signature.end(), data.begin(),
                    [](char s, std::byte d) { return static_cast<std::byte>(s) == d; });
}

Format recognise(std::span<const std::byte> data) {
  if (hasBmpSignature(data)) return Format::Bmp;
  if (startsWith(data, "\xFF\xD8\xFF")) return Format::Jpeg;  // SOI marker, then a marker
  if (startsWith(data, "GIF87a") || startsWith(data, "GIF89a")) return Format::Gif;
  if (startsWith(data, "\x89PNG\r\n\x1A\n")) return Format::Png;
  return Format::Unknown;
}

const char* qtFormatName(Format format) {
  switch (format) {
    case Format::Bmp: return "bmp";
    case Format::Jpeg: return "jpeg";
    case Format::Gif: return "gif";
    case Format::Png: return "png";
    case Format::Unknown: break;
  }
  return "";
}

// ---- Decoding bytes in memory ----

LoadResult takeAsIs(std::span<const std::byte> data, const BmpLayout& layout) {
  LoadResult result;
  Picture& picture = result.picture.emplace(layout.width, layout.height);
  const auto pixels = data.subspan(layout.pixelOffset, picture.bytes().size());  // checked extent
  std::memcpy(picture.bytes().data(), pixels.data(), pixels.size());
  if (layout.topDown) flipRows(picture);
  return result;
}

LoadResult decodeBmp(std::span<const std::byte> data) {
  // Every BMP is checked here, also those Qt decodes: Qt fills what a short
  // file lacks with black instead of refusing it.
  auto layout = readBmpLayout(data, data.size());
  if (auto* error = std::get_if<PictureError>(&layout)) return failure(std::move(*error));
  const auto& checked = std::get<BmpLayout>(layout);
  return checked.takenAsIs() ? takeAsIs(data, checked) : decodeWithQt(data, "bmp");
}

LoadResult decodeBytes(std::span<const std::byte> data) {
  if (data.empty()) return failure(PictureErrorCode::Empty);
  const Format format = recognise(data);
  if (format == Format::Unknown) return failure(PictureErrorCode::NotAPicture);
  if (format == Format::Bmp) return decodeBmp(data);
  return decodeWithQt(data, qtFormatName(format));
}

// ---- Reading a file ----

struct FileCloser {
  void operator()(std::FILE* f) const noexcept { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

struct OpenedFile {
  FileHandle handle;
  std::uint64_t length = 0;
};

std::variant<OpenedFile, PictureError> openForReading(const std::filesystem::path& file) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (status.type() == std::filesystem::file_type::not_found)
    return pictureError(PictureErrorCode::Missing);
  // A folder, a device or a pipe is no picture file; a pipe could block us.
  if (ec || status.type() != std::filesystem::file_type::regular)
    return pictureError(PictureErrorCode::Unreadable);
  FileHandle handle(std::fopen(file.c_str(), "rb"));
  if (!handle)
    return pictureError(errno == ENOENT ? PictureErrorCode::Missing : PictureErrorCode::Unreadable);
  // The length of the file we opened, not of whatever the name meant earlier.
  if (std::fseek(handle.get(), 0, SEEK_END) != 0) return pictureError(PictureErrorCode::Unreadable);
  const long end = std::ftell(handle.get());
  if (end < 0 || std::fseek(handle.get(), 0, SEEK_SET) != 0)
    return pictureError(PictureErrorCode::Unreadable);
  return OpenedFile{std::move(handle), static_cast<std::uint64_t>(end)};
}

bool readExactly(std::FILE* file, std::span<std::byte> into) {
  return std::fread(into.data(), 1, into.size(), file) == into.size();
}

// A plain 24-bit BMP's rows go straight from the file into the picture: no
// second copy of the pixels.
LoadResult readTakenAsIs(std::FILE* file, const BmpLayout& layout) {
  LoadResult result;
  Picture& picture = result.picture.emplace(layout.width, layout.height);
  const auto pixels = std::as_writable_bytes(picture.bytes());
  // A short read here means the file shrank after we measured it.
  if (std::fseek(file, static_cast<long>(layout.pixelOffset), SEEK_SET) != 0 ||
      !readExactly(file, pixels))
    return failure(PictureErrorCode::Unreadable);
  if (layout.topDown) flipRows(picture);
  return result;
}

LoadResult readOpened(OpenedFile& opened) {
  std::FILE* file = opened.handle.get();
  if (opened.length == 0) return failure(PictureErrorCode::Empty);
  if (opened.length > maxPictureFileBytes) return fileTooLong();
  const auto length = static_cast<std::size_t>(opened.length);
  std::vector<std::byte> bytes(std::min(length, bmpHeadBytes));
  if (!readExactly(file, bytes)) return failure(PictureErrorCode::Unreadable);
  if (hasBmpSignature(bytes)) {
    auto layout = readBmpLayout(bytes, opened.length);
    if (auto* error = std::get_if<PictureError>(&layout)) return failure(std::move(*error));
    if (std::get<BmpLayout>(layout).takenAsIs())
      return readTakenAsIs(file, std::get<BmpLayout>(layout));
  }
  // Anything else is decoded from the whole file in memory.
  const std::size_t headLength = bytes.size();
  bytes.resize(length);
  if (!readExactly(file, std::span(bytes).subspan(headLength)))
    return failure(PictureErrorCode::Unreadable);
  return decodeBytes(bytes);
}

// ---- Writing a file ----

std::uint64_t nextTempNumber() {
  static std::atomic<std::uint64_t> counter{
      std::random_device{}() ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
  return counter.fetch_add(1);
}

// A new file in the target's folder, so that the final rename stays within one
// file system and is atomic. "x": never open a file someone else created.
struct TempFile {
  FileHandle handle;
  std::filesystem::path path;
};

std::variant<TempFile, PictureError> createTempBeside(const std::filesystem::path& target) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    char digits[17] = {};
    std::to_chars(digits, digits + 16, nextTempNumber(), 16);
    auto path = target.parent_path() / (std::string(".zub-save-") + digits + ".tmp");
    if (FileHandle handle{std::fopen(path.c_str(), "wbx")})
      return TempFile{std::move(handle), std::move(path)};
    if (errno == EEXIST) continue;
    if (errno == ENOENT) return pictureError(PictureErrorCode::WriteFailed, "la carpeta no existe");
    if (errno == EACCES || errno == EPERM || errno == EROFS)
      return pictureError(PictureErrorCode::WriteFailed, "no hay permiso para escribir en la carpeta");
    break;
  }
  return pictureError(PictureErrorCode::WriteFailed, "no se pudo crear el fichero");
}

bool writeAll(std::FILE* file, std::span<const std::byte> bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

// Header and rows, then flush and close, every step checked: a full disk may
// only show at the flush or the close.
bool writeBmp(TempFile& temp, const Picture& picture) {
  const auto header = bmpHeaderFor(picture);
  bool written = writeAll(temp.handle.get(), header) &&
                 writeAll(temp.handle.get(), std::as_bytes(picture.bytes()));
  written = std::fflush(temp.handle.get()) == 0 && written;
  return std::fclose(temp.handle.release()) == 0 && written;
}

}  // namespace

PictureError pictureError(PictureErrorCode code, std::string_view reason) {
  std::string message(generalText(code));
  if (!reason.empty()) message.append(": ").append(reason);
  return {code, std::move(message)};
}

LoadResult decodePicture(std::span<const std::byte> data) {
  try {
    return decodeBytes(data);
  } catch (const std::bad_alloc&) {
    return outOfMemory();
  }
}

LoadResult loadPictureFile(const std::filesystem::path& file) {
  try {
    auto opened = openForReading(file);
    if (auto* error = std::get_if<PictureError>(&opened)) return failure(std::move(*error));
    return readOpened(std::get<OpenedFile>(opened));
  } catch (const std::bad_alloc&) {
    return outOfMemory();
  }
}

std::optional<PictureError> savePictureBmp(const Picture& picture,
                                           const std::filesystem::path& file) {
  auto created = createTempBeside(file);
  if (auto* error = std::get_if<PictureError>(&created)) return std::move(*error);
  auto& temp = std::get<TempFile>(created);
  std::error_code ec;
  if (!writeBmp(temp, picture)) {
    std::filesystem::remove(temp.path, ec);
    return pictureError(PictureErrorCode::WriteFailed, "no se pudieron guardar los datos");
  }
  // rename replaces an existing file atomically: readers see the old file or
  // the new one, never a part of it.
  std::filesystem::rename(temp.path, file, ec);
  if (ec) {
    std::filesystem::remove(temp.path, ec);
    return pictureError(PictureErrorCode::WriteFailed, "no se pudo sustituir el fichero");
  }
  return std::nullopt;
}

}  // namespace zub
