#pragma once
// The rules of the four restoration parameters, in one place: their default
// texts, what the fields accept, and the limits of the types the run reads them
// into. The window and the command-line tool each read numbers their own way
// (the user's locale, or a decimal point) and word their own messages; what a
// value may be is decided here.
#include <optional>

namespace zub::parameters {

inline constexpr const char* defaultUmbral = "1";
inline constexpr const char* defaultIter = "3";
inline constexpr const char* defaultWS = "1";
inline constexpr const char* defaultPoblacion = "30";

// What the window puts in place of a text that is no number.
inline constexpr double fallbackReal = 1.0;
inline constexpr const char* fallbackPoblacion = "4";

// Umbral and Ws lie strictly between these two, compared as singles.
inline constexpr int realAbove = 0;
inline constexpr int realBelow = 2;

inline constexpr int minimumIterations = 1;
inline constexpr int minimumPopulation = 4;     // as the fields accept it
inline constexpr int minimumRunPopulation = 3;  // the three seeds must fit in it

// Iterations and population are 16-bit.
inline constexpr int minimumCount = -32768;
inline constexpr int maximumCount = 32767;

// A field writes a single back with this many significant digits.
inline constexpr int writtenBackDigits = 7;

enum class Verdict {
  Accepted,
  OutOfRange,  // a number of the right type outside the accepted range
  DoesNotFit,  // a number its type cannot hold
};

// Umbral and Ws: single precision, realAbove < value < realBelow.
Verdict checkUmbral(double value);
Verdict checkWs(double value);
// Iterations: at least minimumIterations, compared as a single; the run rounds
// the count as it is written back, so that value must also fit 16 bits.
Verdict checkIterations(double value);
// Population: rounded ties to even, at least minimumPopulation and at most
// 16 bits.
Verdict checkPoblacion(double value);

// Umbral and Ws: the bound a refused number becomes as a single although the
// number itself lies between the bounds (1.99999999 is 2, 1e-50 is 0), so that
// a message can say why; nullopt for any other number.
std::optional<int> realBoundAsSingle(double value);

// Whether a number fits a single (a float), and whether a rounded count fits
// 16 bits; NaN fits neither.
bool fitsSingle(double value);
bool fits16Bits(double rounded);

// A number as the 32-bit float a field holds; beyond a float's range an
// infinity of its sign (the cast itself would be undefined there).
float asSingle(double value);
// A number as the field writes it back: a single with writtenBackDigits
// significant digits.
double asWrittenBack(double value);

}  // namespace zub::parameters
