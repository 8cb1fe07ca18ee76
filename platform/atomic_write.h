#pragma once
// Writing a whole file so that the user's file survives it. Every file the
// programs write (pictures, work files, anything later) goes through here.
//
// The bytes go to a temporary file beside the target (named as temp_files.h
// says), which is then renamed over it: a reader, a kill or a full disk sees the old file or the new one,
// never a part. What the user set on the file is kept:
//  - a symbolic link stays a link; the file it finally leads to is written,
//    and is created when the link dangles;
//  - the new file takes the old one's permission bits, and its owner and group
//    where the process may set them;
//  - when the folder refuses the temporary file but the file itself may be
//    written, the file is written in place. Its length is reserved first, so
//    that a full disk still leaves the old contents.
// The temporary file's length is reserved before its first byte too: a full
// disk refuses at once, and a file system that would otherwise choose the
// blocks only when the pages go to the disk (ext4's delayed allocation) has
// them already when the rename replaces an old file, where it would choose
// them and start writing the new file out there and then.
//
// This does what QSaveFile with its direct-write fallback does, in plain
// POSIX, with three differences that matter here: no fsync (it doubles the
// time of every stage picture and guards against a power cut, which no save
// here promised), the owner and group are kept, and the system's reason
// reaches the user's message.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "failure/failure.h"

namespace zub {

enum class WriteFailure {
  FolderMissing,      // the target's folder does not exist
  FolderNotWritable,  // neither a file beside the target nor the target itself may be written
  NotCreated,         // the temporary file could not be made for another reason
  DataNotSaved,       // the bytes could not all be written (a full disk, an I/O error)
  NotReplaced,        // the target could not be replaced (a folder in the way, a loop of links)
};

// A failed write: which of the above, and the errno value of the system call
// that refused (0 when none did: a loop of links is found by counting).
struct WriteError {
  WriteFailure failure;
  int systemError = 0;
};

// What a failed write tells beyond its text: the system's errno.
inline FailureDetail failureDetail(const WriteError& error) {
  return error.systemError != 0 ? FailureDetail::system(error.systemError) : FailureDetail{};
}

// The general Spanish text of every failed write.
inline constexpr std::string_view writeFailedText = "No se pudo escribir el fichero";

// The Spanish reason alone ("la carpeta no existe") and the whole message,
// the general text followed by the reason after a colon.
std::string_view writeFailureReason(WriteFailure failure);
std::string writeFailureMessage(WriteFailure failure);

// Pieces of memory written one after the other, in one gathering write: a
// header and a picture's rows need not be copied together first.
using ByteParts = std::initializer_list<std::span<const std::byte>>;

// Contents made piece by piece while they are written, for bytes that are in
// memory nowhere as a whole (a picture converted from another, a few rows at a
// time): length bytes in all. next(room) gives the next piece, made in room
// (at most room.size() bytes of it) or lying elsewhere, and an empty piece
// once all length bytes have been given; it is called once through, in order.
struct ByteSource {
  std::uint64_t length = 0;
  std::function<std::span<const std::byte>(std::span<std::byte> room)> next;
};

// Writes the parts as the whole new contents of file. nullopt on success; on
// failure the old file is as it was (in place, only a full disk is guarded
// against) and no temporary file is left.
std::optional<WriteError> writeFileAtomically(const std::filesystem::path& file,
                                              ByteParts parts);

// writeFileAtomically in two steps, for a writer that may write a file while
// whether it should appear at all is still being decided. Preparing writes the
// new file beside its target, which stays as it was; commit() puts it in its
// place. Between them the two steps fail exactly where and as the one call
// would. Dropped without a commit, a prepared file leaves nothing behind.
// The file a commit replaced is let go of only when the PreparedWrite goes:
// the system drops the old file's pages then (milliseconds for a large one),
// so a writer that commits files in order may do that after, beside the next
// commit.
// Where no file may be made beside the target and the target itself is
// written in place, preparing only keeps a copy of the bytes for commit().
class PreparedWrite {
 public:
  struct State;
  explicit PreparedWrite(std::unique_ptr<State> state);
  PreparedWrite(PreparedWrite&&) noexcept;
  PreparedWrite& operator=(PreparedWrite&&) noexcept;
  ~PreparedWrite();

  // nullopt on success. At most once.
  std::optional<WriteError> commit();

 private:
  std::unique_ptr<State> state_;
};

std::variant<PreparedWrite, WriteError> prepareFileAtomically(const std::filesystem::path& file,
                                                              ByteParts parts);
// The same with the contents made as they are written: only a piece of them
// is in memory at a time (unless the target is written in place, when the
// bytes are kept for the commit as for parts).
std::variant<PreparedWrite, WriteError> prepareFileAtomically(const std::filesystem::path& file,
                                                              const ByteSource& source);

inline std::optional<WriteError> writeFileAtomically(const std::filesystem::path& file,
                                                     std::span<const std::byte> bytes) {
  return writeFileAtomically(file, {bytes});
}

}  // namespace zub
