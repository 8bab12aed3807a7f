#include "platform/scene_read.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "platform/scene_loader.h"
#include "platform/text_file.h"

namespace mg::loader {

namespace fs = std::filesystem;

// Quotes a piece of file data for a message. Control characters become '?' so the message stays on
// one line, and only the first 80 bytes are shown: 100 bytes give 80 and "...".
std::string Shown(std::string_view s) {
  std::string out;
  for (char ch : s.substr(0, 80)) {
    unsigned char u = static_cast<unsigned char>(ch);
    out += (u < 0x20 || u == 0x7f) ? '?' : ch;
  }
  if (s.size() > 80) out += "...";
  return "'" + out + "'";
}

// Escapes one key for a JSON pointer, where '/' separates the steps: "a/b~c" becomes "a~1b~0c".
// Going character by character keeps the '~' that is put in from being escaped again.
std::string EscapeToken(std::string_view t) {
  std::string out;
  for (char ch : t) {
    if (ch == '~')
      out += "~0";
    else if (ch == '/')
      out += "~1";
    else
      out += ch;
  }
  return out;
}

// ---- reading JSON: depth limit and duplicate keys ----

namespace {

// Thrown out of the parser's callbacks to stop it. It has no file name, as the builder does not
// know it; ParseJsonText adds that.
struct ParseAbort {
  std::string place;
  std::string problem;
};

// Builds the document from the parser's events in one pass, refusing duplicate keys and deep
// nesting. Where it is, is a stack of containers with their current key or element count; the
// JSON pointer text is made from it only for a message.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(json& root) : root_(root) {}

