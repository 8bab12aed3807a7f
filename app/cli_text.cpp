/*
 * Turns tokens into text that can stand in a one-line message, and into decimal numbers. One
 * escaping helper serves the quoting and the range messages; its limit decides between cut and
 * whole. Parsing reports bad text through the kind rather than by throwing, so callers test that
 * first.
 */
#include "app/cli_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mg::app {

namespace {
constexpr size_t kShownChars = 40;

std::string Escaped(std::string_view token, size_t limit = kShownChars) {
  std::string out;
  size_t shown = 0;
  for (char ch : token) {
    // The limit counts characters read, not written: a control byte shown as \x1b uses one of the
    // 40, and a token of exactly 40 gets no dots.
    if (shown == limit) {
      out += "...";
      break;
    }
    unsigned char u = static_cast<unsigned char>(ch);
    if (u < 0x20 || u == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
    } else {
      out += ch;
    }
    ++shown;
  }
  return out;
}
}  // namespace

std::string Quoted(std::string_view token) { return "'" + Escaped(token) + "'"; }
std::string QuotedInFull(std::string_view path) {
  return "'" + Escaped(path, std::string_view::npos) + "'";
}

Decimal ParseDecimal(std::string_view token) {
  Decimal d;
  std::string text(token);  // strtod needs the terminating NUL; a NUL inside is not a number
  if (text.empty() || text.find('\0') != std::string::npos) return d;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || std::isnan(v)) return d;
  d.value = v;
  // 1e400 overflows to infinity and lands here beside a typed inf; the sign stays in value.
  d.kind = std::isinf(v) ? Decimal::Kind::TooLarge : Decimal::Kind::Number;
  return d;
}

std::string OutOfRange(std::string_view what, std::string_view token, std::string_view range) {
  return std::string(what) + " " + Escaped(token) + " is out of range (" + std::string(range) + ")";
}

std::string NumberText(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

}  // namespace mg::app
