#pragma once
// The results window's numbers as the user reads them, in the user's locale.
#include <QLocale>
#include <QString>
#include <optional>

namespace zub::shell {

// Two decimals; a small error that two decimals would show as 0 keeps three
// significant digits, so that only equal pictures read 0.
QString formatMse(const QLocale& locale, double mse);
// Two decimals; "∞" when there is none (equal pictures).
QString formatPsnr(const QLocale& locale, std::optional<double> psnrDb);
// Four decimals; "—" when there is none (an area below 11 x 11).
QString formatSsim(const QLocale& locale, std::optional<double> ssim);
// Below a second in milliseconds with one decimal, else in seconds with two;
// "—" for a stage that has not run.
QString formatSeconds(const QLocale& locale, std::optional<double> seconds);

}  // namespace zub::shell
