// Writing a whole file: the bytes arrive whole or not at all, and what the
// user set on the file (a link, the permissions, the owner) stays. No test
// leaves a temporary file behind; each looks.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "as_ordinary_user.h"
#include "case_name.h"
#include "failure_printer.h"
#include "file_fixtures.h"
#include "file_size_limit.h"
#include "platform/atomic_write.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using test::PrintTo;

namespace fs = std::filesystem;
using test::PrintTo;

// Follows links, so for a link it gives the mode of the file behind it. The mask drops the file
// type bits and keeps the permission, set-id and sticky ones. A failed stat gives 0, which no test
// here expects, so a missing file fails the comparison.
mode_t modeOf(const fs::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

// Borrows the text without copying it: the characters must outlive the span. The callers here pass
// literals, or views of literals, which last as long as the program.
std::span<const std::byte> asBytes(std::string_view text) { return std::as_bytes(std::span(text)); }

// Which failure a write ended in, without the system's errno.
std::optional<WriteFailure> whatFailed(const std::optional<WriteError>& error) {
  // Success stays nullopt, so a write that unexpectedly succeeds compares unequal to the failure a
  // test expects.
  if (!error) return std::nullopt;
  return error->failure;
}

// ---- Contents ---------------------------------------------------------------------------

struct Contents {
  std::string name;
  // Views, not copies: the rows are built from literals, so the views stay valid until the tests
  // run.
  std::vector<std::string_view> parts;
};

class WrittenContents : public ::testing::TestWithParam<Contents> {};

TEST_P(WrittenContents, AreThePartsOneAfterTheOther) {
  TempFolder folder;
  // The old text is longer than any row's new contents, so bytes left over from it would show in
  // the comparison below.
  writeFile(folder / "informe.json", textBytes("un contenido anterior más largo que el nuevo"));
  const auto& p = GetParam().parts;
  std::optional<WriteError> failure;
  switch (p.size()) {  // the parts travel as a braced list, as callers write them
    case 1: failure = writeFileAtomically(folder / "informe.json", asBytes(p[0])); break;
    case 3:
      failure = writeFileAtomically(folder / "informe.json",
                                    {asBytes(p[0]), asBytes(p[1]), asBytes(p[2])});
      break;
    default: FAIL() << "rows have one or three parts";
  }
  ASSERT_EQ(failure, std::nullopt);
  // The expected file is the plain joining of the parts, with no separator and no terminator: the
  // three parts of SeveralParts give {"a": [1, 2]}.
  std::string expected;
  for (auto part : p) expected += part;
  EXPECT_EQ(readFile(folder / "informe.json"), textBytes(expected));
  // The target must be the one name in the folder; a temporary file left beside it would make the
  // list longer.
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"informe.json"});
}

INSTANTIATE_TEST_SUITE_P(
    Parts, WrittenContents,
    ::testing::Values(Contents{"OnePart", {"{\"etapas\": 4}\n"}},
                      Contents{"SeveralParts", {"{\"a\": ", "[1, 2]", "}"}},
                      Contents{"EmptyPartsBetween", {"", "solo esto", ""}},
                      Contents{"NothingAtAll", {""}}),
    test::CaseName());

// Contents made as they are written: pieces made in the writer's room or lying
// elsewhere, of any size up to the room's, come out one after the other.
struct MadeContents {
  std::string name;
  std::size_t length;   // bytes in all
  std::size_t piece;    // bytes to a piece at most, 0 for all the room holds
  bool elsewhere;       // the pieces lie in memory of the source's own
};

class ContentsMadeAsWritten : public ::testing::TestWithParam<MadeContents> {};

