// Loads one scene of the shipped game (scenes/game.json) into a test engine, as the runner sets
// the engine up.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "frame/register.h"
#include "frame/scene_load_resets.h"
#include "patient_care/register.h"
#include "platform/engine.h"
#include "platform/scene_loader.h"

namespace doctortest {

inline void LoadShippedScene(mg::Engine& engine, int position) {
  mg::RegisterPlatformClasses();
  frame::RegisterFrameClasses();
  patient_care::RegisterPatientCareClasses();
  auto data = mg::GameData::Read(std::string(MARIGOLD_SOURCE_DATA_DIR) + "/game.json");
  data->Install(engine);
  frame::InstallSceneLoadResets(engine);
  ASSERT_TRUE(engine.LoadScene(position));
}

}  // namespace doctortest
