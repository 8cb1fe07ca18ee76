// The bash completion of zubgenetico-cli, run in bash as bash would run it: the
// words typed so far in COMP_WORDS, the one being completed in COMP_CWORD.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "program_output.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

using test::PrintTo;

// A folder with a picture of each kind the tool opens, in both cases, and
// files it does not open.
void fillFolder(const std::filesystem::path& folder) {
  for (const char* name : {"foto.BMP", "cuadro.jpg", "otra.JPEG", "anim.gif", "notas.txt", "informe.json",
                           "datos.JSON", "imagen.png", "estudio.csv", "viejo.CSV"})
    std::ofstream(folder / name) << "x";
  std::filesystem::create_directory(folder / "resultados");
}

// What the completion offers for `words`, the last of which is being completed.
std::vector<std::string> completions(const std::filesystem::path& folder, const std::vector<std::string>& words) {
  std::ostringstream script;
  script << "cd " << shellQuoted(folder.string()) << " || exit 9\n"
         << "source " << shellQuoted(ZUB_COMPLETION_FILE) << " || exit 9\n"
         << "COMP_WORDS=(";
  for (const auto& word : words) script << shellQuoted(word) << ' ';
  script << ")\nCOMP_CWORD=" << words.size() - 1 << "\n"
         << "COMP_LINE=\"${COMP_WORDS[*]}\"; COMP_POINT=${#COMP_LINE}\n"
         << "_zubgenetico_cli\n"
         << "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
  // Beside the folder, not in it: it is no file to offer.
  const TempFolder scripts;
  const auto file = scripts / "completion.sh";
  std::ofstream(file) << script.str();
  const auto result = runCommand("bash --norc --noprofile " + shellQuoted(file.string()));
  EXPECT_EQ(result.exitCode, 0) << result.out;
  std::vector<std::string> offered;
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) offered.push_back(line);
  std::sort(offered.begin(), offered.end());
  return offered;
}

struct CompletionCase {
  const char* name;
  std::vector<std::string> words;     // after the program's name; the last one is being completed
  std::vector<std::string> expected;  // in sorted order
};

class Completion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(Completion, OffersWhatTheWordCanBe) {
  TempFolder folder;
  fillFolder(folder.path());
  std::vector<std::string> words{"zubgenetico-cli"};
  words.insert(words.end(), GetParam().words.begin(), GetParam().words.end());
  EXPECT_EQ(completions(folder.path(), words), GetParam().expected);
}

const CompletionCase cases[] = {
    {"OptionsStartingWithS", {"--s"}, {"--salida", "--semilla", "--silencioso"}},
    {"OneOption", {"--inf"}, {"--informe"}},
    {"PicturesOfEveryCaseAndFolders", {""}, {"anim.gif", "cuadro.jpg", "foto.BMP", "otra.JPEG", "resultados"}},
    {"PicturesByTheirStart", {"fo"}, {"foto.BMP"}},
    {"PicturesAfterAnOptionsValue", {"--semilla", "7", "o"}, {"otra.JPEG"}},
    {"FoldersOnlyForSalida", {"--salida", ""}, {"resultados"}},
    {"JsonFilesAndFoldersForInforme", {"--informe", ""}, {"datos.JSON", "informe.json", "resultados"}},
    {"NothingForANumber", {"--hilos", ""}, {}},
    {"NothingForANumberEvenWithAStart", {"--poblacion", "3"}, {}},
    {"CsvFilesAndFoldersForEstudio", {"--estudio", ""}, {"estudio.csv", "resultados", "viejo.CSV"}},
    {"ParameterNamesForBarrido", {"--barrido", ""}, {"iteraciones=", "poblacion=", "umbral=", "ws="}},
    {"AParameterNameByItsStart", {"--barrido", "p"}, {"poblacion="}},
    {"NothingForRepeticiones", {"--repeticiones", ""}, {}},
    {"NothingForParte", {"--parte", ""}, {}},
    {"OptionsStartingWithB", {"--b"}, {"--barrido", "--bloque"}},
};
INSTANTIATE_TEST_SUITE_P(Words, Completion, ::testing::ValuesIn(cases), CaseName());

// Every option of --help is offered after "--", and nothing else: an option
// added to the tool fails here until the completion knows it.
TEST(CompletionOptions, AreThoseOfHelp) {
  const auto help = runCommand(shellQuoted(ZUB_CLI_PATH) + " --help");
  ASSERT_EQ(help.exitCode, 0);
  const auto expected = longOptions(help.out);
  TempFolder folder;
  const auto offered = completions(folder.path(), {"zubgenetico-cli", "--"});
  EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()), expected);
}

TEST(CompletionRegistration, IsForTheToolByItsFunction) {
  const auto result = runCommand("bash --norc --noprofile -c " +
                                 shellQuoted(std::string("source ") + shellQuoted(ZUB_COMPLETION_FILE) +
                                             " && complete -p zubgenetico-cli"));
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "complete -F _zubgenetico_cli zubgenetico-cli\n");
}

}  // namespace
}  // namespace zub::test
