#include "frame/scene_load_resets.h"

#include "frame/game_manager.h"
#include "platform/engine.h"

namespace frame {

void ResetSharedStateForSceneLoad(GameManager& shared) {
  // A cleaning tool that completed in an earlier scene must not lock the drops of this one.
  shared.depthMaskObjectNotInstansited = false;
  // Counted drops start from zero in every scene, however the player came in.
  shared.drag_couting = 0;
}

void InstallSceneLoadResets(mg::Engine& engine) {
  engine.AddAfterLoadHook([] { ResetSharedStateForSceneLoad(GameManager::Instance()); });
}

}  // namespace frame