TEST_P(ContentsMadeAsWritten, AreThePiecesOneAfterTheOther) {
  const MadeContents& c = GetParam();
  TempFolder folder;
  writeFile(folder / "mapa.bmp", textBytes("un contenido anterior"));
  Bytes expected(c.length);
  // The k / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, while byte 256
  // is (256 * 131 + 1) & 0xFF = 1. With k * 131 alone, pieces lost, doubled or swapped in
  // multiples of 256 bytes could pass unnoticed.
  for (std::size_t k = 0; k < c.length; ++k) expected[k] = static_cast<std::byte>((k * 131 + k / 251) & 0xFF);
  std::size_t given = 0;
  // The source states its full length first, then hands out one piece a call. The lambda keeps its
  // place in given, so the calls must come one after the other, and it refers to locals of this
  // test, which have to outlive the write.
  const ByteSource source{c.length, [&](std::span<std::byte> room) -> std::span<const std::byte> {
                            // EXPECT, not ASSERT: an ASSERT returns without a value, which a
                            // lambda that returns a span can't do.
                            EXPECT_FALSE(room.empty());
                            const std::size_t most = c.piece ? std::min(c.piece, room.size()) : room.size();
                            // The last piece is cut to what is left. For PiecesOfOddSizes, with
                            // room for 4,099 bytes each time, that makes 73 pieces of 4,099
                            // (299,227 bytes) and a last one of 774.
                            const std::size_t size = std::min(c.length - given, most);
                            const std::span<const std::byte> piece(expected.data() + given, size);
                            given += size;
                            // Here the room stays untouched, so the bytes come out right only if
                            // the writer uses the span it gets back and not the room it lent.
                            if (c.elsewhere) return piece;
                            std::copy(piece.begin(), piece.end(), room.begin());
                            return room.first(size);
                          }};
  // The source is read during the preparation; the old contents are checked between this call and
  // the commit, to show that the target has not changed yet.
  auto prepared = prepareFileAtomically(folder / "mapa.bmp", source);
  ASSERT_TRUE(std::holds_alternative<PreparedWrite>(prepared));
  EXPECT_EQ(readFile(folder / "mapa.bmp"), textBytes("un contenido anterior"));
  ASSERT_EQ(std::get<PreparedWrite>(prepared).commit(), std::nullopt);
  EXPECT_EQ(readFile(folder / "mapa.bmp"), expected);
  // The lambda was asked for the full length, no less. given can't exceed it, since each piece is
  // cut to the rest.
  EXPECT_EQ(given, c.length);
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"mapa.bmp"});
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, ContentsMadeAsWritten,
    ::testing::Values(MadeContents{"NothingAtAll", 0, 0, false},
                      MadeContents{"OneSmallPiece", 54, 0, false},
                      MadeContents{"ManyRoomsFull", 1'000'003, 0, false},
                      MadeContents{"PiecesOfOddSizes", 300'001, 4'099, false},
                      MadeContents{"PiecesLyingElsewhere", 500'000, 70'001, true}),
    test::CaseName());

// A source the disk cannot take fails as parts do, and leaves the old file.
TEST(ContentsMadeAsWritten, RefusedByAFullDiskLeavesTheOldFile) {
  TempFolder folder;
  const Bytes old = textBytes("la imagen de antes");
  writeFile(folder / "real.bmp", old);
  const Bytes large(300'000, std::byte{0x5A});
  bool done = false;
  // Hands over the whole block at once, from memory outside the room, and an empty span if called
  // again. The 300,000 bytes are far over the limit of 4,096 set below.
  const ByteSource source{large.size(), [&](std::span<std::byte>) -> std::span<const std::byte> {
                            if (done) return {};
                            done = true;
                            return large;
                          }};
  // Declared outside the limited block so that the result can be examined after the limit is gone.
  // It starts with a failure other than the expected one, so the initial value can't pass for the
  // result.
  std::variant<PreparedWrite, WriteError> prepared = WriteError{WriteFailure::NotCreated};
  {
    // The limit lives only in this block, around the write. It stands in for a full disk: a write
    // past the limit is refused with EFBIG, the error checked below.
    FileSizeLimit limit(4096);
    prepared = prepareFileAtomically(folder / "real.bmp", source);
  }
  ASSERT_TRUE(std::holds_alternative<WriteError>(prepared));
  EXPECT_EQ(std::get<WriteError>(prepared).failure, WriteFailure::DataNotSaved);
  EXPECT_EQ(std::get<WriteError>(prepared).systemError, EFBIG);
  EXPECT_EQ(readFile(folder / "real.bmp"), old);
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"real.bmp"});
}

