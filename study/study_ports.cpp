/*
 * Reads numbers with a decimal point, scales progress for the study's callback and turns an
 * exception into a Failure.
 */
#include "study_ports.h"

#include <new>

#include "pipeline/number_text.h"
#include "platform/system_error_text.h"
#include "transforms/failure.h"

namespace zub::study {

std::optional<double> StudyFields::parseNumber(std::string_view text) { return parseDecimalNumber(text, '.'); }

void StudyFeedback::setProgressValue(float value) {
  FeedbackPort::setProgressValue(value);
  // From 0 to 200, a value of 50 is told as 0.25. An empty range is skipped, as it would divide by
  // zero.
  if (progress_ && max_ > min_) progress_((static_cast<double>(value) - min_) / (static_cast<double>(max_) - min_));
}

Failure failureOf(const std::exception& e) {
  if (const auto* image = dynamic_cast<const ImageFailure*>(&e)) return image->failure();
  if (dynamic_cast<const std::bad_alloc*>(&e)) return {FailureKind::Unexpected, "no hay memoria suficiente para la imagen"};
  return {FailureKind::Unexpected, failureText(e)};
}

}  // namespace zub::study
