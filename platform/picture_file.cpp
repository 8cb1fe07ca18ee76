#include "picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <utility>
#include <variant>
#include <vector>

#include "atomic_write.h"
#include "parallel/parallel_rows.h"
#include "bmp_format.h"
#include "bmp_sixteen_bits.h"
#include "file_descriptor.h"
#include "format_checks.h"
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
    case PictureErrorCode::WriteFailed: return writeFailedText;
    case PictureErrorCode::DecoderMissing: return "No se puede decodificar la imagen";
  }
  return "Error desconocido";
}

LoadResult failure(PictureError error) { return {std::nullopt, std::move(error)}; }
LoadResult failure(PictureErrorCode code) { return failure(pictureError(code)); }
// This and outOfMemory share the TooLarge code but carry their own text, since the general one
// speaks of pixel limits. A caller that looks at the code alone cannot tell the three apart.
LoadResult fileTooLong() {
  return failure({PictureErrorCode::TooLarge, "El fichero es demasiado grande (máximo 512 MiB)"});
}
LoadResult outOfMemory() {
  return failure({PictureErrorCode::TooLarge, "No hay memoria suficiente para la imagen"});
}

// ---- Recognising the format by content ----

enum class Format { Unknown, Bmp, Jpeg, Gif, Png };

// The size test keeps std::equal inside data. Each char is cast to std::byte, so "\xFF" matches
// whether char is signed or not. A signature given as a literal must hold no zero byte, because
// the conversion to string_view would stop there.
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
  Picture& picture = result.picture.emplace(Picture::unfilled(layout.width, layout.height));
  // Bytes after the last row are ignored. The header check and strideFor round alike, so the
  // alignment bytes are copied too: 5 pixels give (5 x 24 + 31) / 32 x 4 = 16 bytes in the file
  // and (15 + 3) / 4 x 4 = 16 here.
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
  if (checked.takenAsIs()) return takeAsIs(data, checked);
  // Qt widens 5 and 6 bits by a shift alone (white comes out 248) and makes a
  // black picture of masks that select nothing: these we decode ourselves.
  if (checked.sixteenBits()) {
    LoadResult result;
    result.picture.emplace(decodeSixteenBits(data, checked));
    return result;
  }
  const bool rle8 = checked.compression == BmpCompression::Rle8;
  if ((rle8 || checked.compression == BmpCompression::Rle4) &&
      checkBmpRle(data.subspan(checked.pixelOffset), checked.width, checked.height, !rle8) !=
          StreamCheck::Plausible)
    return failure(pictureError(PictureErrorCode::Truncated,
                                "los píxeles comprimidos no cubren toda la imagen"));
  return decodeWithQt(data, "bmp");
}

// Runs the format's own check and words the result for the user. The errors are built directly,
// not through pictureError, because the general text for Truncated names a BMP. PNG sets no text
// for a cut, as checkPng does not return Cut.
std::optional<PictureError> checkStream(Format format, std::span<const std::byte> data) {
  StreamCheck check = StreamCheck::Plausible;
  const char* cut = "";
  const char* overclaiming = "";
  switch (format) {
    case Format::Jpeg:
      check = checkJpeg(data);
      cut = "El fichero JPEG está incompleto";
      overclaiming = "El fichero JPEG está incompleto: tiene menos datos de los que pide su tamaño";
      break;
    case Format::Gif:
      check = checkGif(data);
      cut = "El fichero GIF está incompleto";
      overclaiming = "El fichero GIF está incompleto: tiene menos datos de los que pide su tamaño";
      break;
    case Format::Png:
      check = checkPng(data);
      overclaiming = "El fichero PNG está incompleto: tiene menos datos de los que pide su tamaño";
      break;
    case Format::Bmp:
    case Format::Unknown:
      break;
  }
  if (check == StreamCheck::Cut) return PictureError{PictureErrorCode::Truncated, cut};
  if (check == StreamCheck::TooLittleData)
    return PictureError{PictureErrorCode::Truncated, overclaiming};
  return std::nullopt;
}

