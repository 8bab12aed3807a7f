/*
 * Supplies the completion name for Scene_Latest's send-home move from the shared GameManager.
 */
#include "cooking/step_cooking/scene_latest.h"

#include "frame/game_manager.h"

namespace cooking {

const std::string& Scene_Latest::HomeCompletion() const {
  return frame::GameManager::Instance().Enable_Drag_function;
}

}  // namespace cooking
