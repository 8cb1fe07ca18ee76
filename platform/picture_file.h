#pragma once
// Pictures on disk. Loading recognises the format by content: an uncompressed
// 24-bit BMP is taken byte for byte (alignment bytes included, top-down rows put
// bottom-up); a 16-bit BMP is widened to 24 bits by our own decoder; anything
// else goes through the one Qt decoding function, once
// its structure shows it whole and holding the data its size needs (Qt would
// fill the rest with grey, black or whatever memory held). Saving
// writes an uncompressed 24-bit bottom-up BMP through writeFileAtomically, so
// a failed save never leaves a half-written file and the user's link,
// permissions and owner stay.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "atomic_write.h"
#include "failure/failure.h"
#include "picture.h"

namespace zub {

class ParallelRows;

enum class PictureErrorCode {
  Missing,      // no such file
  Unreadable,   // exists but cannot be read (permissions, a folder, I/O error)
  Empty,        // zero bytes
  NotAPicture,  // no known format, or the decoder refused it
  Truncated,    // a BMP shorter than its header says, a JPEG or GIF cut before its end
  BadHeader,    // a BMP header whose fields contradict each other or the file
  TooLarge,     // dimensions beyond Picture's limits
  WriteFailed,  // a save that could not be completed
  DecoderMissing,  // a format only Qt decodes, and its decoder module could not be opened
};

struct PictureError {
  PictureErrorCode code;
  std::string message;  // Spanish, for the user; names the reason, not the file
  int systemError = 0;  // the errno value of the file call that refused, 0 when none did
};

// The error with its Spanish text: the code's general text, followed by the
// reason after a colon when one is given.
PictureError pictureError(PictureErrorCode code, std::string_view reason = {}, int systemError = 0);

// What a picture error tells beyond its text: the system's errno when a file
// call refused, otherwise its code.
FailureDetail failureDetail(const PictureError& error);

// Files longer than this are refused before a byte is read (TooLarge): the
// largest picture allowed takes 256 MiB as a 24-bit BMP.
inline constexpr std::uint64_t maxPictureFileBytes = 512ULL * 1024 * 1024;

// Either a picture or the reason there is none.
struct LoadResult {
  std::optional<Picture> picture;
  PictureError error{PictureErrorCode::NotAPicture, ""};
  explicit operator bool() const noexcept { return picture.has_value(); }
};

// team, when given, reads the rows of a plain 24-bit BMP on its threads.
LoadResult loadPictureFile(const std::filesystem::path& file, ParallelRows* team = nullptr);
// The same, on bytes already in memory (also the fuzz target's entry point).
LoadResult decodePicture(std::span<const std::byte> data);

// Writes picture as BMP to file (replacing it). nullopt on success.
std::optional<PictureError> savePictureBmp(const Picture& picture,
                                           const std::filesystem::path& file);

// The same in two steps (see PreparedWrite): the new file is written beside
// the target, and put in its place by commitPictureBmp.
std::variant<PreparedWrite, PictureError> preparePictureBmp(const Picture& picture,
                                                            const std::filesystem::path& file);
std::optional<PictureError> commitPictureBmp(PreparedWrite& prepared);

}  // namespace zub