TEST(NewFile, TakesTheProcessUmask) {
  TempFolder folder;
  // A new file's usual 0666 less the bits of 027 gives 0640. The umask belongs to the whole
  // process, so it is put back before the ASSERT below, which could otherwise leave the test with
  // the changed value in force.
  const mode_t old = ::umask(027);
  const auto failure = writeFileAtomically(folder / "nuevo.bin", asBytes("x"));
  ::umask(old);
  ASSERT_EQ(failure, std::nullopt);
  EXPECT_EQ(modeOf(folder / "nuevo.bin"), 0640u);
}

// ---- In two steps ------------------------------------------------------------------------

TEST(PreparedWrite, LeavesTheTargetAsItWasUntilTheCommit) {
  TempFolder folder;
  writeFile(folder / "mapa.bmp", textBytes("el de antes"));
  auto prepared = prepareFileAtomically(folder / "mapa.bmp", {asBytes("el "), asBytes("nuevo")});
  ASSERT_TRUE(std::holds_alternative<PreparedWrite>(prepared));
  // The new bytes are already prepared here, yet a reader of the target must still see the old
  // ones; the commit on the next line makes the change.
  EXPECT_EQ(readFile(folder / "mapa.bmp"), textBytes("el de antes"));
  ASSERT_EQ(std::get<PreparedWrite>(prepared).commit(), std::nullopt);
  EXPECT_EQ(readFile(folder / "mapa.bmp"), textBytes("el nuevo"));
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"mapa.bmp"});
}

TEST(PreparedWrite, DroppedWithoutACommitLeavesNothingBehind) {
  TempFolder folder;
  writeFile(folder / "mapa.bmp", textBytes("el de antes"));
  {
    auto prepared = prepareFileAtomically(folder / "mapa.bmp", {asBytes("el nuevo")});
    ASSERT_TRUE(std::holds_alternative<PreparedWrite>(prepared));
    // Both the moved-from object and the new one end with this block, without a commit. The old
    // file must survive both destructors, and the temporary file must be gone after them.
    auto moved = std::move(std::get<PreparedWrite>(prepared));  // a move keeps one file to remove
  }
  EXPECT_EQ(readFile(folder / "mapa.bmp"), textBytes("el de antes"));
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"mapa.bmp"});
  {
    // The same for a target that does not exist: preparing and dropping the write must not create
    // it.
    auto prepared = prepareFileAtomically(folder / "nuevo.bmp", {asBytes("x")});
    ASSERT_TRUE(std::holds_alternative<PreparedWrite>(prepared));
  }
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"mapa.bmp"});
}

// The descriptors open that lead to a file no longer in any folder.
int deletedFilesOpen() {
  // Linux shows each open descriptor as a link in /proc/self/fd and adds " (deleted)" to the
  // target when the file has lost its name. An entry that can't be read, such as one closed
  // meanwhile, is skipped through ec instead of throwing.
  int open = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const std::string target = fs::read_symlink(entry.path(), ec).string();
    if (!ec && target.ends_with(" (deleted)")) ++open;
  }
  return open;
}

// The file a commit replaced is let go of with the prepared write, not before.
TEST(PreparedWrite, LetsGoOfTheReplacedFileWhenItGoes) {
  TempFolder folder;
  writeFile(folder / "mapa.bmp", textBytes("el de antes"));
  // A baseline, since the process may hold other deleted files open. The checks below compare with
  // it and not with zero.
  const int before = deletedFilesOpen();
  {
    auto prepared = prepareFileAtomically(folder / "mapa.bmp", {asBytes("el nuevo")});
    ASSERT_TRUE(std::holds_alternative<PreparedWrite>(prepared));
    ASSERT_EQ(std::get<PreparedWrite>(prepared).commit(), std::nullopt);
    EXPECT_EQ(readFile(folder / "mapa.bmp"), textBytes("el nuevo"));
    // After the commit the old file has no name left but is still held open, which counts as one
    // more deleted file. It must last until prepared is destroyed at the end of this block.
    EXPECT_EQ(deletedFilesOpen(), before + 1);
  }
  EXPECT_EQ(deletedFilesOpen(), before);
  // A write of a new file, or in one call, holds nothing after.
  ASSERT_EQ(writeFileAtomically(folder / "otro.bmp", asBytes("x")), std::nullopt);
  ASSERT_EQ(writeFileAtomically(folder / "mapa.bmp", asBytes("otra vez")), std::nullopt);
  EXPECT_EQ(deletedFilesOpen(), before);
}

