// What every scene load resets in the shared state. The rules run once the load's creation hooks
// have run and before the first frame of the new scene, so no script of the scene sees the old
// values and every script's own first frame can still set them.
#pragma once

namespace mg {
class Engine;
}

namespace frame {

class GameManager;

// Applies the resets to the shared state (one line per field that must not carry over).
void ResetSharedStateForSceneLoad(GameManager& shared);

// Makes every later scene load of the engine apply the resets. Call once where an engine is set
// up for the game (the runner, the test fixtures).
void InstallSceneLoadResets(mg::Engine& engine);

}  // namespace frame
