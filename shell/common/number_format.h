#pragma once
// Numbers as the user types and reads them: the user's locale decides the
// decimal separator and the grammar.
#include <QLocale>
#include <QString>
#include <optional>

namespace zub::shell {

// nullopt when the text is not a number (an empty text is not one); a number
// beyond the range of a double reads as an infinity of its sign.
std::optional<double> parseNumber(const QLocale& locale, const QString& text);

// General number format: at most as many significant digits as a field writes
// back (parameters::writtenBackDigits), no trailing zeros, no decimal point for
// a whole value, no group separators.
QString formatGeneral(const QLocale& locale, double value);

// The locale the windows show their figures in (the results, the plot): the
// user's, unless the system names no language (C or POSIX); then they are
// written as Spanish writes them, like every word around them. Only shown
// figures follow this: typed numbers are read in the user's own locale.
QLocale shownNumbersLocale(const QLocale& user);

}  // namespace zub::shell