// Each step fails where and as the one call does.
TEST(PreparedWrite, FailsAsTheOneCallDoes) {
  TempFolder folder;
  // A missing folder is already noticed while preparing, so there is no PreparedWrite to commit.
  // The one call must give the same failure and the same errno.
  const auto missing = prepareFileAtomically(folder / "no-hay" / "f.bin", {asBytes("x")});
  ASSERT_TRUE(std::holds_alternative<WriteError>(missing));
  const auto missingAtOnce = writeFileAtomically(folder / "no-hay" / "f.bin", asBytes("x"));
  EXPECT_EQ(std::get<WriteError>(missing).failure, whatFailed(missingAtOnce));
  ASSERT_TRUE(missingAtOnce.has_value());
  EXPECT_EQ(std::get<WriteError>(missing).systemError, missingAtOnce->systemError);
  // A folder with something in it stands where the file should go. Preparing succeeds, and the
  // refusal comes only with the commit.
  fs::create_directories(folder / "ocupado" / "dentro");
  auto blocked = prepareFileAtomically(folder / "ocupado", {asBytes("x")});
  ASSERT_TRUE(std::holds_alternative<PreparedWrite>(blocked));
  const auto blockedInTwo = std::get<PreparedWrite>(blocked).commit();
  const auto blockedAtOnce = writeFileAtomically(folder / "ocupado", asBytes("x"));
  EXPECT_EQ(whatFailed(blockedInTwo), whatFailed(blockedAtOnce));
  // Two successes would also have compared equal above. This makes sure that both failed, and that
  // both optionals may be dereferenced next.
  ASSERT_TRUE(blockedInTwo && blockedAtOnce);
  EXPECT_EQ(blockedInTwo->systemError, blockedAtOnce->systemError);
  // blocked is still alive here, so the failed commit must have removed its temporary file itself,
  // without waiting for the destructor.
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"ocupado"});
}

// ---- Links ------------------------------------------------------------------------------

struct Link {
  // A relative to is read from the folder the link lies in, as the system does. The word ABSOLUTE
  // is replaced by the full path of the reached file when the test runs.
  std::string from, to;  // from is made a link holding to
};

struct Linked {
  std::string name;
  std::vector<Link> links;   // made in this order, from the folder
  std::string written;       // the name handed to the writer
  std::string reached;       // the file that must receive the bytes
  bool reachedExists = true;  // false: a dangling link, the file is created
};

class ThroughLinks : public ::testing::TestWithParam<Linked> {};

