// Small text helpers shared by the option parser and the input-file reader.
#pragma once

#include <string>
#include <string_view>

namespace mg::app {

// The longest run, in seconds of game time: --seconds, input times and snapshot times.
inline constexpr double kLongestRun = 1e6;

// A token in a message: in quotes, at most 40 characters ("..." after), control bytes as \xNN.
std::string Quoted(std::string_view token);
// A path or a name in a message: in quotes, whole, control bytes as \xNN.
std::string QuotedInFull(std::string_view path);

// Every number the runner reads, in options and input files alike, is written in decimal: an
// optional sign, digits with an optional fraction ("0.5", ".5", "5."), an optional exponent
// ("1e-6", "2E+6"). Hexadecimal, "inf", "nan", spaces and anything else are not numbers.
struct Decimal {
  enum class Kind { Number, NotANumber, TooLarge };
  Kind kind = Kind::NotANumber;
  double value = 0;
};
// The whole token as a decimal number; one that does not fit a double (1e400) is too large.
Decimal ParseDecimal(std::string_view token);

// A whole number: an optional sign and digits only ("1e3" and "5.0" are not whole numbers).
struct WholeNumber {
  Decimal::Kind kind = Decimal::Kind::NotANumber;
  long long value = 0;
};
// The whole token as a whole number; beyond the range of long long is too large.
WholeNumber ParseWhole(std::string_view token);

// "WHAT TOKEN is out of range (RANGE)".
std::string OutOfRange(std::string_view what, std::string_view token, std::string_view range);

// A number for messages: 1000000, 0.5, 1e+09.
std::string NumberText(double v);

}  // namespace mg::app