  // The parser's events end in Value, Open, Close or key. They return true to go on; a refusal
  // leaves by an exception, not by returning false.
  bool null() { return Value(nullptr); }
  bool boolean(bool v) { return Value(v); }
  bool number_integer(json::number_integer_t v) { return Value(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Value(v); }
  bool number_float(json::number_float_t v, const json::string_t&) { return Value(v); }
  bool string(json::string_t& v) { return Value(std::move(v)); }
  bool binary(json::binary_t& v) { return Value(std::move(v)); }
  bool start_object(std::size_t) { return Open(json::value_t::object); }
  bool start_array(std::size_t) { return Open(json::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  // Puts in the key with a null value and remembers the slot, which the next value event fills.
  bool key(json::string_t& k) {
    CheckDepth(frames_.size());
    Frame& f = frames_.back();
    auto [it, fresh] = f.value->get_ptr<json::object_t*>()->emplace(std::move(k), nullptr);
    f.key = &it->first;
    f.member = &it->second;
    // Comes after f.key is set, so that Place already names the repeated key.
    if (!fresh) Abort("the key " + Shown(it->first) + " appears twice");
    return true;
  }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    // Rethrown under its own type, so that ParseJsonText can tell a syntax error, which has a byte
    // position, from the library's other errors.
    throw e;
  }

  // Where the parser is: the pointer of the value being read.
  std::string Place() const {
    std::string ptr;
    // Each open container adds its step from the top down. An object with key "objects", holding
    // an array in its first element, holding an object at key "a", gives "/objects/0/a".
    for (size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      if (f.isArray) {
        // Slot has already counted the element, hence the minus one. The innermost array adds no
        // index, so a fault directly in it is reported at the array itself.
        if (i + 1 < frames_.size() && f.count > 0) ptr += "/" + std::to_string(f.count - 1);
      } else if ((f.key && !f.key->empty()) || i + 1 < frames_.size()) {
        ptr += "/" + EscapeToken(f.key ? *f.key : std::string());
      }
    }
    return ptr.empty() ? "(top)" : ptr;
  }

 private:
  // The pointers lead into the document being built. They hold because only the last element of an
  // array can be open, and no element is added beside it until it is closed.
  struct Frame {
    json* value = nullptr;
    bool isArray = false;
    size_t count = 0;                  // arrays: elements so far
    const std::string* key = nullptr;  // objects: the current key (owned by the object)
    json* member = nullptr;            // objects: the value slot of that key
  };

  // Nesting is counted as the open containers around an event.
  void CheckDepth(size_t depth) const {
    // Exactly kMaxJsonDepth open containers are still allowed around a value; one more aborts.
    if (depth > static_cast<size_t>(kMaxJsonDepth))
      Abort("values nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  }
  [[noreturn]] void Abort(const std::string& problem) const { throw ParseAbort{Place(), problem}; }

  // The slot the next value goes into.
  json* Slot() {
    // With no container open, the value is the whole document. In an array, each call adds an
    // element, so it must be called once per value.
    if (frames_.empty()) return &root_;
    Frame& f = frames_.back();
    if (!f.isArray) return f.member;
    ++f.count;
    return &f.value->get_ptr<json::array_t*>()->emplace_back();
  }
  template <class V>
  bool Value(V&& v) {
    CheckDepth(frames_.size());
    *Slot() = json(std::forward<V>(v));
    return true;
  }
  bool Open(json::value_t type) {
    CheckDepth(frames_.size());
    json* slot = Slot();
    *slot = json(type);
    frames_.push_back({slot, type == json::value_t::array, 0, nullptr, nullptr});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return true;
  }

  json& root_;
  std::vector<Frame> frames_;
};

// Cuts the library's message down to its reason: the bracketed tag goes first, then a leading
// "parse error at ...: ", since ThrowNotJson gives the position itself. Control characters are
// replaced and the length is limited to 160 bytes.
std::string Reason(const json::exception& e) {
  std::string what = e.what();
  auto close = what.find("] ");
  std::string reason = close == std::string::npos ? what : what.substr(close + 2);
  if (reason.compare(0, 12, "parse error ") == 0)
    if (auto colon = reason.find(": "); colon != std::string::npos)
      reason = reason.substr(colon + 2);
  std::string clean;
  for (char ch : reason.substr(0, 160)) {
    unsigned char u = static_cast<unsigned char>(ch);
    clean += (u < 0x20 || u == 0x7f) ? '?' : ch;
  }
  return clean;
}

// "line L, column C" of a byte of the text.
std::string LineAndColumn(const std::string& text, size_t byte) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

[[noreturn]] json ThrowNotJson(const json::parse_error& e, const std::string& text,
                               const std::string& file) {
  throw LoadError(file, LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0), "not JSON: " + Reason(e));
}

}  // namespace

json ParseJsonText(const std::string& text, const std::string& file) {
  json doc;
  DocumentBuilder builder(doc);
  try {
    json::sax_parse(text, &builder, json::input_format_t::json, true, false);
    // The library takes a NUL byte for the end of the text: a document it read in full that
    // has one left over has more after it.
    if (size_t nul = text.find('\0'); nul != std::string::npos)
      throw LoadError(file, LineAndColumn(text, nul),
                      "not JSON: a NUL byte after the value; expected end of input");
    return doc;
  } catch (const ParseAbort& a) {
    throw LoadError(file, a.place, a.problem);
  } catch (const json::parse_error& e) {
    return ThrowNotJson(e, text, file);
  } catch (const json::exception& e) {
    // Numbers too large for a double, for one: no byte position, but the builder knows where.
    throw LoadError(file, builder.Place(), "not JSON: " + Reason(e));
  }
}

// ---- the read-only document ----

double JsonValue::Number() const {
  // Gives 0 for anything that is not a number, so the caller has to check the kind where that
  // matters. Whole numbers beyond 2^53 may be rounded.
  switch (kind_) {
    case Kind::Int:
      return static_cast<double>(i_);
    case Kind::Unsigned:
      return static_cast<double>(u_);
    case Kind::Float:
      return f_;
    default:
      return 0;
  }
}

// Relies on the members being sorted by key, which both ways of building an object ensure. Up to 8
// members are simply compared in turn; more are searched by halves. Null means no such member or
// not an object, while a member whose value is JSON null is still found.
const JsonValue* JsonValue::Find(std::string_view key) const {
  if (!IsObject()) return nullptr;
  const JsonMember* first = members_;
  const JsonMember* last = members_ + size_;
  if (size_ <= 8) {
    for (const JsonMember* m = first; m != last; ++m)
      if (m->key == key) return &m->value;
    return nullptr;
  }
  const JsonMember* at = std::lower_bound(
      first, last, key, [](const JsonMember& m, std::string_view k) { return m.key < k; });
  return at != last && at->key == key ? &at->value : nullptr;
}

// Hands out space from the end of the last block; single pieces are not given back. Adding a block
// moves only the pointers to the blocks, so earlier addresses stay valid.
void* JsonDocument::Allocate(size_t bytes) {
  constexpr size_t kAlign = alignof(JsonMember);
  constexpr size_t kBlock = 64 << 10;
  if (bytes == 0) return nullptr;  // an empty list or object
  // Rounds up so that the next piece starts aligned too: with an alignment of 8, 13 bytes take 16.
  bytes = (bytes + kAlign - 1) / kAlign * kAlign;
  if (bytes > capacity_ - used_) {
    // A request above 64 KB gets a block of just its size. What was left of the block before stays
    // unused.
    size_t size = std::max(bytes, kBlock);
    blocks_.push_back(std::make_unique<std::byte[]>(size));
    used_ = 0;
    capacity_ = size;
  }
  void* at = blocks_.back().get() + used_;
  used_ += bytes;
  return at;
}

// The copy has no terminating zero, so callers keep the length beside the pointer. An empty text
// gives a valid pointer, not null.
const char* JsonDocument::Keep(std::string_view s) {
  if (s.empty()) return "";
  char* at = static_cast<char*>(Allocate(s.size()));
  std::memcpy(at, s.data(), s.size());
  return at;
}

namespace {

bool Digit(char ch) { return ch >= '0' && ch <= '9'; }

// Gives -1 for any other character, which Hex4 takes as a refusal.
int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// The length of the well-formed UTF-8 sequence at p (RFC 3629), 0 when it is not one.
size_t Utf8Length(const char* p, const char* end) {
  // At least one byte must be left at p, as the first is read without a check; the later ones are
  // read only after comparing with the count left.
  auto at = [p](size_t i) { return static_cast<unsigned char>(p[i]); };
  auto in = [](unsigned char b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
  size_t left = static_cast<size_t>(end - p);
  unsigned char c = at(0);
  // 0xC0 and 0xC1 are left out as they could only begin overlong forms of ASCII.
  if (in(c, 0xC2, 0xDF)) return left >= 2 && in(at(1), 0x80, 0xBF) ? 2 : 0;
  auto tail3 = [&](unsigned lo, unsigned hi) {
    return left >= 3 && in(at(1), lo, hi) && in(at(2), 0x80, 0xBF) ? 3 : 0;
  };
  // The narrower ranges for the second byte keep out overlong forms after 0xE0 and 0xF0,
  // surrogates after 0xED and values above U+10FFFF after 0xF4.
  if (c == 0xE0) return tail3(0xA0, 0xBF);
  if (in(c, 0xE1, 0xEC) || in(c, 0xEE, 0xEF)) return tail3(0x80, 0xBF);
  if (c == 0xED) return tail3(0x80, 0x9F);
  auto tail4 = [&](unsigned lo, unsigned hi) {
    return left >= 4 && in(at(1), lo, hi) && in(at(2), 0x80, 0xBF) && in(at(3), 0x80, 0xBF) ? 4
                                                                                             : 0;
  };
  if (c == 0xF0) return tail4(0x90, 0xBF);
  if (in(c, 0xF1, 0xF3)) return tail4(0x80, 0xBF);
  if (c == 0xF4) return tail4(0x80, 0x8F);
  return 0;
}

// Expects a code point that is neither a surrogate nor above U+10FFFF, which Escape sees to.
// U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

// Reads strict JSON (RFC 8259) as the library does, and gives up on the first thing that is not
// plainly accepted: a fault, a duplicate key, deep nesting, a byte-order mark.
class JsonDocument::QuickReader {
 public:
  // The text must already be in the document and must not change later: the reader walks over it,
  // and plain strings keep pointing into it.
  explicit QuickReader(JsonDocument& doc)
      : doc_(doc), p_(doc.text_.data()), end_(p_ + doc.text_.size()) {}

  // False does not mean the text is bad, only that the library has to decide. The parts of the
  // tree written until then are to be thrown away.
  bool Read() {
    if (doc_.text_.size() > UINT32_MAX) return false;  // sizes are kept in 32 bits
    // No JSON value begins with this byte, but a byte-order mark does, and the library can skip
    // one.
    if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) return false;
    Space();
    if (!Value(doc_.root_, 0)) return false;
    Space();
    // Anything but white space after the value is a refusal.
    return p_ == end_;
  }

 private:
  using Kind = JsonValue::Kind;

  void Space() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  // Looks only at the word itself. In "truex" it accepts "true", and the caller then stumbles over
  // the "x".
  bool Word(std::string_view w) {
    if (static_cast<size_t>(end_ - p_) < w.size() || std::memcmp(p_, w.data(), w.size()) != 0)
      return false;
    p_ += w.size();
    return true;
  }

  // The depth is the number of containers open around the value, so the outermost object or array
  // gets depth 1.
  bool Value(JsonValue& out, int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{':
        return Object(out, depth + 1);
      case '[':
        return Array(out, depth + 1);
      case '"': {
        std::string_view s;
        if (!String(s)) return false;
        out.kind_ = Kind::String;
        out.s_ = s.data();
        out.size_ = static_cast<uint32_t>(s.size());
        return true;
      }
      case 't':
        out.kind_ = Kind::Bool;
        out.b_ = true;
        return Word("true");
      case 'f':
        out.kind_ = Kind::Bool;
        out.b_ = false;
        return Word("false");
      case 'n':
        out.kind_ = Kind::Null;
        return Word("null");
      default:
        return Number(out);
    }
  }

  // Moves the children of a finished container from the shared scratch stack into the document.
  // Everything from mark on belongs to it, as inner containers have already cut the stack back.
  // For [1,[2,3],4] the inner list starts at mark 1, copies 2 and 3 and shrinks the stack to one
  // entry; then it is pushed itself, followed by 4, and the outer list copies three entries.
  template <class T>
  const T* Keep(std::vector<T>& scratch, size_t mark) {
    size_t n = scratch.size() - mark;
    T* span = static_cast<T*>(doc_.Allocate(n * sizeof(T)));
    std::uninitialized_copy(scratch.begin() + static_cast<std::ptrdiff_t>(mark), scratch.end(), span);
    scratch.resize(mark);
    return span;
  }

  bool Array(JsonValue& out, int depth) {
    // Stricter by one level than DocumentBuilder, which still lets an empty container open at
    // depth kMaxJsonDepth + 1. Such a text is then accepted by way of the library.
    if (depth > kMaxJsonDepth) return false;
    ++p_;
    Space();
    size_t mark = items_.size();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
    } else {
      for (;;) {
        // Read into a local and pushed afterwards, since reading a nested array pushes to items_
        // as well and may move its storage.
        JsonValue v;
        if (!Value(v, depth)) return false;
        items_.push_back(v);
        Space();
        if (p_ == end_) return false;
        char ch = *p_++;
        if (ch == ']') break;
        if (ch != ',') return false;
        // After a comma a value must follow, so "[1,]" fails: Value finds the bracket, and Number
        // refuses it.
        Space();
      }
    }
    out.kind_ = Kind::Array;
    out.size_ = static_cast<uint32_t>(items_.size() - mark);
    out.items_ = Keep(items_, mark);
    return true;
  }

  bool Object(JsonValue& out, int depth) {
    if (depth > kMaxJsonDepth) return false;
    ++p_;
    Space();
    size_t mark = members_.size();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
    } else {
      for (;;) {
        JsonMember m;
        // String expects to stand on a quote, so that is checked here first.
        if (p_ == end_ || *p_ != '"' || !String(m.key)) return false;
        Space();
        if (p_ == end_ || *p_ != ':') return false;
        ++p_;
        Space();
        if (!Value(m.value, depth)) return false;
        members_.push_back(m);
        Space();
        if (p_ == end_) return false;
        char ch = *p_++;
        if (ch == '}') break;
        if (ch != ',') return false;
        Space();
      }
    }
    // Sorting serves twice: Find searches by halves, and equal keys come to stand side by side for
    // the check below. The order in the file is lost.
    auto first = members_.begin() + static_cast<std::ptrdiff_t>(mark);
    std::sort(first, members_.end(),
              [](const JsonMember& a, const JsonMember& b) { return a.key < b.key; });
    // A repeated key is only refused here; the second reading by DocumentBuilder names the key and
    // its place.
    if (std::adjacent_find(first, members_.end(), [](const JsonMember& a, const JsonMember& b) {
          return a.key == b.key;
        }) != members_.end())
      return false;
    out.kind_ = Kind::Object;
    out.size_ = static_cast<uint32_t>(members_.size() - mark);
    out.members_ = Keep(members_, mark);
    return true;
  }

  // p_ is on the opening quote. Texts without escapes or other bytes than printable ASCII point
  // into the document's text; the others are decoded into its storage.
  bool String(std::string_view& out) {
    // The first loop copies nothing. At a backslash, a control character or a byte outside ASCII
    // it stops, and the second loop goes on from there with what was passed already in buffer_.
    const char* start = ++p_;
    while (p_ != end_) {
      unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out = {start, static_cast<size_t>(p_ - start)};
        ++p_;
        return true;
      }
      if (c == '\\' || c < 0x20 || c >= 0x80) break;
      ++p_;
    }
    buffer_.assign(start, p_);
    while (p_ != end_) {
      unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        // Copied into the document because buffer_ is used again for the next string.
        out = {doc_.Keep(buffer_), buffer_.size()};
        return true;
      }
      // Control characters must be escaped in JSON, so a raw line break ends the attempt.
      if (c < 0x20) return false;
      if (c == '\\') {
        if (!Escape()) return false;
      } else if (c < 0x80) {
        buffer_ += static_cast<char>(c);
        ++p_;
      } else {
        size_t n = Utf8Length(p_, end_);
        if (n == 0) return false;
        buffer_.append(p_, n);
        p_ += n;
      }
    }
    return false;
  }