TEST_P(ThroughLinks, TheLinksStayAndTheFileTheyLeadToGetsTheBytes) {
  const Linked& c = GetParam();
  TempFolder folder;
  fs::create_directory(folder / "otra");
  if (c.reachedExists) {
    writeFile(folder / c.reached, textBytes("el fichero de antes"));
    // Mode 0600 is set outright, so that the check after the write does not depend on the umask
    // the tests run under.
    fs::permissions(folder / c.reached, fs::perms::owner_read | fs::perms::owner_write);
  }
  for (const Link& link : c.links) {
    // The temporary folder's path is known only while the test runs, so the table can't hold an
    // absolute target and uses a marker word instead.
    const fs::path to = link.to == "ABSOLUTE" ? folder / c.reached : fs::path(link.to);
    // A link may be made to a name that does not exist, which the Dangling row needs. In InAChain,
    // primero.bmp leads to otra/segundo.bmp, whose ../real.bmp counts from otra and so ends at
    // real.bmp in the outer folder.
    fs::create_symlink(to, folder / link.from);
  }
  // Taken after the files and links are made and before the write, so that a difference afterwards
  // comes from the write. Both folders are watched, because a temporary file could be left in
  // either.
  const std::vector<std::string> namesBefore = namesIn(folder.path());
  const std::vector<std::string> otherBefore = namesIn(folder / "otra");

  ASSERT_EQ(writeFileAtomically(folder / c.written, asBytes("la imagen nueva")), std::nullopt);

  EXPECT_EQ(readFile(folder / c.reached), textBytes("la imagen nueva"));
  for (const Link& link : c.links) {
    // Replacing the link itself with a plain file would still give the right bytes when read, so
    // the link is checked on its own.
    EXPECT_TRUE(fs::is_symlink(folder / link.from)) << link.from;
    if (link.to != "ABSOLUTE") {
      EXPECT_EQ(fs::read_symlink(folder / link.from), link.to);
    }
  }
  if (c.reachedExists) {
    EXPECT_EQ(modeOf(folder / c.reached), 0600u);
  }
  std::vector<std::string> names = namesBefore, other = otherBefore;
  if (!c.reachedExists) {  // the created file is the only new name
    const fs::path created = fs::path(c.reached);
    // The new name belongs to the folder where the link leads: otra/nueva.bmp has the parent otra,
    // so nueva.bmp is added to other and names stays as it was. Vectors compare in order, hence
    // the sort.
    auto& list = created.parent_path() == "otra" ? other : names;
    list.push_back(created.filename().string());
    std::sort(list.begin(), list.end());
  }
  EXPECT_EQ(namesIn(folder.path()), names);
  EXPECT_EQ(namesIn(folder / "otra"), other);
}

INSTANTIATE_TEST_SUITE_P(
    Links, ThroughLinks,
    ::testing::Values(
        Linked{"ToAFileBeside", {{"imagen.bmp", "real.bmp"}}, "imagen.bmp", "real.bmp"},
        Linked{"ToAnotherFolder", {{"imagen.bmp", "otra/real.bmp"}}, "imagen.bmp", "otra/real.bmp"},
        Linked{"Absolute", {{"imagen.bmp", "ABSOLUTE"}}, "imagen.bmp", "otra/real.bmp"},
        Linked{"InAChain",
               {{"primero.bmp", "otra/segundo.bmp"}, {"otra/segundo.bmp", "../real.bmp"}},
               "primero.bmp",
               "real.bmp"},
        Linked{"Dangling", {{"imagen.bmp", "otra/nueva.bmp"}}, "imagen.bmp", "otra/nueva.bmp",
               false}),
    test::CaseName());

TEST(LinkLoop, IsRefusedAndTheLinksStay) {
  TempFolder folder;
  fs::create_symlink("b.bmp", folder / "a.bmp");
  fs::create_symlink("a.bmp", folder / "b.bmp");
  // Each link leads to the other, so following them reaches no file to replace. Giving up must not
  // turn either link into a plain file.
  EXPECT_EQ(whatFailed(writeFileAtomically(folder / "a.bmp", asBytes("x"))), WriteFailure::NotReplaced);
  EXPECT_EQ(fs::read_symlink(folder / "a.bmp"), "b.bmp");
  EXPECT_EQ(fs::read_symlink(folder / "b.bmp"), "a.bmp");
  // The extra parentheses keep the macro from taking the comma between the braces as the end of
  // its first argument.
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"a.bmp", "b.bmp"}));
}

TEST(LinkToAFolder, IsRefusedAndTheFolderStays) {
  TempFolder folder;
  fs::create_directory(folder / "dentro");
  fs::create_symlink("dentro", folder / "imagen.bmp");
  EXPECT_EQ(whatFailed(writeFileAtomically(folder / "imagen.bmp", asBytes("x"))), WriteFailure::NotReplaced);
  // Two wrong outcomes are ruled out here: a file put in place of the link, and a file, temporary
  // or not, left inside the folder it leads to.
  EXPECT_TRUE(fs::is_symlink(folder / "imagen.bmp"));
  EXPECT_TRUE(namesIn(folder / "dentro").empty());
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"dentro", "imagen.bmp"}));
}

