// The stage pictures of whole runs of the tool, byte for byte as the tool
// wrote them before it measured and wrote anything more: each file's FNV-1a
// hash, for several seeds, sizes and thread counts. What the tool adds beside
// them must leave every one of them as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "case_name.h"
#include "picture_fixtures.h"
#include "platform/picture_file.h"
#include "run_cli.h"
#include "temp_folder.h"

namespace zub::test {
namespace {

std::uint64_t fnv1a(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char byte : bytes) {
    hash ^= static_cast<std::uint8_t>(byte);
    hash *= 1099511628211ull;
  }
  return hash;
}

struct StageHashes {
  std::uint64_t contraida, expandida, grises, originalGris, genetico, diferencia;
};

struct GoldenCase {
  const char* name;
  int width, height;
  const char* seed;
  const char* threads;
  std::vector<std::string> parameters;  // beyond the seed and the threads
  StageHashes hashes;
};

void PrintTo(const GoldenCase& row, std::ostream* out) { *out << row.name; }

class CliGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(CliGolden, TheStagePicturesAreTheBytesTheyHaveAlwaysBeen) {
  const GoldenCase& c = GetParam();
  TempFolder dir;
  ASSERT_FALSE(savePictureBmp(patternPicture(c.width, c.height), dir / "entrada.bmp").has_value());
  std::vector<std::string> args{"--semilla", c.seed, "--hilos", c.threads, "--silencioso"};
  args.insert(args.end(), c.parameters.begin(), c.parameters.end());
  args.push_back("entrada.bmp");
  const CliResult r = runCli(args, dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const struct {
    const char* file;
    std::uint64_t hash;
  } stages[] = {{"contraida.bmp", c.hashes.contraida},       {"expandida.bmp", c.hashes.expandida},
                {"grises.bmp", c.hashes.grises},             {"original_gris.bmp", c.hashes.originalGris},
                {"genetico.bmp", c.hashes.genetico},         {"diferencia.bmp", c.hashes.diferencia}};
  for (const auto& stage : stages) {
    const std::uint64_t written = fnv1a(slurp(dir / "etapas" / stage.file));
    EXPECT_EQ(written, stage.hash) << stage.file << ": 0x" << std::hex << written;
  }
}

constexpr StageHashes kSmall{0xc60a5c54bec934fb, 0xf632d8631a8635e1, 0x733488af99685261,
                             0xfaeda3055aebc758, 0xaf7ac5896ffa0e46, 0x9bb264c39cc281ab};
// The difference map of a width 4k + 3 is white over the three columns no
// block restores, so that one file differs from what the tool wrote before
// (0x89b94b37449e4252); the stage pictures are the same bytes.
constexpr StageHashes kOddWidth{0xcc19b48eea243973, 0xcc75b7dcd21149a0, 0x9a731ccd529196d8,
                                0x7671b7b5a4ea0870, 0xcf0c89f428ac0c78, 0x86c64ff4ef17bfe7};
constexpr StageHashes kDefaults{0xb2deaa122e31fe13, 0x3b9311371436cfbd, 0xd6b2adeb5656d81d,
                                0x6334e13518e8f15f, 0x1e46e98eb032ddc1, 0xa7066ea0dde9e029};

const std::vector<std::string> kShortRun{"--poblacion", "6", "--iteraciones", "2"};
// With a report the run also measures the candidates.
const std::vector<std::string> kWithReport{"--informe", "informe.json"};

INSTANTIATE_TEST_SUITE_P(
    Runs, CliGolden,
    ::testing::Values(GoldenCase{"SmallOnOneThread", 40, 28, "7", "1", kShortRun, kSmall},
                      GoldenCase{"SmallOnFourThreads", 40, 28, "7", "4", kShortRun, kSmall},
                      GoldenCase{"OddWidthOnOneThread", 43, 30, "12345", "1", kShortRun, kOddWidth},
                      GoldenCase{"OddWidthOnSixThreads", 43, 30, "12345", "6", kShortRun, kOddWidth},
                      GoldenCase{"DefaultsOnOneThread", 96, 64, "987654321", "1", {}, kDefaults},
                      GoldenCase{"DefaultsOnEightThreads", 96, 64, "987654321", "8", {}, kDefaults},
                      GoldenCase{"DefaultsWithAReportOnOneThread", 96, 64, "987654321", "1", kWithReport, kDefaults},
                      GoldenCase{"DefaultsWithAReportOnEightThreads", 96, 64, "987654321", "8", kWithReport,
                                 kDefaults}),
    CaseName());

}  // namespace
}  // namespace zub::test
