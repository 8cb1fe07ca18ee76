/*
 * Turns the measures of a run into text in the locale the caller passes. No state is kept, so each
 * result depends on the arguments alone, and an optional value that is empty becomes a fixed text
 * instead of a number.
 */
#include "results_format.h"

#include <cmath>

#include "shell/common/texts.h"

namespace zub::shell {

QString formatMse(const QLocale& locale, double mse) {
  // From 0.005 on, two decimals no longer round to 0.00. 0.0042 is below it and keeps its digits,
  // while an exact 0 goes on to the next line.
  if (mse > 0 && mse < 0.005) return locale.toString(mse, 'g', 3);
  return locale.toString(mse, 'f', 2);
}

QString formatPsnr(const QLocale& locale, std::optional<double> psnrDb) {
  return psnrDb ? locale.toString(*psnrDb, 'f', 2) : QString::fromUtf8(texts::infinity);
}

QString formatSsim(const QLocale& locale, std::optional<double> ssim) {
  return ssim ? locale.toString(*ssim, 'f', 4) : QString::fromUtf8(texts::notMeasured);
}

QString formatGain(const QLocale& locale, double gainDb) {
  // Rounding comes before the sign is chosen: -0.004 becomes -0, which equals 0 and so loses its
  // minus.
  const double rounded = std::round(gainDb * 100) / 100;
  if (rounded == 0) return locale.toString(0.0, 'f', 2);
  const QString text = locale.toString(rounded, 'f', 2);
  return rounded > 0 ? locale.positiveSign() + text : text;
}

QString formatSeconds(const QLocale& locale, std::optional<double> seconds) {
  if (!seconds) return QString::fromUtf8(texts::notRun);
  // 0.9997 s would round to 1.00 s, so it is already shown in seconds.
  if (*seconds < 0.9995)
    return QString::fromUtf8(texts::milliseconds).arg(locale.toString(*seconds * 1000, 'f', 1));
  return QString::fromUtf8(texts::seconds).arg(locale.toString(*seconds, 'f', 2));
}

const char* candidateName(Candidate candidate) {
  switch (candidate) {
    case Candidate::ExpandedGray: return texts::candidateExpandedGray;
    case Candidate::ZoomAveraged: return texts::candidateZoomAveraged;
    case Candidate::ZoomBilinear: return texts::candidateZoomBilinear;
    case Candidate::Bicubic: return texts::candidateBicubic;
    case Candidate::Lanczos: return texts::candidateLanczos;
    case Candidate::RestoredUnsmoothed: return texts::candidateRestoredUnsmoothed;
    case Candidate::Restored: return texts::candidateRestored;
  }
  return "";
}

}  // namespace zub::shell