// ---- Permissions and owner --------------------------------------------------------------

class KeptMode : public ::testing::TestWithParam<mode_t> {};

TEST_P(KeptMode, TheReplacedFileHasTheOldPermissions) {
  TempFolder folder;
  writeFile(folder / "imagen.bmp", textBytes("antes"));
  // chmod is not subject to the umask, so the old file has exactly the row's mode. With 0444 the
  // file itself can't be written by an ordinary owner, yet the write must succeed and the mode
  // stay 0444.
  ASSERT_EQ(::chmod((folder / "imagen.bmp").c_str(), GetParam()), 0);
  ASSERT_EQ(writeFileAtomically(folder / "imagen.bmp", asBytes("después")), std::nullopt);
  EXPECT_EQ(modeOf(folder / "imagen.bmp"), GetParam());
  EXPECT_EQ(readFile(folder / "imagen.bmp"), textBytes("después"));
}

INSTANTIATE_TEST_SUITE_P(Modes, KeptMode,
                         ::testing::Values(0600, 0640, 0604, 0444, 0755, 0700, 0666),
                         [](const auto& row) {
                           // Eight characters hold up to seven octal digits and the terminator.
                           // Mode 0640 gives the test name Mode0640; the padding to four digits
                           // keeps the names alike.
                           char octal[8] = {};
                           std::snprintf(octal, sizeof octal, "%04o", row.param);
                           return std::string("Mode") + octal;
                         });

