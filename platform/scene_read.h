// Reading the files of a game's data folder for the scene loader: path checks, the size limit,
// and JSON text into a document, with duplicate keys and deep nesting refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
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
