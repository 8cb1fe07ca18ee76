// The command the results window shows repeats the run: the real window
// restores a small picture whose path has a space and a quote, the command is
// taken from the window and run by /bin/sh with the built command-line tool
// on PATH, and the tool's genetico.bmp is the window's, byte for byte. Beside
// it, the quoting and the numbers of the command on their own.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "pipeline/texts.h"
#include "shell/results/repeat_command.h"
#include "shell/results/results_window.h"
#include "window_fixture.h"

namespace zub::test {
namespace {

using test::PrintTo;

namespace fs = std::filesystem;

// Gives an empty string for a file that is missing or cannot be read, so a caller comparing two
// files has to check one for content first.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct ShellResult {
  int exitCode = -1;
  std::string err;
};

// `command` run by /bin/sh -c in `cwd`, with the folder of the built tool
// first on PATH. Everything the child needs is made before the fork: the
// window's threads may hold the allocator's lock at that moment.
ShellResult runInShell(const std::string& command, const fs::path& cwd) {
  // Written in cwd, which therefore has to exist and be writable.
  const fs::path errFile = cwd / ".sh-stderr";
  std::vector<std::string> environment;
  // PATH is left out here and added once below with the built tool's folder in front, so a tool
  // installed elsewhere is not picked up.
  for (char** entry = environ; *entry; ++entry)
    if (std::string_view(*entry).substr(0, 5) != "PATH=") environment.emplace_back(*entry);
  const char* path = std::getenv("PATH");
  environment.push_back("PATH=" + fs::path(ZUB_CLI_PATH).parent_path().string() + ":" +
                        (path ? path : "/usr/bin:/bin"));
  std::vector<char*> envp;
  // The pointers lead into the strings of environment, so nothing may be added to it from here on:
  // growth could move them.
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  const pid_t pid = ::fork();
  // Up to execve the child calls just open, dup2, chdir and _exit, which POSIX allows after a fork
  // in a process with threads.
  if (pid == 0) {
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // 127 is also what a shell gives for a command it cannot find. _exit skips the exit handlers
    // and stream buffers copied from the parent.
    if (err < 0 || ::dup2(err, 2) < 0 || ::chdir(cwd.c_str()) != 0) ::_exit(127);
    ::execve("/bin/sh", const_cast<char* const*>(argv), envp.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal is given as 128 plus the signal, as shells do: signal 9 becomes 137.
  // The error text is read here, after the child has ended.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), bytesOf(errFile)};
}

struct RepeatCase {
  const char* name;
  const char* locale;  // the user's, the one the fields are typed in
  // This and the three texts after it are typed into the fields as they stand, in the notation of
  // locale.
  const char* umbral;
  const char* iteraciones;
  const char* ws;
  const char* poblacion;
  int width, height;
};

class RepeatTheRun : public WindowTestWithParam<RepeatCase> {
 protected:
  // The default locale is shared by the whole process. Setting it back here works even when an
  // ASSERT leaves the test early.
  void TearDown() override {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    WindowTestWithParam<RepeatCase>::TearDown();
  }
};

TEST_P(RepeatTheRun, TheShownCommandWritesTheSameRestoredPicture) {
  const RepeatCase& c = GetParam();
  // Set before the window is made, so that the user's notation is in force from the start.
  QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
  makeWindow();
  const fs::path folder = temp() / "fotos de Ana's";
  fs::create_directories(folder);
  const fs::path picture = folder / "muestra 'uno'.bmp";
  writePicture(picture, gradientPicture(c.width, c.height));
  openPicture(picture);
  for (int step : {ContractButton, ExpandButton, GrayButton}) click(step);
  setFields(QString::fromUtf8(c.umbral), QString::fromUtf8(c.iteraciones), QString::fromUtf8(c.ws),
            QString::fromUtf8(c.poblacion));
  window().findChild<QPushButton*>("Command1")->click();
  ASSERT_TRUE(window().ParametersValidated());
  click(RunButton);
  ASSERT_TRUE(dialogs_.messages().empty()) << dialogs_.messages().front().text.toStdString();
  ASSERT_NE(window().lastRun(), nullptr);
  const std::string restored = bytesOf(window().workFolder() / zub::texts::restoredFile);
  // Without this, two missing files would compare as equal at the end.
  ASSERT_FALSE(restored.empty());

  window().ShowResults();
  const QString command = window().resultsWindow()->repeatCommand();
  ASSERT_FALSE(command.isEmpty());
  const fs::path output = temp() / "salida de la orden";
  const fs::path elsewhere = temp() / "otra carpeta";
  // A folder apart from the picture's and the output's, so a command that leaned on the current
  // folder would fail.
  fs::create_directories(elsewhere);
  const ShellResult ran =
      runInShell(command.toStdString() + " --silencioso --salida " + shell::posixQuoted(output.string()), elsewhere);
  ASSERT_EQ(ran.exitCode, 0) << command.toStdString() << "\n" << ran.err;
  // EXPECT_TRUE on the comparison keeps a failure from printing both pictures byte by byte.
  EXPECT_TRUE(bytesOf(output / zub::texts::restoredFile) == restored) << command.toStdString();
}

// The Spanish cases need the comma turned into a point: 0,35 must reach the tool as 0.35. Counts
// such as 2,5 and 5,5 keep their fraction in the command, and 30 is the one width here that is not
// a multiple of 4.
INSTANTIATE_TEST_SUITE_P(
    Parameters, RepeatTheRun,
    ::testing::Values(RepeatCase{"TheDefaults", "en_US", "1", "3", "1", "30", 24, 16},
                      RepeatCase{"SpanishDecimalCommas", "es_ES", "0,35", "4", "1,25", "12", 24, 16},
                      RepeatCase{"APopulationOfFour", "en_US", "1.5", "2", "0.1", "4", 24, 16},
                      RepeatCase{"AFractionalCountTypedInSpanish", "es_ES", "1", "2,5", "0,7", "5,5", 24, 16},
                      RepeatCase{"AWidthThatLeavesColumnsOut", "es_ES", "1,9", "3", "0,001", "9", 30, 12}),
    CaseName());

TEST_F(WindowTest, CopiarPutsTheCommandOnTheClipboard) {
  driveTo(WorkflowState::Restored);
  window().ShowResults();
  shell::ResultsWindow& results = *window().resultsWindow();
  // Emptied first, so that the text found afterwards comes from the button.
  QGuiApplication::clipboard()->clear();
  results.findChild<QPushButton*>("copiar")->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), results.repeatCommand());
  EXPECT_TRUE(results.repeatCommand().startsWith("zubgenetico-cli --umbral ")) << results.repeatCommand().toStdString();
}

// --- The command's parts --------------------------------------------------------------------

struct QuotingCase {
  const char* name;
  const char* path;
  const char* argument;
};

class PictureArgument : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(PictureArgument, IsQuotedForAPosixShellAndNeverAnOption) {
  EXPECT_EQ(shell::pictureArgument(GetParam().path), GetParam().argument);
}

// A quote inside the path closes the quoting, adds an escaped quote and opens it again, so Ana's
// becomes 'Ana'\''s'. A dash at the start gets ./ in front and is then no option; a dash after a
// slash is left as it is.
INSTANTIATE_TEST_SUITE_P(
    Paths, PictureArgument,
    ::testing::Values(QuotingCase{"Plain", "/tmp/foto.bmp", "'/tmp/foto.bmp'"},
                      QuotingCase{"SpacesAndShellCharacters", "/tmp/a b/$HOME `x` \"y\" *.bmp",
                                  "'/tmp/a b/$HOME `x` \"y\" *.bmp'"},
                      QuotingCase{"AQuote", "/tmp/Ana's.bmp", "'/tmp/Ana'\\''s.bmp'"},
                      QuotingCase{"OnlyQuotes", "''", "''\\'''\\'''"},
                      QuotingCase{"ADashFirst", "-foto.bmp", "'./-foto.bmp'"},
                      QuotingCase{"LooksLikeAnOption", "--salida", "'./--salida'"},
                      QuotingCase{"ADashInside", "fotos/-1.bmp", "'fotos/-1.bmp'"},
                      QuotingCase{"NotAscii", "/tmp/año ñ.bmp", "'/tmp/año ñ.bmp'"}),
    CaseName());

// The quoted text, read back by the shell, is the text itself.
TEST(PosixQuoted, ReadsBackAsTheSameTextInTheShell) {
  const TempFolder temp;
  for (const std::string text : {"a b", "it's", "'", "$(echo no)", "\\n", "a\"b", ""}) {
    // With %s printf writes its argument without reading escapes and without a line end, so the
    // file holds what the shell understood.
    const std::string command = "printf '%s' " + shell::posixQuoted(text) + " > out";
    ASSERT_EQ(runInShell(command, temp.path()).exitCode, 0) << command;
    EXPECT_EQ(bytesOf(temp.path() / "out"), text) << command;
  }
}

struct NumberCase {
  const char* name;
  const char* locale;
  const char* typed;
  const char* forTool;
};

class ParameterForTool : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParameterForTool, IsTheSameValueWithADecimalPoint) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(shell::parameterForTool(c.typed, QLocale(QString::fromLatin1(c.locale))), c.forTool);
}

