#include "app/cli_text.h"

#include <charconv>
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

namespace {

size_t Digits(std::string_view t, size_t i) {
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  return i;
}

size_t AfterSign(std::string_view t) { return !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0; }

bool IsDecimal(std::string_view t) {
  size_t i = AfterSign(t);
  const size_t intEnd = Digits(t, i);
  bool digits = intEnd > i;
  i = intEnd;
  if (i < t.size() && t[i] == '.') {
    const size_t fracEnd = Digits(t, i + 1);
    digits = digits || fracEnd > i + 1;
    i = fracEnd;
  }
  if (!digits) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    size_t e = i + 1;
    if (e < t.size() && (t[e] == '+' || t[e] == '-')) ++e;
    const size_t expEnd = Digits(t, e);
    if (expEnd == e) return false;
    i = expEnd;
  }
  return i == t.size();
}

}  // namespace

Decimal ParseDecimal(std::string_view token) {
  Decimal d;
  if (!IsDecimal(token)) return d;
  const std::string text(token);  // strtod needs the terminating NUL
  const double v = std::strtod(text.c_str(), nullptr);
  d.value = v;
  d.kind = std::isinf(v) ? Decimal::Kind::TooLarge : Decimal::Kind::Number;
  return d;
}

WholeNumber ParseWhole(std::string_view token) {
  WholeNumber w;
  const size_t start = AfterSign(token);
  if (Digits(token, start) != token.size() || start == token.size()) return w;
  // from_chars takes a minus sign but not a plus.
  const std::string_view text = token[0] == '+' ? token.substr(1) : token;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), w.value);
  w.kind =
      parsed.ec == std::errc::result_out_of_range ? Decimal::Kind::TooLarge : Decimal::Kind::Number;
  return w;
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
