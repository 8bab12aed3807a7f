// The whole scene state at one moment as one JSON object (the format is in docs/running.md):
// the objects in tree order with their placement, components, drawing and running tweens, and
// the sounds and emitters that are playing.
#pragma once

#include <string>

namespace mg {

class Engine;

// Numbers are rounded to 5 decimals (game time to 6), so files compare cleanly.
std::string SnapshotJson(Engine& engine);

}  // namespace mg
