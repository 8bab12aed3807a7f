/*
 * Checks an address and starts a program with it in a new process. The opener made here does not
 * wait for the program to exit, and both a refused address and a failed start end as a line in the
 * engine's log.
 */
#include "platform/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace mg {

bool AcceptableLink(std::string_view url) {
  if (url.empty() || url.front() == '-') return false;
  // Unsigned, since bytes of 0x80 and above could be negative as plain char and be refused as
  // control characters.
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

std::vector<std::string> LinkOpenerArgv(const std::string& program, const std::string& url) {
  return {program, url};
}

int SpawnProgram(const std::vector<std::string>& argv, bool wait) {
  if (argv.empty() || argv[0].empty()) return -1;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // The argument array must end in a null pointer; the others point into argv's strings.
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  if (!wait) {
    // Without a waitpid the finished child would stay a zombie.
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
    return 0;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // An exit status of 3 returns 3; death by a signal returns -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The closure keeps a reference to engine, which must outlive it.
LinkOpener MakeDesktopLinkOpener(Engine& engine, std::string program) {
  return [&engine, program = std::move(program)](const std::string& url) {
    if (!AcceptableLink(url)) {
      engine.LogErrorLine("OpenLink: the address is refused by the opener");
      return;
    }
    if (SpawnProgram(LinkOpenerArgv(program, url), false) != 0)
      engine.LogErrorLine("OpenLink: " + program + " could not be started");
  };
}

}  // namespace mg