TEST(KeptOwner, TheReplacedFileHasTheOldOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  TempFolder folder;
  writeFile(folder / "imagen.bmp", textBytes("antes"));
  // The owner is set to a user other than root. A file newly made by this process would belong to
  // user 0, so a replacement that did not restore the owner would show.
  ASSERT_EQ(::chown((folder / "imagen.bmp").c_str(), 65534, 65534), 0);
  ASSERT_EQ(writeFileAtomically(folder / "imagen.bmp", asBytes("después")), std::nullopt);
  struct stat info {};
  ASSERT_EQ(::stat((folder / "imagen.bmp").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
}

// ---- A full disk ------------------------------------------------------------------------

struct Refused {
  std::string name;
  bool throughALink;
  mode_t mode;
};

class RefusedWrite : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedWrite, LeavesTheOldFileAsItWas) {
  const Refused& c = GetParam();
  TempFolder folder;
  const Bytes old = textBytes("la imagen de antes");
  writeFile(folder / "real.bmp", old);
  ASSERT_EQ(::chmod((folder / "real.bmp").c_str(), c.mode), 0);
  // The write goes to the link or to the file, but the checks below look at real.bmp in both
  // cases, since that is where the old bytes lie.
  const fs::path written = c.throughALink ? folder / "imagen.bmp" : folder / "real.bmp";
  if (c.throughALink) fs::create_symlink("real.bmp", written);
  const Bytes large(30000, std::byte{0x5A});
  std::optional<WriteError> failure;
  {
    FileSizeLimit limit(4096);
    // 30,000 bytes against a limit of 4,096: the data can't be saved in full. The limit ends with
    // this block, before the checks.
    failure = writeFileAtomically(written, large);
  }
  EXPECT_EQ(whatFailed(failure), WriteFailure::DataNotSaved);
  EXPECT_EQ(readFile(folder / "real.bmp"), old);
  EXPECT_EQ(modeOf(folder / "real.bmp"), c.mode);
  if (c.throughALink) {
    EXPECT_TRUE(fs::is_symlink(written));
  }
  // With a link there are two names, the link and the file, and without it one. One more would be
  // a temporary file left by the failed write.
  EXPECT_EQ(namesIn(folder.path()).size(), c.throughALink ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedWrite,
                         ::testing::Values(Refused{"PlainFile", false, 0644},
                                           Refused{"PrivateFile", false, 0600},
                                           Refused{"ThroughALink", true, 0640}),
                         test::CaseName());

// ---- A folder that allows no new file ---------------------------------------------------

struct ReadOnlyFolder {
  std::string name;
  // With a value, the file is made first and given this mode; the mode must be the same after the
  // write, whether it succeeded or not.
  std::optional<mode_t> oldFile;  // nullopt: there is no file yet
  std::size_t limit = 0;          // a file-size limit in bytes, 0 for none
  // nullopt means that the write must succeed and the fresh bytes be there; with a value the old
  // bytes must still be there, if there was a file.
  std::optional<WriteFailure> failure;
};

class InAReadOnlyFolder : public ::testing::TestWithParam<ReadOnlyFolder> {};

TEST_P(InAReadOnlyFolder, OnlyAWritableFileIsWrittenInPlace) {
  // Root is not held back by the folder's mode, so the write would not be refused a new file and
  // the case would test nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const ReadOnlyFolder& c = GetParam();
  TempFolder folder;
  const Bytes old = textBytes("un contenido anterior más largo que el nuevo");
  if (c.oldFile) {
    writeFile(folder / "imagen.bmp", old);
    ASSERT_EQ(::chmod((folder / "imagen.bmp").c_str(), *c.oldFile), 0);
  }
  // Mode 0500 lets the owner list and enter the folder but not add, remove or rename files in it.
  // It has to come after the old file is made.
  ASSERT_EQ(::chmod(folder.path().c_str(), 0500), 0);
  // A limit of 4,096 gives 8,192 new bytes, too many to fit. Without a limit there are 7, fewer
  // than the old contents, so writing in place must also shorten the file.
  const Bytes fresh(c.limit ? 2 * c.limit : 7, std::byte{0x5A});
  std::optional<WriteError> failure;
  {
    std::optional<FileSizeLimit> limit;
    if (c.limit) limit.emplace(c.limit);
    failure = writeFileAtomically(folder / "imagen.bmp", fresh);
  }
  // The folder is made writable again before the checks, so that neither a failed ASSERT nor the
  // early return below leaves one whose contents can't be removed.
  ASSERT_EQ(::chmod(folder.path().c_str(), 0700), 0);
  EXPECT_EQ(whatFailed(failure), c.failure);
  if (!c.oldFile) {
    EXPECT_TRUE(namesIn(folder.path()).empty());
    return;
  }
  // Writing in place touches the only copy of the old bytes, so this is the demanding case: after
  // a refusal halfway they must be back in full, with their old length.
  EXPECT_EQ(readFile(folder / "imagen.bmp"), c.failure ? old : fresh);
  EXPECT_EQ(modeOf(folder / "imagen.bmp"), *c.oldFile);
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"imagen.bmp"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InAReadOnlyFolder,
    ::testing::Values(
        ReadOnlyFolder{"WritableFileIsWrittenInPlace", 0600, 0, std::nullopt},
        ReadOnlyFolder{"AFullDiskKeepsTheOldBytes", 0644, 4096, WriteFailure::DataNotSaved},
        ReadOnlyFolder{"ReadOnlyFileIsRefused", 0444, 0, WriteFailure::FolderNotWritable},
        ReadOnlyFolder{"NoFileYetIsRefused", std::nullopt, 0, WriteFailure::FolderNotWritable}),
    test::CaseName());

// ---- The system's reason --------------------------------------------------------------

struct SystemReason {
  std::string name;
  // Makes what refuses the write; returns the name to write to.
  fs::path (*arrange)(const fs::path& folder);
  WriteFailure failure;
  int systemError;
  bool fullDisk = false;       // written under a file-size limit
  bool readOnlyFolder = false;  // the folder is made read-only, for root too
};

class SystemReasonOfAWrite : public ::testing::TestWithParam<SystemReason> {};

TEST_P(SystemReasonOfAWrite, IsKeptBesideTheFailure) {
  const SystemReason& c = GetParam();
  TempFolder folder;
  const fs::path written = c.arrange(folder.path());
  const Bytes large(30000, std::byte{0x5A});
  std::optional<WriteError> failure;
  {
    std::optional<FileSizeLimit> limit;
    if (c.fullDisk) limit.emplace(4096);
    std::optional<AsOrdinaryUser> ordinary;
    if (c.readOnlyFolder) {
      // Mode 0555 and not 0500, so that a user who does not own the folder can still enter it and
      // is refused only the new file. The mode is set before the change of user, since only the
      // owner or root may set it.
      ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
      ordinary.emplace();
    }
    failure = writeFileAtomically(written, large);
  }
  // Runs after the block, when AsOrdinaryUser and the limit are gone, and before the other checks,
  // so that the folder can be cleaned up even if one of them stops the test.
  ASSERT_EQ(::chmod(folder.path().c_str(), 0700), 0);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->failure, c.failure);
  EXPECT_EQ(failure->systemError, c.systemError);
  // The detail made from the error must carry the same errno, so the system's reason survives the
  // step from WriteError to FailureDetail.
  EXPECT_EQ(failureDetail(*failure), FailureDetail::system(c.systemError));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, SystemReasonOfAWrite,
    ::testing::Values(
        SystemReason{"MissingFolder", [](const fs::path& f) { return f / "no-hay" / "f.bin"; },
                     WriteFailure::FolderMissing, ENOENT},
        SystemReason{"ReadOnlyFolder", [](const fs::path& f) { return f / "f.bin"; },
                     WriteFailure::FolderNotWritable, EACCES, false, true},
        // The system's own folder is there but takes no new name, not even root's.
        SystemReason{"FolderThatTakesNoFile", [](const fs::path&) { return fs::path("/proc/zub-f.bin"); },
                     WriteFailure::FolderNotWritable, ENOENT},
        SystemReason{"FileWhereTheFolderShouldBe",
                     [](const fs::path& f) {
                       // The unnamed stream is closed at the end of this statement, so the file is
                       // there before the path is returned. The file then stands where a folder is
                       // needed: the failure is FolderMissing as for an absent folder, and ENOTDIR
                       // tells the two apart.
                       std::ofstream(f / "fichero") << "x";
                       return f / "fichero" / "f.bin";
                     },
                     WriteFailure::FolderMissing, ENOTDIR},
        SystemReason{"FullDisk", [](const fs::path& f) { return f / "f.bin"; },
                     WriteFailure::DataNotSaved, EFBIG, true},
        SystemReason{"FolderInTheWay",
                     [](const fs::path& f) {
                       // The folder inside keeps ocupado from being empty, so nothing could take
                       // it away as an empty folder to make place for the file.
                       fs::create_directories(f / "ocupado" / "dentro");
                       return f / "ocupado";
                     },
                     WriteFailure::NotReplaced, EISDIR},
        SystemReason{"LoopOfLinks",
                     [](const fs::path& f) {
                       fs::create_symlink("b.bmp", f / "a.bmp");
                       fs::create_symlink("a.bmp", f / "b.bmp");
                       return f / "a.bmp";
                     },
                     WriteFailure::NotReplaced, ELOOP}),
    test::CaseName());

// ---- Messages ---------------------------------------------------------------------------

struct Message {
  std::string name;
  WriteFailure failure;
  std::string text;
};

class FailureMessage : public ::testing::TestWithParam<Message> {};

TEST_P(FailureMessage, SaysWhatWentWrongInSpanish) {
  // The texts are compared whole, so a change of wording in writeFailureMessage has to be made in
  // the table below as well.
  EXPECT_EQ(writeFailureMessage(GetParam().failure), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureMessage,
    ::testing::Values(
        Message{"FolderMissing", WriteFailure::FolderMissing,
                "No se pudo escribir el fichero: la carpeta no existe"},
        Message{"FolderNotWritable", WriteFailure::FolderNotWritable,
                "No se pudo escribir el fichero: no hay permiso para escribir en la carpeta"},
        Message{"NotCreated", WriteFailure::NotCreated,
                "No se pudo escribir el fichero: no se pudo crear el fichero"},
        Message{"DataNotSaved", WriteFailure::DataNotSaved,
                "No se pudo escribir el fichero: no se pudieron guardar los datos"},
        Message{"NotReplaced", WriteFailure::NotReplaced,
                "No se pudo escribir el fichero: no se pudo sustituir el fichero"}),
    test::CaseName());

}  // namespace
}  // namespace zub::test