  // Reads exactly four digits and leaves p_ behind them. After a failure cp holds a partial value
  // and must not be used.
  bool Hex4(unsigned& cp) {
    if (end_ - p_ < 4) return false;
    cp = 0;
    for (int i = 0; i < 4; ++i) {
      int d = HexDigit(*p_++);
      if (d < 0) return false;
      cp = cp * 16 + static_cast<unsigned>(d);
    }
    return true;
  }

  // Starts on the backslash and leaves p_ behind the whole escape, including the second half of a
  // surrogate pair.
  bool Escape() {
    ++p_;
    if (p_ == end_) return false;
    switch (*p_++) {
      case '"': buffer_ += '"'; return true;
      case '\\': buffer_ += '\\'; return true;
      case '/': buffer_ += '/'; return true;
      case 'b': buffer_ += '\b'; return true;
      case 'f': buffer_ += '\f'; return true;
      case 'n': buffer_ += '\n'; return true;
      case 'r': buffer_ += '\r'; return true;
      case 't': buffer_ += '\t'; return true;
      case 'u': {
        unsigned cp = 0;
        if (!Hex4(cp)) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          unsigned low = 0;
          if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
          p_ += 2;
          if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
          return false;
        }
        AppendUtf8(buffer_, cp);
        return true;
      }
      default:
        return false;
    }
  }

  // Whole numbers without a sign are unsigned, with one signed; those out of range and all
  // others are doubles, as the library reads them.
  bool Number(JsonValue& out) {
    // Goes over the characters by the JSON grammar first, because from_chars alone would be more
    // lenient. The caller has made sure that p_ is not at the end.
    const char* start = p_;
    bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_) return false;
    // A leading zero stands alone: in "012" the number ends after the 0, and the caller refuses
    // the "1" that follows.
    if (*p_ == '0') {
      ++p_;
    } else if (Digit(*p_)) {
      while (p_ != end_ && Digit(*p_)) ++p_;
    } else {
      return false;
    }
    bool whole = true;
    if (p_ != end_ && *p_ == '.') {
      whole = false;
      ++p_;
      if (p_ == end_ || !Digit(*p_)) return false;
      while (p_ != end_ && Digit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      whole = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !Digit(*p_)) return false;
      while (p_ != end_ && Digit(*p_)) ++p_;
    }
    // A whole number that does not fit 64 bits falls through to the double below:
    // 18446744073709551615 stays unsigned, while 18446744073709551616 becomes a double.
    if (whole) {
      if (negative) {
        int64_t v = 0;
        auto r = std::from_chars(start, p_, v);
        if (r.ec == std::errc() && r.ptr == p_) {
          out.kind_ = Kind::Int;
          out.i_ = v;
          return true;
        }
      } else {
        uint64_t v = 0;
        auto r = std::from_chars(start, p_, v);
        if (r.ec == std::errc() && r.ptr == p_) {
          out.kind_ = Kind::Unsigned;
          out.u_ = v;
          return true;
        }
      }
    }
    double d = 0;
    auto r = std::from_chars(start, p_, d);
    // Set for numbers too large and too small alike, so strtod tells them apart: 1e-400 gives 0
    // and is kept, 1e400 gives infinity and is refused below, and the library then reports it.
    if (r.ec == std::errc::result_out_of_range) {
      std::string token(start, p_);  // what the library does with such numbers
      d = std::strtod(token.c_str(), nullptr);
    } else if (r.ec != std::errc() || r.ptr != p_) {
      return false;
    }
    if (!std::isfinite(d)) return false;
    out.kind_ = Kind::Float;
    out.f_ = d;
    return true;
  }

  JsonDocument& doc_;
  const char* p_;
  const char* end_;
  // Both lists are stacks shared by all nesting levels; a container owns the entries from its mark
  // on.
  std::vector<JsonValue> items_;    // elements of the open arrays
  std::vector<JsonMember> members_;  // members of the open objects
  std::string buffer_;
};