LoadResult decodeBytes(std::span<const std::byte> data) {
  if (data.empty()) return failure(PictureErrorCode::Empty);
  const Format format = recognise(data);
  if (format == Format::Unknown) return failure(PictureErrorCode::NotAPicture);
  if (format == Format::Bmp) return decodeBmp(data);
  // Qt would fill what a cut or overclaiming file lacks, after allocating
  // what it claims; both are ours to see first.
  if (auto error = checkStream(format, data)) return failure(std::move(*error));
  return decodeWithQt(data, qtFormatName(format));
}

// ---- Reading a file ----

struct OpenedFile {
  // The length is taken once, when the file is opened, and later reads rely on it: bytes appended
  // afterwards are not read, and a file that has shrunk fails in readExactly.
  FileDescriptor fd;
  std::uint64_t length = 0;
};

std::variant<OpenedFile, PictureError> openForReading(const std::filesystem::path& file) {
  // O_NONBLOCK: opening a pipe must not wait for a writer; it is refused below.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd) {
    const int refusal = errno;
    return pictureError(refusal == ENOENT || refusal == ENOTDIR ? PictureErrorCode::Missing
                                                                : PictureErrorCode::Unreadable,
                        {}, refusal);
  }
  // The type and length of the file we opened, not of whatever the name meant
  // a moment earlier. A folder, a device or a pipe is no picture file.
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return pictureError(PictureErrorCode::Unreadable, {}, errno);
  if (!S_ISREG(info.st_mode) || info.st_size < 0) return pictureError(PictureErrorCode::Unreadable);
  return OpenedFile{std::move(fd), static_cast<std::uint64_t>(info.st_size)};
}

// How a read of a known number of bytes ended.
enum class ReadEnd { Complete, EarlyEnd, Refused };

struct ReadOutcome {
  ReadEnd end = ReadEnd::Complete;
  int systemError = 0;  // the errno value when Refused
  explicit operator bool() const noexcept { return end == ReadEnd::Complete; }
};

// Exactly into.size() bytes from offset.
ReadOutcome readExactly(int fd, std::span<std::byte> into, std::uint64_t offset) {
  while (!into.empty()) {
    const ssize_t got = ::pread(fd, into.data(), into.size(), static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {ReadEnd::Refused, errno};
    if (got == 0) return {ReadEnd::EarlyEnd};
    into = into.subspan(static_cast<std::size_t>(got));
    offset += static_cast<std::uint64_t>(got);
  }
  return {};
}

LoadResult unreadable(const ReadOutcome& read) {
  return failure(pictureError(PictureErrorCode::Unreadable, {}, read.systemError));
}

// A plain 24-bit BMP's rows go straight from the file into the picture: no
// second copy of the pixels, and no zero fill before the read. A team reads
// ranges of rows at once, each thread faulting in the pages it fills.
LoadResult readTakenAsIs(int fd, const BmpLayout& layout, ParallelRows* team) {
  LoadResult result;
  Picture& picture = result.picture.emplace(Picture::unfilled(layout.width, layout.height));
  const auto pixels = std::as_writable_bytes(picture.bytes());
  const auto stride = static_cast<std::size_t>(picture.stride());
  constexpr std::size_t bytesWorthAThread = 1 << 20;
  std::atomic<bool> complete{true};
  std::atomic<int> refusal{0};  // the errno value of one refused read, when any was
  forRowRanges(team, picture.height(), static_cast<int>(bytesWorthAThread / stride) + 1,
               [&](int first, int last) {
                 const std::size_t from = stride * static_cast<std::size_t>(first);
                 const auto rows = pixels.subspan(from, stride * static_cast<std::size_t>(last - first));
                 const ReadOutcome read = readExactly(fd, rows, layout.pixelOffset + from);
                 if (read) return;
                 complete.store(false);
                 if (read.systemError != 0) refusal.store(read.systemError);
               });
  // A short read here means the file shrank after we measured it.
  if (!complete.load()) return failure(pictureError(PictureErrorCode::Unreadable, {}, refusal.load()));
  if (layout.topDown) flipRows(picture);
  return result;
}

LoadResult readOpened(const OpenedFile& opened, ParallelRows* team) {
  const int fd = opened.fd.get();
  if (opened.length == 0) return failure(PictureErrorCode::Empty);
  if (opened.length > maxPictureFileBytes) return fileTooLong();
  const auto length = static_cast<std::size_t>(opened.length);
  std::array<std::byte, bmpHeadBytes> head{};
  const auto headRead = std::span(head).first(std::min(length, bmpHeadBytes));
  if (const ReadOutcome read = readExactly(fd, headRead, 0); !read) return unreadable(read);
  if (hasBmpSignature(headRead)) {
    auto layout = readBmpLayout(headRead, opened.length);
    if (auto* error = std::get_if<PictureError>(&layout)) return failure(std::move(*error));
    if (std::get<BmpLayout>(layout).takenAsIs())
      return readTakenAsIs(fd, std::get<BmpLayout>(layout), team);
  }
  // Anything else is decoded from the whole file in memory.
  std::vector<std::byte> bytes(length);
  if (const ReadOutcome read = readExactly(fd, bytes, 0); !read) return unreadable(read);
  return decodeBytes(bytes);
}

}  // namespace

