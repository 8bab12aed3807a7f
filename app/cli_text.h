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

struct Decimal {
  enum class Kind { Number, NotANumber, TooLarge };
  Kind kind = Kind::NotANumber;
  double value = 0;
};
// The whole token as a decimal number; "nan" is not one, "inf" and 1e400 are too large.
Decimal ParseDecimal(std::string_view token);

// "WHAT TOKEN is out of range (RANGE)".
std::string OutOfRange(std::string_view what, std::string_view token, std::string_view range);

// A number for messages: 1000000, 0.5, 1e+09.
std::string NumberText(double v);

}  // namespace mg::app
