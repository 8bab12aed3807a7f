// Reading the files of a game's data folder for the scene loader: path checks, the size limit,
// and JSON text into a document, with duplicate keys and deep nesting refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace mg::loader {

using json = nlohmann::json;

inline constexpr int kMaxJsonDepth = 100;              // nesting of JSON values in any file
inline constexpr uintmax_t kMaxFileBytes = 16u << 20;  // any data file

// Text for a message: in quotes, control bytes replaced, long texts cut.
std::string Shown(std::string_view s);
// One reference token of a JSON pointer ('~' and '/' escaped).
std::string EscapeToken(std::string_view t);

// The document of one file's text. Throws LoadError (file, the place, the problem).
json ParseJsonText(const std::string& text, const std::string& file);

struct JsonMember;

// One value of a read-only document. Objects hold their members sorted by key (bytes compared
// unsigned), the order of the library's own documents.
class JsonValue {
 public:
  enum class Kind : uint8_t { Null, Bool, Int, Unsigned, Float, String, Array, Object };

  Kind GetKind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsBool() const { return kind_ == Kind::Bool; }
  bool IsString() const { return kind_ == Kind::String; }
  bool IsArray() const { return kind_ == Kind::Array; }
  bool IsObject() const { return kind_ == Kind::Object; }
  bool IsInteger() const { return kind_ == Kind::Int || kind_ == Kind::Unsigned; }
  bool IsUnsigned() const { return kind_ == Kind::Unsigned; }
  bool IsNumber() const { return IsInteger() || kind_ == Kind::Float; }

  bool Bool() const { return b_; }
  int64_t Int() const { return kind_ == Kind::Unsigned ? static_cast<int64_t>(u_) : i_; }
  uint64_t Unsigned() const { return kind_ == Kind::Int ? static_cast<uint64_t>(i_) : u_; }
  double Number() const;  // any number as a double
  std::string_view Text() const { return {s_, size_}; }
  // Elements of an array, members of an object; 0 for anything else.
  size_t Size() const { return IsArray() || IsObject() ? size_ : 0; }
  const JsonValue& operator[](size_t i) const { return items_[i]; }
  const JsonValue* begin() const { return IsArray() ? items_ : nullptr; }
  const JsonValue* end() const { return IsArray() ? items_ + size_ : nullptr; }
  struct MemberRange {
    const JsonMember* first;
    const JsonMember* last;
    const JsonMember* begin() const { return first; }
    const JsonMember* end() const { return last; }
  };
  MemberRange Members() const;
  // The member named key of an object, or nullptr.
  const JsonValue* Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }

 private:
  friend class JsonDocument;
  Kind kind_ = Kind::Null;
  uint32_t size_ = 0;  // string bytes, elements or members
  union {
    bool b_;
    int64_t i_;
    uint64_t u_;
    double f_;
    const char* s_;
    const JsonValue* items_;
    const JsonMember* members_ = nullptr;
  };
};

struct JsonMember {
  std::string_view key;
  JsonValue value;
};

inline JsonValue::MemberRange JsonValue::Members() const {
  if (!IsObject()) return {nullptr, nullptr};
  return {members_, members_ + size_};
}

// One file's text and its document. Texts without a fault are read by a quick reader of our
// own; anything it does not accept is read again by the library's parser, so a fault is
// reported in the library's words and a text only the library accepts still reads.
class JsonDocument {
 public:
  // Throws LoadError as ParseJsonText does.
  static std::unique_ptr<JsonDocument> Parse(std::string text, const std::string& file);
  // The quick reader alone: nullptr for any text it does not accept (for tests and fuzzing).
  static std::unique_ptr<JsonDocument> ParseQuick(std::string text);
  // The library's document of the same values (for tests and fuzzing).
  json ToLibrary() const;

  const JsonValue& Root() const { return root_; }
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;

 private:
  JsonDocument() = default;
  class QuickReader;
  void* Allocate(size_t bytes);
  JsonValue FromLibrary(const json& j);
  const char* Keep(std::string_view s);

  std::string text_;  // strings without escapes point into it
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  size_t used_ = 0, capacity_ = 0;
  JsonValue root_;
};

// Checks a path written in a data file; an empty result means it is acceptable.
std::optional<std::string> CheckRelativePath(const std::string& rel);

// A regular file of at most kMaxFileBytes, or nullopt with the problem.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& p, std::string& problem);

// Where the files named in the data come from.
class Source {
 public:
  virtual ~Source() = default;
  // The text of a data file, or nullopt with the problem.
  virtual std::optional<std::string> Read(const std::string& rel, std::string& problem) const = 0;
  // For files that are named but not read (images): nullopt when acceptable.
  virtual std::optional<std::string> CheckNamed(const std::string& rel) const {
    return CheckRelativePath(rel);
  }
};

// The data folder on disk; nothing outside it is read, also through links.
class DiskSource : public Source {
 public:
  explicit DiskSource(std::filesystem::path root) : root_(std::move(root)) {}
  std::optional<std::string> Read(const std::string& rel, std::string& problem) const override;
  std::optional<std::string> CheckNamed(const std::string& rel) const override;

 private:
  // The real location of rel, when it lies inside the data folder.
  std::optional<std::filesystem::path> Inside(const std::string& rel, std::string& problem) const;
  std::filesystem::path root_;
};

// Texts in memory by data-folder path (tests, fuzzing).
class MemorySource : public Source {
 public:
  explicit MemorySource(std::map<std::string, std::string> files) : files_(std::move(files)) {}
  std::optional<std::string> Read(const std::string& rel, std::string& problem) const override;

 private:
  std::map<std::string, std::string> files_;
};

}  // namespace mg::loader
