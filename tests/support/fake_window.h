#pragma once
// A scriptable window for the dispatcher's tests: frames in memory, parameter
// texts, and a log of everything the dispatcher asked of the window.
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pipeline/frame_store.h"
#include "pipeline/number_text.h"
#include "pipeline/parameters.h"
#include "pipeline/window_port.h"
#include "program_pool.h"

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

class FakeWindow : public WindowPort {
 public:
  explicit FakeWindow(std::filesystem::path folder) : folder_(std::move(folder)) {}

  FrameStore frames;
  std::array<std::string, 4> parameters{parameters::defaultUmbral, parameters::defaultIter,
                                        parameters::defaultWS, parameters::defaultPoblacion};
  std::vector<std::string> log;  // "repaint Picture2", "beep", "save Picture2 contraida.bmp", ...
  std::vector<ShownMessage> messages;
  std::vector<OperationFailure> failures;  // what reached the error path, in order
  std::function<void(Frame)> onRepaint;  // e.g. re-enter the dispatcher
  float progressMin = 0, progressMax = 0, progress = 0;
  bool progressVisible = false;
  std::uint64_t seed = 1;
  unsigned threads = 1;

  // A picture as the window holds it once opened: the original in Picture1,
  // the copy the operations work on in Picture2.
  void open(const Picture& p) {
    frames.set(Frame::Picture1, p);
    frames.set(Frame::Picture2, p);
  }

  int count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : log) n += (e == entry);
    return n;
  }

  Picture* picture(Frame f) override { return frames.picture(f); }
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
  std::string parameterText(ParameterField f) override {
    log.push_back(std::string("read ") + fieldName(f));
    return parameters[static_cast<std::size_t>(f)];
  }
  std::optional<double> parseNumber(std::string_view text) override {
    return parseDecimalNumber(text, ',');  // a locale with a decimal comma
  }
  void enableParameter(ParameterField f) override { log.push_back(std::string("enable ") + fieldName(f)); }
  void focusParameter(ParameterField f) override { log.push_back(std::string("focus ") + fieldName(f)); }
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
  void restorationCancelled() override { log.push_back("cancelled"); }
  std::filesystem::path workFolder() override { return folder_; }
  std::uint64_t restorationSeed() override { return seed; }
  unsigned restorationThreads() override { return threads; }
  // As many threads as the restoration is given, as the programs make theirs.
  ParallelRows* threadPool() override { return teamOf(threads); }

 private:
  std::filesystem::path folder_;
};

}  // namespace zub::test
