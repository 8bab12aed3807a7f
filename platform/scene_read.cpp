#include "platform/scene_read.h"

#include <string>
#include <system_error>
#include <vector>

#include "platform/scene_loader.h"
#include "platform/text_file.h"

namespace mg::loader {

namespace fs = std::filesystem;

std::string Shown(std::string_view s) {
  std::string out;
  for (char ch : s.substr(0, 80)) {
    unsigned char u = static_cast<unsigned char>(ch);
    out += (u < 0x20 || u == 0x7f) ? '?' : ch;
  }
  if (s.size() > 80) out += "...";
  return "'" + out + "'";
}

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

  bool key(json::string_t& k) {
    CheckDepth(frames_.size());
    Frame& f = frames_.back();
    auto [it, fresh] = f.value->get_ptr<json::object_t*>()->emplace(std::move(k), nullptr);
    f.key = &it->first;
    f.member = &it->second;
    if (!fresh) Abort("the key " + Shown(it->first) + " appears twice");
    return true;
  }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    throw e;
  }

  // Where the parser is: the pointer of the value being read.
  std::string Place() const {
    std::string ptr;
    for (size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      if (f.isArray) {
        if (i + 1 < frames_.size() && f.count > 0) ptr += "/" + std::to_string(f.count - 1);
      } else if ((f.key && !f.key->empty()) || i + 1 < frames_.size()) {
        ptr += "/" + EscapeToken(f.key ? *f.key : std::string());
      }
    }
    return ptr.empty() ? "(top)" : ptr;
  }

 private:
  struct Frame {
    json* value = nullptr;
    bool isArray = false;
    size_t count = 0;                  // arrays: elements so far
    const std::string* key = nullptr;  // objects: the current key (owned by the object)
    json* member = nullptr;            // objects: the value slot of that key
  };

  // Nesting is counted as the open containers around an event.
  void CheckDepth(size_t depth) const {
    if (depth > static_cast<size_t>(kMaxJsonDepth))
      Abort("values nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  }
  [[noreturn]] void Abort(const std::string& problem) const { throw ParseAbort{Place(), problem}; }

  // The slot the next value goes into.
  json* Slot() {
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

[[noreturn]] json ThrowNotJson(const json::parse_error& e, const std::string& text,
                               const std::string& file) {
  {
    size_t byte = e.byte > 0 ? e.byte - 1 : 0;
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    throw LoadError(file, "line " + std::to_string(line) + ", column " + std::to_string(col),
                    "not JSON: " + Reason(e));
  }
}

}  // namespace

json ParseJsonText(const std::string& text, const std::string& file) {
  json doc;
  DocumentBuilder builder(doc);
  try {
    json::sax_parse(text, &builder, json::input_format_t::json, true, false);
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

// ---- files of the data folder ----

std::optional<std::string> CheckRelativePath(const std::string& rel) {
  if (rel.empty()) return std::string("the path is empty");
  if (rel.find('\0') != std::string::npos) return "the path " + Shown(rel) + " holds a NUL byte";
  if (rel.front() == '/')
    return "the absolute path " + Shown(rel) + " is refused: paths are relative to the data folder";
  if (rel.find('\\') != std::string::npos)
    return "the path " + Shown(rel) + " holds '\\': folders are separated by '/'";
  size_t start = 0;
  while (start <= rel.size()) {
    size_t end = rel.find('/', start);
    if (end == std::string::npos) end = rel.size();
    std::string_view seg(rel.data() + start, end - start);
    if (seg.empty()) return "the path " + Shown(rel) + " has an empty part";
    if (seg == "..") return "the path " + Shown(rel) + " leaves the data folder ('..' is refused)";
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<std::string> ReadRegularFile(const fs::path& p, std::string& problem) {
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
      problem = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
      break;
    case FileProblem::Unreadable:
      problem = "cannot be opened";
      break;
  }
  return std::nullopt;
}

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

std::optional<std::string> DiskSource::CheckNamed(const std::string& rel) const {
  if (auto bad = CheckRelativePath(rel)) return bad;
  std::error_code ec;
  if (!fs::exists(root_ / rel, ec)) return std::nullopt;  // placeholder drawing
  std::string problem;
  if (!Inside(rel, problem)) return problem;
  return std::nullopt;
}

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
