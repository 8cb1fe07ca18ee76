// The parameter study window: opened from Ver once the gray step has run,
// on copies of what that step left.
#include <QLineEdit>
#include <charconv>

#include "form1.h"
#include "shell/common/number_format.h"
#include "shell/study/study_window.h"

namespace zub::shell {

// The validated fields with a decimal point, each one the rules refuse
// replaced by its default; the defaults when none were validated.
std::array<std::string, 4> Form1::studyFixedParameters() {
  study::ParameterTexts fixed = study::defaultParameterTexts();
  if (!ParametersValidated()) return fixed;
  const ParameterField fields[4] = {ParameterField::Umbral, ParameterField::Iter, ParameterField::WS,
                                    ParameterField::Poblacion};
  for (std::size_t k = 0; k < fixed.size(); ++k) {
    // Read as the restoration reads it, in the user's locale, and written
    // back as the shortest text of the same number, with a point.
    const auto value = shell::parseNumber(locale_, field(fields[k])->text());
    if (!value) continue;
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, *value);
    const std::string text(digits, written.ptr);
    if (study::parameterRefusal(study::allStudyParameters[k], text).empty()) fixed[k] = text;
  }
  return fixed;
}

// One at a time and never modal: a second call brings the same window
// forward, which goes on with the copies it was opened with.
void Form1::ShowStudy() {
  if (!studyAvailable(session_)) return;
  if (study_) {
    study_->show();
    study_->raise();
    study_->activateWindow();
    return;
  }
  study::StudyResources resources;
  resources.pool = threadPool_;
  resources.threads = principal_.controls().threads;
  StudyInputs inputs{{*frames_.picture(Frame::Picture1), *frames_.picture(Frame::Picture2), principal_.state()},
                     studyFixedParameters(), file1_, std::move(resources)};
  study_ = new StudyWindow(dialogs_, locale_, std::move(inputs), this);
  study_->setAttribute(Qt::WA_DeleteOnClose);
  placeClearOfControls(*study_);
  study_->show();
  study_->raise();
  study_->activateWindow();
}

StudyWindow* Form1::studyWindow() const { return study_.data(); }

}  // namespace zub::shell
