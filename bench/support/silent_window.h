#pragma once
// A window for benchmarks: its frames live in memory and everything else it
// is asked to do costs nothing, so only the operations' own work is measured.
// Any message means the measured run went wrong.
#include <filesystem>
#include <stdexcept>

#include "pipeline/frame_store.h"
#include "pipeline/window_port.h"

namespace zub::test {

class SilentWindow : public WindowPort {
 public:
  FrameStore frames;

  Picture* picture(Frame f) override { return frames.picture(f); }
  std::optional<Picture> exchangePicture(Frame f, std::optional<Picture> p) override {
    return frames.exchange(f, std::move(p));
  }
  void loadPicture(Frame, const std::filesystem::path&) override {}
  void savePicture(Frame, const std::filesystem::path&) override {}
  std::string parameterText(ParameterField) override { return "1"; }
  std::optional<double> parseNumber(std::string_view) override { return 1.0; }
  void showMessage(const std::string& text, const std::string&, MessageIcon) override {
    throw std::runtime_error(text);
  }
  std::filesystem::path workFolder() override { return "/nonexistent"; }
  std::uint64_t restorationSeed() override { return 1; }
};

}  // namespace zub::test