// Returns null on any refusal, without a reason; Parse is the one that can explain it.
std::unique_ptr<JsonDocument> JsonDocument::ParseQuick(std::string text) {
  // The document lives on the heap, so handing on the pointer does not move the text that strings
  // point into.
  std::unique_ptr<JsonDocument> doc(new JsonDocument);
  doc->text_ = std::move(text);
  if (!QuickReader(*doc).Read()) return nullptr;
  return doc;
}

std::unique_ptr<JsonDocument> JsonDocument::Parse(std::string text, const std::string& file) {
  std::unique_ptr<JsonDocument> doc(new JsonDocument);
  doc->text_ = std::move(text);
  if (QuickReader(*doc).Read()) return doc;
  // Throws when the text really is faulty. It returns for texts that only the quick reader
  // refused.
  json lib = ParseJsonText(doc->text_, file);
  // Drops what the quick attempt stored. The two counters must go back to 0 with it, or Allocate
  // would take space from a block that is gone.
  doc->blocks_.clear();
  doc->used_ = doc->capacity_ = 0;
  doc->root_ = doc->FromLibrary(lib);
  return doc;
}

// Copies every string with Keep, because the library's document is destroyed when Parse returns.
JsonValue JsonDocument::FromLibrary(const json& j) {
  JsonValue v;
  switch (j.type()) {
    case json::value_t::boolean:
      v.kind_ = JsonValue::Kind::Bool;
      v.b_ = j.get<bool>();
      break;
    case json::value_t::number_integer:
      v.kind_ = JsonValue::Kind::Int;
      v.i_ = j.get<int64_t>();
      break;
    case json::value_t::number_unsigned:
      v.kind_ = JsonValue::Kind::Unsigned;
      v.u_ = j.get<uint64_t>();
      break;
    case json::value_t::number_float:
      v.kind_ = JsonValue::Kind::Float;
      v.f_ = j.get<double>();
      break;
    case json::value_t::string: {
      const std::string& s = j.get_ref<const std::string&>();
      v.kind_ = JsonValue::Kind::String;
      v.s_ = Keep(s);
      v.size_ = static_cast<uint32_t>(s.size());
      break;
    }
    case json::value_t::array: {
      // Allocate gives raw memory, so the elements are constructed in place. Nested calls take
      // further space meanwhile, but this span does not move.
      auto* span = static_cast<JsonValue*>(Allocate(j.size() * sizeof(JsonValue)));
      for (size_t i = 0; i < j.size(); ++i) new (&span[i]) JsonValue(FromLibrary(j[i]));
      v.kind_ = JsonValue::Kind::Array;
      v.size_ = static_cast<uint32_t>(j.size());
      v.items_ = span;
      break;
    }
    case json::value_t::object: {
      // The library's object is walked in key order, which gives Find the sorted members it needs.
      auto* span = static_cast<JsonMember*>(Allocate(j.size() * sizeof(JsonMember)));
      size_t i = 0;
      for (auto it = j.begin(); it != j.end(); ++it, ++i)
        new (&span[i]) JsonMember{{Keep(it.key()), it.key().size()}, FromLibrary(*it)};
      v.kind_ = JsonValue::Kind::Object;
      v.size_ = static_cast<uint32_t>(j.size());
      v.members_ = span;
      break;
    }
    default:
      break;
  }
  return v;
}

