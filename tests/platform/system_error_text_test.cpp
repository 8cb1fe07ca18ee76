// The reasons of system calls as the user reads them: the common ones in
// Spanish, whether they come as an errno or inside a std::error_code, and the
// system's own words for the rest.
#include <gtest/gtest.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "case_name.h"
#include "platform/system_error_text.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using test::PrintTo;

struct ErrnoCase {
  const char* name;
  int value;
  const char* text;
};

class SystemErrorText : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(SystemErrorText, IsSpanish) {
  EXPECT_EQ(systemErrorText(GetParam().value), GetParam().text);
}

TEST_P(SystemErrorText, IsTheSameInsideAnErrorCode) {
  EXPECT_EQ(systemErrorText(std::error_code(GetParam().value, std::generic_category())), GetParam().text);
  EXPECT_EQ(systemErrorText(std::error_code(GetParam().value, std::system_category())), GetParam().text);
  EXPECT_EQ(systemErrorText(std::make_error_code(std::errc(GetParam().value))), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Common, SystemErrorText,
    ::testing::Values(ErrnoCase{"NoSpace", ENOSPC, "no queda espacio en el disco"},
                      ErrnoCase{"ReadOnly", EROFS, "el sistema de ficheros es de solo lectura"},
                      ErrnoCase{"Access", EACCES, "permiso denegado"},
                      ErrnoCase{"NotPermitted", EPERM, "permiso denegado"},
                      ErrnoCase{"NotAFolder", ENOTDIR, "no es una carpeta"},
                      ErrnoCase{"IsAFolder", EISDIR, "es una carpeta"},
                      ErrnoCase{"Exists", EEXIST, "ya existe"},
                      ErrnoCase{"NameTooLong", ENAMETOOLONG, "el nombre es demasiado largo"},
                      ErrnoCase{"NoSuchFile", ENOENT, "no existe el fichero o la carpeta"},
                      ErrnoCase{"Quota", EDQUOT, "se ha superado la cuota de disco"},
                      ErrnoCase{"InputOutput", EIO, "error de entrada/salida"}),
    CaseName());

// The rest keep the system's words rather than a guess.
class SystemErrorTextOther : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(SystemErrorTextOther, IsTheSystemsOwn) {
  const std::string own = std::generic_category().message(GetParam().value);
  EXPECT_EQ(systemErrorText(GetParam().value), own);
  EXPECT_EQ(systemErrorText(std::error_code(GetParam().value, std::system_category())), own);
  EXPECT_FALSE(own.empty());
}

INSTANTIATE_TEST_SUITE_P(Uncommon, SystemErrorTextOther,
                         ::testing::Values(ErrnoCase{"Loop", ELOOP, ""}, ErrnoCase{"Busy", EBUSY, ""},
                                           ErrnoCase{"TooBig", EFBIG, ""},
                                           ErrnoCase{"CrossDevice", EXDEV, ""},
                                           ErrnoCase{"NotEmpty", ENOTEMPTY, ""}),
                         CaseName());

// A code of another category is not an errno: its own message stays.
TEST(SystemErrorTextCategory, OtherCategoryKeepsItsMessage) {
  const auto code = std::make_error_code(std::io_errc::stream);
  EXPECT_EQ(systemErrorText(code), code.message());
}

// What std::filesystem reports is read the same way: a folder asked for under
// a regular file.
TEST(SystemErrorTextCategory, FilesystemFailureIsSpanish) {
  TempFolder dir;
  std::ofstream(dir / "fichero") << "x";
  std::error_code ec;
  std::filesystem::create_directories(dir / "fichero" / "carpeta", ec);
  ASSERT_TRUE(ec);
  EXPECT_EQ(systemErrorText(ec), "no es una carpeta");
}

// A caught failure: a system error says its reason as above, without the
// English context its what() adds; any other failure keeps its own words.
struct FailureCase {
  const char* name;
  std::exception_ptr failure;
  std::string text;
};

class FailureText : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureText, GivesTheReason) {
  try {
    std::rethrow_exception(GetParam().failure);
  } catch (const std::exception& failure) {
    EXPECT_EQ(failureText(failure), GetParam().text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureText,
    ::testing::Values(
        FailureCase{"SystemError",
                    std::make_exception_ptr(std::system_error(ENOSPC, std::generic_category(), "write")),
                    "no queda espacio en el disco"},
        FailureCase{"FilesystemError",
                    std::make_exception_ptr(std::filesystem::filesystem_error(
                        "create_directories", "a/b", std::make_error_code(std::errc::not_a_directory))),
                    "no es una carpeta"},
        FailureCase{"UncommonSystemError",
                    std::make_exception_ptr(std::system_error(EXDEV, std::system_category())),
                    std::generic_category().message(EXDEV)},
        FailureCase{"OtherFailure", std::make_exception_ptr(std::runtime_error("la imagen no cabe")),
                    "la imagen no cabe"}),
    CaseName());

}  // namespace
}  // namespace zub::test
