#pragma once
// A window for benchmarks: its frames live in memory and everything else it
// is asked to do costs nothing, so only the operations' own work is measured.
// Any message means the measured run went wrong.
#include <filesystem>
#include <stdexcept>

#include "pipeline/feedback_port.h"
#include "pipeline/frame_port.h"
#include "pipeline/frame_store.h"
#include "pipeline/parameter_port.h"
#include "pipeline/principal.h"
#include "pipeline/run_controls.h"

namespace zub::test {

class SilentWindow : public FramePort, public ParameterPort, public FeedbackPort {
 public:
  FrameStore frames;

  const Picture* picture(Frame f) const override { return frames.picture(f); }
  Picture* changePicture(Frame f) override { return frames.picture(f); }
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
};

// The dispatcher on a silent window: seed 1, one restoration thread, the rows
// of each pass on `team` when one is given.
inline Principal silentDispatcher(SilentWindow& window, ParallelRows* team = nullptr) {
  RunControls controls;
  controls.seed = [] { return std::uint64_t{1}; };
  controls.rowTeam = team;
  return Principal(window, window, window, std::move(controls));
}

}  // namespace zub::test
