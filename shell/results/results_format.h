#pragma once
// The results window's numbers as the user reads them, in the user's locale.
#include <QLocale>
#include <QString>
#include <optional>

#include "pipeline/run_summary.h"

namespace zub::shell {

// Two decimals; a small error that two decimals would show as 0 keeps three
// significant digits, so that only equal pictures read 0.
QString formatMse(const QLocale& locale, double mse);
// Two decimals; "∞" when there is none (equal pictures).
QString formatPsnr(const QLocale& locale, std::optional<double> psnrDb);
// Four decimals; "—" when there is none (an area below 11 x 11).
QString formatSsim(const QLocale& locale, std::optional<double> ssim);
// Two decimals with the sign, "+1,25" or "-0,40"; a gain that rounds to 0 is
// "0,00", whichever side of 0 it lies on.
QString formatGain(const QLocale& locale, double gainDb);
// Below a second in milliseconds with one decimal, else in seconds with two;
// "—" for a stage that has not run.
QString formatSeconds(const QLocale& locale, std::optional<double> seconds);

// The candidate's name as the table and the plot's legend show it.
const char* candidateName(Candidate candidate);

}  // namespace zub::shell