PictureError pictureError(PictureErrorCode code, std::string_view reason, int systemError) {
  std::string message(generalText(code));
  if (!reason.empty()) message.append(": ").append(reason);
  return {code, std::move(message), systemError};
}

FailureDetail failureDetail(const PictureError& error) {
  if (error.systemError != 0) return FailureDetail::system(error.systemError);
  return {FailureDetail::Source::PictureFile, static_cast<int>(error.code)};
}

LoadResult decodePicture(std::span<const std::byte> data) {
  try {
    return decodeBytes(data);
  } catch (const std::bad_alloc&) {
    return outOfMemory();
  }
}

LoadResult loadPictureFile(const std::filesystem::path& file, ParallelRows* team) {
  try {
    auto opened = openForReading(file);
    if (auto* error = std::get_if<PictureError>(&opened)) return failure(std::move(*error));
    // The opened variant outlives this call, so the descriptor stays open during the reads and is
    // closed on return or when an exception passes.
    return readOpened(std::get<OpenedFile>(opened), team);
  } catch (const std::bad_alloc&) {
    return outOfMemory();
  }
}

std::optional<PictureError> savePictureBmp(const Picture& picture,
                                           const std::filesystem::path& file) {
  auto prepared = preparePictureBmp(picture, file);
  if (auto* error = std::get_if<PictureError>(&prepared)) return std::move(*error);
  return commitPictureBmp(std::get<PreparedWrite>(prepared));
}

std::variant<PreparedWrite, PictureError> preparePictureBmp(const Picture& picture,
                                                            const std::filesystem::path& file) {
  // Header and rows as two parts of one write: the pixels are not copied.
  const auto header = bmpHeaderFor(picture);
  auto prepared = prepareFileAtomically(file, {header, std::as_bytes(picture.bytes())});
  if (const auto* failure = std::get_if<WriteError>(&prepared))
    return pictureError(PictureErrorCode::WriteFailed, writeFailureReason(failure->failure),
                        failure->systemError);
  return std::move(std::get<PreparedWrite>(prepared));
}

std::optional<PictureError> commitPictureBmp(PreparedWrite& prepared) {
  if (auto failure = prepared.commit())
    return pictureError(PictureErrorCode::WriteFailed, writeFailureReason(failure->failure),
                        failure->systemError);
  return std::nullopt;
}

}  // namespace zub