// 1.999999 has seven digits and would become 2 in a format of six. A text that is no number goes
// through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParameterForTool,
    ::testing::Values(NumberCase{"SpanishComma", "es_ES", "0,35", "0.35"},
                      NumberCase{"EnglishPoint", "en_US", "0.35", "0.35"},
                      NumberCase{"Whole", "es_ES", "30", "30"},
                      NumberCase{"FractionalCount", "es_ES", "2,5", "2.5"},
                      NumberCase{"SevenDigits", "es_ES", "1,999999", "1.999999"},
                      NumberCase{"Tiny", "en_US", "1e-05", "1e-05"},
                      NumberCase{"CLocale", "C", "1.25", "1.25"},
                      NumberCase{"NoNumberStaysAsTyped", "es_ES", "abc", "abc"}),
    CaseName());

// The shortest text reads back as the same double, with a point.
TEST(DecimalPointText, ReadsBackExactly) {
  // A comma locale as the default brings out a conversion that follows it.
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  for (double value : {0.1, 1.0 / 3, 1.9999999, 2.5, 30.0, 4.0, 1e-7, 0.35f * 1.0, 123456789.125}) {
    const std::string text = shell::decimalPointText(value);
    EXPECT_EQ(text.find(','), std::string::npos) << text;
    double back = 0;
    // from_chars reads a decimal point whatever the locale. If it fails, back stays 0, which is
    // none of the values tried.
    std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(back, value) << text;
  }
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST(RepeatCommand, NamesEveryParameterTheSeedAndThePicture) {
  const RestorationTexts texts{"0,5", "12", "1,25", "4"};
  // The seed is the largest unsigned 64-bit number, which a detour through a signed or floating
  // type would change.
  EXPECT_EQ(shell::repeatCommand(texts, 18446744073709551615u, QString::fromUtf8("/home/ana/mis fotos/Ana's.jpg"),
                                 QLocale(QLocale::Spanish, QLocale::Spain))
                .toStdString(),
            "zubgenetico-cli --umbral 0.5 --iteraciones 12 --ws 1.25 --poblacion 4 --semilla 18446744073709551615 "
            "'/home/ana/mis fotos/Ana'\\''s.jpg'");
}

}  // namespace
}  // namespace zub::test
