#include "atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <random>
#include <span>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "file_descriptor.h"
#include "temp_files.h"

namespace zub {
namespace {

// ---- Where the bytes go ----

// The system gives up on a path after 40 links; so does the save.
constexpr int maxLinksFollowed = 40;

struct Target {
  std::filesystem::path file;       // the name itself, or where its links finally lead
  std::optional<struct stat> kept;  // the regular file there now, whose settings stay
};

// Follows the links one at a time rather than asking for the canonical path:
// a dangling link must still name the file to create.
std::variant<Target, WriteError> resolve(std::filesystem::path file) {
  for (int followed = 0; followed <= maxLinksFollowed; ++followed) {
    struct stat info {};
    // A name that cannot be looked at is tried as a new file: creating the
    // temporary file beside it then tells why (no folder, no permission).
    if (::lstat(file.c_str(), &info) != 0) return Target{std::move(file), std::nullopt};
    if (!S_ISLNK(info.st_mode))
      return Target{std::move(file), S_ISREG(info.st_mode) ? std::optional(info) : std::nullopt};
    std::error_code ec;
    std::filesystem::path next = std::filesystem::read_symlink(file, ec);
    if (ec) return WriteError{WriteFailure::NotReplaced, ec.value()};
    file = next.is_absolute() ? std::move(next) : file.parent_path() / next;
  }
  return WriteError{WriteFailure::NotReplaced, ELOOP};  // a loop of links, as the system calls it
}

// ---- Writing ----

// All parts in gathering writes (more than one only when the system takes
// part of it); empty parts are left out, so that a write of zero bytes means
// the system refused. 0 when all is written, else the errno value of the
// refusal (EIO when the system wrote nothing and gave no reason).
int writeAll(int fd, ByteParts parts) {
  std::vector<iovec> pieces;
  for (const auto& part : parts)
    if (!part.empty()) pieces.push_back({const_cast<std::byte*>(part.data()), part.size()});
  std::span<iovec> left(pieces);
  while (!left.empty()) {
    const ssize_t put = ::writev(fd, left.data(), static_cast<int>(left.size()));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    if (put == 0) return EIO;
    auto done = static_cast<std::size_t>(put);
    while (!left.empty() && done >= left.front().iov_len) {
      done -= left.front().iov_len;
      left = left.subspan(1);
    }
    if (!left.empty()) {
      left.front().iov_base = static_cast<std::byte*>(left.front().iov_base) + done;
      left.front().iov_len -= done;
    }
  }
  return 0;
}

// What a write puts in the file, given whole (parts) or made as it goes
// (a source): its length, and either written to a descriptor or kept in
// memory for a write in place. Only one of the two, once.
class Contents {
 public:
  explicit Contents(ByteParts parts) : parts_(parts) {
    for (const auto& part : parts) length_ += part.size();
  }
  explicit Contents(const ByteSource& source) : source_(&source), length_(source.length) {}

  std::uint64_t length() const noexcept { return length_; }

  // 0 when every byte is written, else as writeAll.
  int writeTo(int fd) const {
    if (!source_) return writeAll(fd, parts_);
    // A piece at a time through a buffer small enough to stay in the cache
    // between its making and its write.
    std::vector<std::byte> room(std::size_t{1} << 17);
    for (;;) {
      const std::span<const std::byte> piece = source_->next(room);
      if (piece.empty()) return 0;
      if (const int refusal = writeAll(fd, {piece})) return refusal;
    }
  }

  std::vector<std::byte> bytes() const {
    std::vector<std::byte> kept;
    if (!source_) {
      kept.reserve(length_);
      for (const auto& part : parts_) kept.insert(kept.end(), part.begin(), part.end());
      return kept;
    }
    kept.resize(length_);
    for (std::size_t made = 0; made < kept.size();) {
      const std::span<std::byte> room = std::span(kept).subspan(made);
      const std::span<const std::byte> piece = source_->next(room);
      if (piece.empty()) break;
      if (piece.data() != room.data()) std::copy(piece.begin(), piece.end(), room.begin());
      made += piece.size();
    }
    return kept;
  }