namespace {
// Builds a separate library document with its own strings, so the result does not depend on the
// JsonDocument. It calls itself once per nesting level, which the depth limit at reading keeps
// small.
json ToLibraryValue(const JsonValue& v) {
  switch (v.GetKind()) {
    case JsonValue::Kind::Null:
      return nullptr;
    case JsonValue::Kind::Bool:
      return v.Bool();
    case JsonValue::Kind::Int:
      return v.Int();
    case JsonValue::Kind::Unsigned:
      return v.Unsigned();
    case JsonValue::Kind::Float:
      return v.Number();
    case JsonValue::Kind::String:
      return std::string(v.Text());
    case JsonValue::Kind::Array: {
      json out = json::array();
      for (const JsonValue& e : v) out.push_back(ToLibraryValue(e));
      return out;
    }
    case JsonValue::Kind::Object: {
      json out = json::object();
      for (const JsonMember& m : v.Members()) out[std::string(m.key)] = ToLibraryValue(m.value);
      return out;
    }
  }
  return nullptr;
}
}  // namespace

json JsonDocument::ToLibrary() const { return ToLibraryValue(root_); }

// ---- files of the data folder ----

std::optional<std::string> CheckRelativePath(const std::string& rel) {
  // Looks at the text only, not at the disk. The result is the problem found, and an empty
  // optional means the path is accepted.
  if (rel.empty()) return std::string("the path is empty");
  if (rel.find('\0') != std::string::npos) return "the path " + Shown(rel) + " holds a NUL byte";
  if (rel.front() == '/')
    return "the absolute path " + Shown(rel) + " is refused: paths are relative to the data folder";
  if (rel.find('\\') != std::string::npos)
    return "the path " + Shown(rel) + " holds '\\': folders are separated by '/'";
  size_t start = 0;
  // The equals sign matters for a trailing slash: for "a/" the second round starts at 2, the
  // length, and finds an empty part.
  while (start <= rel.size()) {
    size_t end = rel.find('/', start);
    if (end == std::string::npos) end = rel.size();
    std::string_view seg(rel.data() + start, end - start);
    if (seg.empty()) return "the path " + Shown(rel) + " has an empty part";
    // Compares whole parts, so a name such as "a..b" is allowed.
    if (seg == "..") return "the path " + Shown(rel) + " leaves the data folder ('..' is refused)";
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<std::string> ReadRegularFile(const fs::path& p, std::string& problem) {
  // On failure the problem holds the bare reason without the path, which the caller may put in
  // front.
  TextFile f = ReadTextFile(p, kMaxFileBytes);
  switch (f.problem) {
    case FileProblem::None:
      return std::move(f.text);
    case FileProblem::Missing:
    case FileProblem::LinkLoop:
      problem = "no such file";
      break;
    case FileProblem::Folder:
    case FileProblem::NotRegular:
      problem = "not a regular file";
      break;
    case FileProblem::TooLarge:
      // Shifting by 20 turns bytes into units of 1024 * 1024.
      problem = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
      break;
    case FileProblem::Unreadable:
      problem = "cannot be opened";
      break;
  }
  return std::nullopt;
}

// Checks the text of the path first, then where it really leads once links are followed. The file
// is read by that resolved path.
std::optional<std::string> DiskSource::Read(const std::string& rel, std::string& problem) const {
  if (auto bad = CheckRelativePath(rel)) {
    problem = *bad;
    return std::nullopt;
  }
  auto real = Inside(rel, problem);
  if (!real) return std::nullopt;
  std::string why;
  auto text = ReadRegularFile(*real, why);
  if (!text) problem = "cannot read " + Shown(rel) + ": " + why;
  return text;
}

// Returns a problem or nothing, and does not read the file. A missing file is no problem here,
// unlike in Read.
std::optional<std::string> DiskSource::CheckNamed(const std::string& rel) const {
  if (auto bad = CheckRelativePath(rel)) return bad;
  std::error_code ec;
  if (!fs::exists(root_ / rel, ec)) return std::nullopt;  // placeholder drawing
  std::string problem;
  if (!Inside(rel, problem)) return problem;
  return std::nullopt;
}

// Resolves links, which needs the file to exist, and looks at the way from root_ to the result.
// With the root /data, /data/a/b gives "a/b" and passes, while /other/x gives "../other/x" and is
// refused. This needs a root_ that is canonical itself.
std::optional<fs::path> DiskSource::Inside(const std::string& rel, std::string& problem) const {
  std::error_code ec;
  fs::path full = root_ / rel;
  fs::path real = fs::canonical(full, ec);
  if (ec) {
    problem = "cannot read " + Shown(rel) + ": no such file";
    return std::nullopt;
  }
  fs::path back = real.lexically_relative(root_);
  if (back.empty() || *back.begin() == "..") {
    problem = "the path " + Shown(rel) + " leads out of the data folder";
    return std::nullopt;
  }
  return real;
}

// Uses the same path rules and the same wording for a missing file as DiskSource. Names are
// compared as exact text, so "./a" does not find "a".
std::optional<std::string> MemorySource::Read(const std::string& rel, std::string& problem) const {
  if (auto bad = CheckRelativePath(rel)) {
    problem = *bad;
    return std::nullopt;
  }
  auto it = files_.find(rel);
  if (it == files_.end()) {
    problem = "cannot read " + Shown(rel) + ": no such file";
    return std::nullopt;
  }
  return it->second;
}

}  // namespace mg::loader
