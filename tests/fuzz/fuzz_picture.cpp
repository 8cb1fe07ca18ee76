// Feeds arbitrary bytes to the picture loader. Besides the sanitizers'
// findings, it stops on a result that breaks the loader's promises: a picture
// whose bytes are not stride x height, a refusal without a reason, a second
// decoding of the same bytes with another answer (a decoder leaving memory
// unwritten), or a BMP read from a file with another answer than the same
// bytes in memory.
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <unistd.h>

#include "platform/picture_file.h"

namespace zub::test {
namespace {

std::filesystem::path scratchFile() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("zub-fuzz-" + std::to_string(::getpid()) + ".bmp");
  return file;
}

bool wellFormed(const zub::LoadResult& r) {
  if (!r) return !r.error.message.empty();
  const zub::Picture& p = *r.picture;
  return p.bytes().size() == static_cast<std::size_t>(p.stride()) * static_cast<std::size_t>(p.height());
}

bool sameAnswer(const zub::LoadResult& a, const zub::LoadResult& b) {
  if (a.picture.has_value() != b.picture.has_value()) return false;
  if (a) return *a.picture == *b.picture;
  return a.error.code == b.error.code && a.error.message == b.error.message;
}

// A plain BMP is read from a file by its own road (rows straight into the
// picture); it must agree with decoding the same bytes.
bool fileAgrees(std::span<const std::byte> bytes, const zub::LoadResult& inMemory) {
  std::FILE* f = std::fopen(scratchFile().c_str(), "wb");
  if (f == nullptr) return true;  // no scratch space: nothing to compare
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !written) return true;
  return sameAnswer(zub::loadPictureFile(scratchFile()), inMemory);
}

}  // namespace
}  // namespace zub::test

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Qt's decoders warn about every corrupt input; here that is only noise.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes = std::as_bytes(std::span(data, size));
  const zub::LoadResult result = zub::decodePicture(bytes);
  if (!zub::test::wellFormed(result)) __builtin_trap();
  // The sanitizer fills only the first bytes of a new block; memory beyond
  // them that a decoder leaves unwritten differs from one decoding to the next.
  if (!zub::test::sameAnswer(zub::decodePicture(bytes), result)) __builtin_trap();
  if (size >= 2 && data[0] == 'B' && data[1] == 'M' && !zub::test::fileAgrees(bytes, result)) __builtin_trap();
  return 0;
}
