// The picture decoder module as its caller sees it: the pictures Qt decodes
// come through it whole, and a module that cannot be opened, or lacks the
// entry, refuses every picture with a reason that names what is missing.
#include "platform/qt_decoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "case_name.h"
#include "file_fixtures.h"
#include "platform/picture_decoder_entry.h"
#include "platform/program_module.h"

namespace zub::test {
namespace {

using test::PrintTo;

struct DecoderCase {
  const char* name;
  std::function<std::variant<SharedModule, std::string>()> open;
  bool decodes;
  const char* reasonNames;  // what the refusal names when it does not decode
};

class QtDecoderModuleOpened : public ::testing::TestWithParam<DecoderCase> {};

TEST_P(QtDecoderModuleOpened, DecodesOrRefusesEveryPictureSayingWhy) {
  const DecoderCase& c = GetParam();
  const QtDecoderModule decoder(c.open());
  const LoadResult gif = decoder.decode(tinyGif(), "gif");
  const LoadResult png = decoder.decode(encodeWithQt(solidImage(3, 2, Qt::white), "PNG"), "png");
  if (c.decodes) {
    ASSERT_TRUE(gif) << gif.error.message;
    EXPECT_EQ(*gif.picture, tinyGifPicture());
    ASSERT_TRUE(png) << png.error.message;
    EXPECT_EQ(*png.picture, pictureFromRgb(3, 2, std::vector<std::uint32_t>(6, 0xFFFFFF)));
    return;
  }
  for (const LoadResult* refused : {&gif, &png}) {
    ASSERT_FALSE(*refused);
    EXPECT_EQ(refused->error.code, PictureErrorCode::DecoderMissing);
    EXPECT_EQ(refused->error.message.rfind(
                  "No se puede decodificar la imagen: no se encuentra el decodificador de imágenes (", 0),
              0u)
        << refused->error.message;
    EXPECT_NE(refused->error.message.find(c.reasonNames), std::string::npos) << refused->error.message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modules, QtDecoderModuleOpened,
    ::testing::Values(
        DecoderCase{"TheBuiltModule", [] { return SharedModule::open(ZUB_PICTURE_DECODER_MODULE); }, true, ""},
        DecoderCase{"TheProgramsModule", [] { return openProgramModule(pictureDecoderModuleFile); }, true, ""},
        DecoderCase{"AMissingModule", [] { return SharedModule::open("/nonexistent/zub_picture_decoder.so"); },
                    false, "/nonexistent/zub_picture_decoder.so"},
        DecoderCase{"ALibraryWithoutTheEntry", [] { return SharedModule::open("libc.so.6"); }, false,
                    pictureDecodeEntryName}),
    CaseName());

// Run alone in its process (as ctest runs each test), the first decodings open
// the module: from many threads at once, each gets it once and whole.
TEST(QtDecoderFirstUse, ManyThreadsAtOnceEachDecode) {
  constexpr int threads = 8;
  const Bytes gif = tinyGif();
  std::latch start(threads);
  std::vector<LoadResult> results(threads);
  std::vector<std::thread> team;
  for (int t = 0; t < threads; ++t)
    team.emplace_back([&, t] {
      start.arrive_and_wait();
      results[static_cast<std::size_t>(t)] = decodeWithQt(gif, "gif");
    });
  for (auto& thread : team) thread.join();
  for (const LoadResult& result : results) {
    ASSERT_TRUE(result) << result.error.message;
    EXPECT_EQ(*result.picture, tinyGifPicture());
  }
}

}  // namespace
}  // namespace zub::test
