// The desktop link opener: hands an address to a program as one argument, never through a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace mg {

// Whether an address may be handed to an opener: not empty, no control characters, and not
// starting with '-' (the program would read it as an option).
bool AcceptableLink(std::string_view url);

// The argument list for opening url with program: {program, url}.
std::vector<std::string> LinkOpenerArgv(const std::string& program, const std::string& url);

// Starts argv[0] (searched on PATH) with exactly these arguments, without a shell. With wait,
// returns the program's exit status; without, returns 0 once it has started and reaps it in the
// background. -1 when it could not be started.
int SpawnProgram(const std::vector<std::string>& argv, bool wait);

// An opener that starts program with the address (acceptable addresses only; refusals and
// failures are written to the engine's log).
LinkOpener MakeDesktopLinkOpener(Engine& engine, std::string program = "xdg-open");

}  // namespace mg
