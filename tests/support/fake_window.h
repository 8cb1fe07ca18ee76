#pragma once
// Scriptable window parts for the dispatcher's tests: frames in memory,
// parameter texts, and a log of everything the dispatcher asked of them.
// FakeFeedback is the bar, pointer, beep and messages alone, for a test of
// what the operations tell the user; FakeWindow is the whole window, which
// logs all its parts in one log, in the order they were asked.
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pipeline/feedback_port.h"
#include "pipeline/frame_port.h"
#include "pipeline/frame_store.h"
#include "pipeline/number_text.h"
#include "pipeline/parameter_port.h"
#include "pipeline/parameters.h"
#include "pipeline/principal.h"
#include "pipeline/run_controls.h"

namespace zub::test {

inline const char* frameName(Frame f) {
  static const char* names[] = {"Picture1", "Picture2", "Picture3", "Picture4"};
  return names[static_cast<int>(f)];
}
inline const char* fieldName(ParameterField f) {
  static const char* names[] = {"txtUmbral", "txtIter", "txtWS", "txtPoblacion"};
  return names[static_cast<int>(f)];
}

struct ShownMessage {
  std::string text, title;
  MessageIcon icon;
};

class FakeFeedback : public FeedbackPort {
 public:
  std::vector<std::string> log;  // "repaint Picture2", "beep", "save Picture2 contraida.bmp", ...
  std::vector<ShownMessage> messages;
  std::vector<OperationFailure> failures;  // what reached the error path, in order
  float progressMin = 0, progressMax = 0, progress = 0;
  bool progressVisible = false;

  int count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : log) n += (e == entry);
    return n;
  }

  void setProgressVisible(bool v) override { progressVisible = v; log.push_back("progress visible"); }
  void setProgressMin(float v) override { progressMin = v; }
  void setProgressMax(float v) override { progressMax = v; }
  void setProgressValue(float v) override { progress = v; }
  float progressValue() override { return progress; }
  void setDefaultPointer() override { log.push_back("pointer default"); }
  void beep() override { log.push_back("beep"); }
  void showMessage(const std::string& text, const std::string& title, MessageIcon icon) override {
    log.push_back("message " + text);
    messages.push_back({text, title, icon});
  }
  void operationFailed(const OperationFailure& failure) override { failures.push_back(failure); }
};

class FakeWindow : public FakeFeedback, public FramePort, public ParameterPort {
 public:
  explicit FakeWindow(std::filesystem::path folder) : folder_(std::move(folder)) {}

  FrameStore frames;
  std::array<std::string, 4> parameters{parameters::defaultUmbral, parameters::defaultIter,
                                        parameters::defaultWS, parameters::defaultPoblacion};
  std::function<void(Frame)> onRepaint;  // e.g. re-enter the dispatcher
  std::uint64_t seed = 1;  // asked at the start of each restoration

  // A picture as the window holds it once opened: the original in Picture1,
  // the copy the operations work on in Picture2.
  void open(const Picture& p) {
    frames.set(Frame::Picture1, p);
    frames.set(Frame::Picture2, p);
  }

  // What the dispatcher on this window runs with: its seed, one thread, no
  // team, never stopped, a stopped run logged as "cancelled". A test window
  // that runs otherwise says so here; a test that changes the threads between
  // operations changes the dispatcher's controls.
  virtual RunControls controls() {
    RunControls c;
    c.seed = [this] { return seed; };
    c.cancelled = [this] { log.push_back("cancelled"); };
    return c;
  }

  const Picture* picture(Frame f) const override { return frames.picture(f); }
  Picture* changePicture(Frame f) override { return frames.picture(f); }
  // Not logged: the order of the logged requests stays the operations' own.
  std::optional<Picture> exchangePicture(Frame f, std::optional<Picture> p) override {
    return frames.exchange(f, std::move(p));
  }
  void loadPicture(Frame f, const std::filesystem::path& file) override {
    log.push_back(std::string("load ") + frameName(f) + " " + file.filename().string());
    frames.load(f, file);
  }
  void savePicture(Frame f, const std::filesystem::path& file) override {
    log.push_back(std::string("save ") + frameName(f) + " " + file.filename().string());
    frames.save(f, file);
  }
  void repaint(Frame f) override {
    log.push_back(std::string("repaint ") + frameName(f));
    if (onRepaint) onRepaint(f);
  }
  std::filesystem::path workFolder() override { return folder_; }
  std::string parameterText(ParameterField f) override {
    log.push_back(std::string("read ") + fieldName(f));
    return parameters[static_cast<std::size_t>(f)];
  }
  std::optional<double> parseNumber(std::string_view text) override {
    return parseDecimalNumber(text, ',');  // a locale with a decimal comma
  }
  void enableParameter(ParameterField f) override { log.push_back(std::string("enable ") + fieldName(f)); }
  void focusParameter(ParameterField f) override { log.push_back(std::string("focus ") + fieldName(f)); }

 private:
  std::filesystem::path folder_;
};

// The dispatcher on a fake window, with the window's controls.
inline Principal dispatcherOn(FakeWindow& window) { return Principal(window, window, window, window.controls()); }

}  // namespace zub::test
