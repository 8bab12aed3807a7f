// The marigold command line: runs the game headless from its scene data with scripted input,
// writing the event trace and scene snapshots (docs/running.md).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace mg::app {

// Exit status: 0 the run finished, 2 bad options or a scene, input or output file problem
// (with a message on err), 1 an unexpected failure.
int RunMarigold(int argc, char** argv);
// args without the program name; '-' traces go to out.
int RunMarigold(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace mg::app
