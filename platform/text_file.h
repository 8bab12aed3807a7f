// Reading a whole text file from disk with a size limit: regular files only, so a device, a
// pipe or a folder given by mistake is refused instead of read without end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace mg {

enum class FileProblem {
  None,
  Missing,     // no such file (or a dangling link)
  Folder,      // a folder
  LinkLoop,    // symbolic links that lead back to themselves
  NotRegular,  // a device, a pipe, a socket
  TooLarge,    // more than the limit
  Unreadable,  // cannot be opened or read (see error)
};

struct TextFile {
  std::string text;
  FileProblem problem = FileProblem::None;
  int error = 0;  // errno of an Unreadable file
  explicit operator bool() const { return problem == FileProblem::None; }
};

TextFile ReadTextFile(const std::filesystem::path& path, uintmax_t maxBytes);

}  // namespace mg
