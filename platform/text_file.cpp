#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace mg {

namespace {

TextFile Problem(FileProblem p, int error = 0) {
  TextFile f;
  f.problem = p;
  f.error = error;
  return f;
}

}  // namespace

TextFile ReadTextFile(const std::filesystem::path& path, uintmax_t maxBytes) {
  // Non-blocking, so opening a pipe without a writer returns at once; fstat then refuses it.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    int e = errno;
    if (e == ENOENT || e == ENOTDIR) return Problem(FileProblem::Missing);
    if (e == ELOOP) return Problem(FileProblem::LinkLoop);
    if (e == EISDIR) return Problem(FileProblem::Folder);
    return Problem(FileProblem::Unreadable, e);
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Problem(FileProblem::Unreadable, errno);
  if (S_ISDIR(st.st_mode)) return Problem(FileProblem::Folder);
  if (!S_ISREG(st.st_mode)) return Problem(FileProblem::NotRegular);
  if (static_cast<uintmax_t>(st.st_size) > maxBytes) return Problem(FileProblem::TooLarge);
  // Read to the end, not to the size seen: a file that grows meanwhile still stops at the limit.
  TextFile f;
  f.text.resize(static_cast<size_t>(st.st_size) + 1);
  size_t have = 0;
  for (;;) {
    if (have == f.text.size()) {
      if (have > maxBytes) return Problem(FileProblem::TooLarge);
      f.text.resize(std::min<uintmax_t>(maxBytes + 1, have * 2 + 4096));
    }
    ssize_t n = ::read(fd, f.text.data() + have, f.text.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Problem(FileProblem::Unreadable, errno);
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  if (have > maxBytes) return Problem(FileProblem::TooLarge);
  f.text.resize(have);
  return f;
}

}  // namespace mg
