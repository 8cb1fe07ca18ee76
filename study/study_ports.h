#pragma once
// What a study's dispatcher sees of a window, shared by the study that runs
// a picture's stages itself and the one that starts from stages a window ran:
// fields that hold the run's texts, a bar that becomes a share of the
// restoration done, and the failure of an exception as a run reports it.
#include <exception>
#include <functional>
#include <utility>
#include <optional>
#include <string>
#include <string_view>

#include "failure/failure.h"
#include "pipeline/feedback_port.h"
#include "pipeline/parameter_port.h"
#include "study_parameter.h"

namespace zub::study {

// The parameter fields hold the run's texts, numbers read with a point.
class StudyFields final : public ParameterPort {
 public:
  ParameterTexts texts = defaultParameterTexts();

  std::string parameterText(ParameterField field) override {
    switch (field) {
      case ParameterField::Umbral: return textOf(texts, StudyParameter::Umbral);
      case ParameterField::Iter: return textOf(texts, StudyParameter::Iteraciones);
      case ParameterField::WS: return textOf(texts, StudyParameter::Ws);
      case ParameterField::Poblacion: return textOf(texts, StudyParameter::Poblacion);
    }
    return {};
  }
  std::optional<double> parseNumber(std::string_view text) override;
};

// The progress bar becomes a share of the restoration done; the error path's
// failure is kept for the caller.
class StudyFeedback final : public FeedbackPort {
 public:
  explicit StudyFeedback(std::function<void(double)> progress) : progress_(std::move(progress)) {}

  std::optional<Failure> failure;

  void setProgressMin(float value) override { min_ = value; }
  void setProgressMax(float value) override { max_ = value; }
  void setProgressValue(float value) override;
  void operationFailed(const OperationFailure& failed) override {
    if (!failure) failure = failed;
  }

 private:
  std::function<void(double)> progress_;
  float min_ = 0, max_ = 0;
};

Failure failureOf(const std::exception& e);

}  // namespace zub::study