 private:
  ByteParts parts_;
  const ByteSource* source_ = nullptr;
  std::uint64_t length_ = 0;
};

// Room for length bytes, taken before the first byte is written: 0 when it
// was, or when the file system cannot reserve (it is written all the same);
// else the errno value of a full disk or a size limit.
int reserve(int fd, std::uint64_t length) {
  if (length == 0 || ::fallocate(fd, 0, 0, static_cast<off_t>(length)) == 0) return 0;
  return errno == ENOSPC || errno == EFBIG || errno == EDQUOT ? errno : 0;
}

// The errno value of a close that failed, 0 when it succeeded.
int closeError(FileDescriptor& fd) { return fd.close() ? 0 : errno; }

// ---- Through a temporary file ----

std::uint64_t nextTempNumber() {
  static std::atomic<std::uint64_t> counter{
      std::random_device{}() ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
  return counter.fetch_add(1);
}

struct TempFile {
  FileDescriptor fd;
  std::filesystem::path path;
};

// Some folders that exist answer "no such file" to every new name (the
// system's own, such as /proc): the folder is there, it only takes no file.
bool isFolder(const std::filesystem::path& folder) {
  struct stat info {};
  return ::stat(folder.empty() ? "." : folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A new file in the target's folder, so that the final rename stays within one
// file system and is atomic. O_EXCL: never open a file someone else created
// (nor follow a link planted under the name). While it replaces a file, only
// its owner may read it until it takes the old file's permissions.
std::variant<TempFile, WriteError> createTempBeside(const Target& target) {
  const mode_t mode = target.kept ? 0600 : 0666;
  for (int attempt = 0; attempt < 8; ++attempt) {
    auto path = target.file.parent_path() / tempFileName(::getpid(), nextTempNumber());
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd) return TempFile{std::move(fd), std::move(path)};
    const int refusal = errno;
    if (refusal == EEXIST || refusal == EINTR) continue;
    if (refusal == ENOENT || refusal == ENOTDIR)
      return WriteError{isFolder(target.file.parent_path()) ? WriteFailure::FolderNotWritable
                                                            : WriteFailure::FolderMissing,
                        refusal};
    if (refusal == EACCES || refusal == EPERM || refusal == EROFS)
      return WriteError{WriteFailure::FolderNotWritable, refusal};
    return WriteError{WriteFailure::NotCreated, refusal};
  }
  return WriteError{WriteFailure::NotCreated, EEXIST};  // every name tried was taken
}

// A process that is not root may not give a file away, but may still set a
// group it belongs to; whatever is refused stays the process's own, as for a
// new file.
bool keepOwner(int fd, const struct stat& old) {
  return ::fchown(fd, old.st_uid, old.st_gid) == 0 ||
         ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// The mode after the owner: changing the owner may clear the set-user-ID and
// set-group-ID bits. Should it fail, the temporary file's 0600 stays, never
// more open than the old file.
void keepSettings(int fd, const struct stat& old) {
  keepOwner(fd, old);
  ::fchmod(fd, old.st_mode & 07777);
}

// The temporary file written whole and closed, or why it could not be; on a
// failure it is removed.
std::optional<WriteError> writeTemp(TempFile& temp, const Target& target, const Contents& contents) {
  if (target.kept) keepSettings(temp.fd.get(), *target.kept);
  int notWritten = reserve(temp.fd.get(), contents.length());
  // A source that throws (its bytes will never come) leaves no file either.
  if (notWritten == 0) {
    try {
      notWritten = contents.writeTo(temp.fd.get());
    } catch (...) {
      closeError(temp.fd);
      ::unlink(temp.path.c_str());
      throw;
    }
  }
  const int notClosed = closeError(temp.fd);
  if (notWritten != 0 || notClosed != 0) {
    ::unlink(temp.path.c_str());
    return WriteError{WriteFailure::DataNotSaved, notWritten != 0 ? notWritten : notClosed};
  }
  return std::nullopt;
}

// rename replaces an existing file atomically: readers see the old file or
// the new one, never a part of it. The old file is kept open in `replaced`:
// the system drops its pages only once it is closed, which for a large file
// takes a while that the caller may spend elsewhere.
std::optional<WriteError> putInPlace(const TempFile& temp, const Target& target,
                                     std::optional<FileDescriptor>& replaced) {
  if (target.kept) {
    FileDescriptor old(::open(target.file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (old) replaced.emplace(std::move(old));
  }
  if (::rename(temp.path.c_str(), target.file.c_str()) != 0) {
    const int refusal = errno;
    ::unlink(temp.path.c_str());
    return WriteError{WriteFailure::NotReplaced, refusal};
  }
  return std::nullopt;
}

// ---- In place, when the folder allows no temporary file ----

// Not truncated on opening: the room for the new contents is reserved first,
// so that a full disk (or a size limit) refuses before an old byte is lost.
// File systems that cannot reserve are written all the same.
std::optional<WriteError> writeInPlace(const Target& target, ByteParts parts) {
  FileDescriptor fd(::open(target.file.c_str(), O_WRONLY | O_CLOEXEC));
  if (!fd) return WriteError{WriteFailure::FolderNotWritable, errno};
  const Contents contents(parts);
  const auto length = static_cast<off_t>(contents.length());
  if (const int refusal = reserve(fd.get(), contents.length()))
    return WriteError{WriteFailure::DataNotSaved, refusal};
  int notWritten = writeAll(fd.get(), parts);
  if (notWritten == 0 && ::ftruncate(fd.get(), length) != 0) notWritten = errno;
  const int notClosed = closeError(fd);
  if (notWritten != 0 || notClosed != 0)
    return WriteError{WriteFailure::DataNotSaved, notWritten != 0 ? notWritten : notClosed};
  return std::nullopt;
}

}  // namespace

std::string_view writeFailureReason(WriteFailure failure) {
  switch (failure) {
    case WriteFailure::FolderMissing: return "la carpeta no existe";
    case WriteFailure::FolderNotWritable: return "no hay permiso para escribir en la carpeta";
    case WriteFailure::NotCreated: return "no se pudo crear el fichero";
    case WriteFailure::DataNotSaved: return "no se pudieron guardar los datos";
    case WriteFailure::NotReplaced: return "no se pudo sustituir el fichero";
  }
  return "error desconocido";
}

std::string writeFailureMessage(WriteFailure failure) {
  return std::string(writeFailedText).append(": ").append(writeFailureReason(failure));
}

// What a prepared write holds until its commit: the temporary file written
// beside the target, or, for a write in place, the bytes themselves.
struct PreparedWrite::State {
  Target target;
  std::optional<TempFile> temp;
  std::vector<std::byte> inPlace;
  std::optional<FileDescriptor> replaced;  // the file the commit replaced, until this goes
  bool done = false;
};

PreparedWrite::PreparedWrite(std::unique_ptr<State> state) : state_(std::move(state)) {}
PreparedWrite::PreparedWrite(PreparedWrite&&) noexcept = default;
PreparedWrite& PreparedWrite::operator=(PreparedWrite&&) noexcept = default;

PreparedWrite::~PreparedWrite() {
  if (state_ && !state_->done && state_->temp) ::unlink(state_->temp->path.c_str());
}

std::optional<WriteError> PreparedWrite::commit() {
  state_->done = true;
  if (state_->temp) return putInPlace(*state_->temp, state_->target, state_->replaced);
  return writeInPlace(state_->target, {std::span<const std::byte>(state_->inPlace)});
}

namespace {

std::variant<PreparedWrite, WriteError> prepare(const std::filesystem::path& file, const Contents& contents) {
  auto resolved = resolve(file);
  if (const auto* failure = std::get_if<WriteError>(&resolved)) return *failure;
  auto state = std::make_unique<PreparedWrite::State>();
  state->target = std::move(std::get<Target>(resolved));
  auto created = createTempBeside(state->target);
  if (auto* temp = std::get_if<TempFile>(&created)) {
    if (const auto failure = writeTemp(*temp, state->target, contents)) return *failure;
    state->temp.emplace(std::move(*temp));
    return PreparedWrite(std::move(state));
  }
  const WriteError failure = std::get<WriteError>(created);
  if (failure.failure != WriteFailure::FolderNotWritable || !state->target.kept) return failure;
  state->inPlace = contents.bytes();
  return PreparedWrite(std::move(state));
}

}  // namespace

std::variant<PreparedWrite, WriteError> prepareFileAtomically(const std::filesystem::path& file,
                                                              ByteParts parts) {
  return prepare(file, Contents(parts));
}

std::variant<PreparedWrite, WriteError> prepareFileAtomically(const std::filesystem::path& file,
                                                              const ByteSource& source) {
  return prepare(file, Contents(source));
}

std::optional<WriteError> writeFileAtomically(const std::filesystem::path& file,
                                              ByteParts parts) {
  auto prepared = prepareFileAtomically(file, parts);
  if (const auto* failure = std::get_if<WriteError>(&prepared)) return *failure;
  return std::get<PreparedWrite>(prepared).commit();
}

}  // namespace zub
