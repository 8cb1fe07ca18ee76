#include "number_format.h"

#include <cmath>

#include "pipeline/parameters.h"

namespace zub::shell {
namespace {

// "2.500" -> "2.5", "3.000" -> "3", "1.500e+07" -> "1.5e+07".
QString withoutTrailingZeros(const QString& text, const QLocale& locale) {
  const QString point = locale.decimalPoint();
  const QString zero = locale.zeroDigit();
  qsizetype exponentAt = text.indexOf(locale.exponential(), 0, Qt::CaseInsensitive);
  if (exponentAt < 0) exponentAt = text.size();
  QString mantissa = text.left(exponentAt);
  if (!mantissa.contains(point)) return text;
  while (mantissa.endsWith(zero)) mantissa.chop(zero.size());
  if (mantissa.endsWith(point)) mantissa.chop(point.size());
  return mantissa + text.mid(exponentAt);
}

}  // namespace

std::optional<double> parseNumber(const QLocale& locale, const QString& text) {
  bool ok = false;
  const double value = locale.toDouble(text, &ok);
  // Qt refuses a number too large even for a double, answering an infinity:
  // it is still a number, only one that no field can hold, and the caller
  // says so.
  if (!ok) return std::isinf(value) ? std::optional<double>(value) : std::nullopt;
  // Qt reads "inf" and "nan" as numbers; to the user they are words.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

QString formatGeneral(const QLocale& locale, double value) {
  QLocale plain = locale;
  plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
  return withoutTrailingZeros(plain.toString(value, 'g', parameters::writtenBackDigits), plain);
}

QLocale shownNumbersLocale(const QLocale& user) {
  if (user.language() == QLocale::C) return QLocale(QLocale::Spanish, QLocale::Spain);
  return user;
}

}  // namespace zub::shell
