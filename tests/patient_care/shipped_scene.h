// Loads one scene of the shipped game into a test's own engine, set up as the runner sets it up
// (every class, the game's data, the resets of every scene load).
#pragma once

#include <gtest/gtest.h>

#include "app/registration.h"
#include "frame/scene_load_resets.h"
#include "platform/engine.h"
#include "platform/scene_loader.h"
#include "support/game_run.h"

namespace doctortest {

inline void LoadShippedScene(mg::Engine& engine, int position) {
  mg::app::RegisterAllClasses();
  auto data = mg::GameData::Read(support::ShippedGameFile());
  data->Install(engine);
  frame::InstallSceneLoadResets(engine);
  ASSERT_TRUE(engine.LoadScene(position));
}

}  // namespace doctortest
