#pragma once
// What the operations tell the user: the progress bar, the pointer, the beep,
// message boxes, and the failure that sent an operation down the error path.
// Each does nothing unless a window wants it; the bar keeps its value so that
// a step reads back where it stands.
#include <string>

#include "operation_failure.h"

namespace zub {

enum class MessageIcon { None, Critical, Exclamation, Information };

class FeedbackPort {
 public:
  virtual ~FeedbackPort() = default;

  virtual void setProgressVisible(bool visible) { (void)visible; }
  virtual void setProgressMin(float value) { (void)value; }
  virtual void setProgressMax(float value) { (void)value; }
  virtual void setProgressValue(float value) { progressValue_ = value; }
  virtual float progressValue() { return progressValue_; }
  virtual void setDefaultPointer() {}

  virtual void beep() {}
  virtual void showMessage(const std::string& text, const std::string& title, MessageIcon icon) {
    (void)text, (void)title, (void)icon;
  }
  // Called on the error path right after its message, before the clean-up.
  virtual void operationFailed(const OperationFailure& failure) { (void)failure; }

 private:
  float progressValue_ = 0;
};

}  // namespace zub
