// The shipped step-framework scenes hold what their loop needs: everything placed off that
// would act when switched on, every pour aimed at its controller with slots that exist, the
// cutting scene's whole pieces and pieces where Function2 and Function3 look for them, and Next
// and Back buttons that lead to the neighbouring positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cooking/step_framework/counting_script.h"
#include "cooking/step_framework/drag_latest.h"
#include "cooking/step_framework/oil_rotate_latest.h"
#include "cooking/step_framework/result_reveal.h"
#include "cooking/step_framework/step_controller.h"
#include "frame/app_flow/scene_buttons.h"
#include "frame/app_flow/sprite_cycler.h"
#include "frame/one_shots.h"
#include "platform/media.h"
#include "platform/shapes.h"
#include "support/game_run.h"

namespace {

using namespace cooking;

// Starts the shipped game at a scene's position, finds its controller and checks how the scene
// data is wired, without playing it. The slot checks walk the controller's Arrays and follow the
// numbers each pour will publish to the objects they select, so a wrong index fails here rather
// than in the middle of a step. The same tests run for all the scenes in the table, with extra
// rules for the cutting scene. A separate test covers the objects that Scene3 looks up by name.
struct ShippedScene {
  const char* name;
  // Where GameRun starts; the Next and Back targets are checked against it, one up and one down.
  int position;
  const char* controller;  // object and class
};

const ShippedScene kScenes[] = {
    {"step_cooking", 20, "Scene_Latest"},
    {"process_panels", 21, "Scene3"},
    {"cutting", 23, "Cutting_Scene"},
    {"dial_cooking", 22, "Scene33"},
};

class StepSceneData : public ::testing::TestWithParam<ShippedScene> {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can use `controller`
  // without checking it for null.
  void SetUp() override {
    support::GameRun::Options o;
    o.position = GetParam().position;
    run = std::make_unique<support::GameRun>(o);
    mg::SceneObject* obj = run->Engine().FindObject(GetParam().controller);
    ASSERT_NE(obj, nullptr);
    controller = obj->FindComponent<StepController>();
    ASSERT_NE(controller, nullptr);
    // The lookup above accepts any StepController, so the exact class is compared too.
    ASSERT_EQ(controller->Class().Name(), GetParam().controller);
  }
  std::vector<mg::SceneObject*> AllObjects() const {
    std::vector<mg::SceneObject*> out;
    run->Engine().ForEachLiveObject([&](mg::SceneObject* o) { out.push_back(o); });
    return out;
  }
  // Gives null for an index outside Arrays, so a bad slot number in the data becomes a failed
  // check instead of a read out of bounds.
  mg::SceneObject* Slot(int i) const {
    return i >= 0 && i < static_cast<int>(controller->Arrays.size()) ? controller->Arrays[static_cast<size_t>(i)].Get()
                                                                      : nullptr;
  }
  // Owns the engine in which `controller` and every object pointer live, so these are valid no
  // longer than the run.
  std::unique_ptr<support::GameRun> run;
  StepController* controller = nullptr;
};

// A missing component also gives false: the part must be there and be switched off.
template <class T>
bool PlacedOff(const mg::SceneObject* o) {
  const T* c = o->FindComponent<T>();
  return c && !c->Enabled();
}

TEST_P(StepSceneData, WhatActsWhenSwitchedOnIsPlacedOff) {
  for (mg::SceneObject* o : AllObjects()) {
    SCOPED_TRACE(o->Path());
    for (auto& c : o->Components()) {
      const std::string type = c->Class().Name();
      // Enabling is what starts these parts, so one saved as enabled would act on loading, before
      // its step.
      if (type == "Counting_Script" || type == "Result_img" || type == "Color0_Color1" ||
          type == "Drag_Latest" || type == "Oil_Rotate_Latest" || type == "Up" ||
          type == "Sprite_Change_Best" || type == "SetActive_0" || type == "Scale_1") {
        EXPECT_FALSE(c->Enabled()) << type;
      }
    }
    if (o->FindComponent<Drag_Latest>()) {
      // The loop arms an item by switching on both drag and shape, so both have to start off.
      EXPECT_TRUE(PlacedOff<mg::Shape2D>(o)) << "the item's shape";
    }
  }
  EXPECT_TRUE(run->ErrorLines().empty());
}

TEST_P(StepSceneData, EveryPourAimsAtTheControllerAndNamesSlotsThatHoldWhatTheLoopNeeds) {
  const bool cutting = std::string(GetParam().controller) == "Cutting_Scene";
  int pours = 0;
  // Slots 0 and 1 are the Next and Back buttons; items start at 2.
  for (int k = 2; k < static_cast<int>(controller->Arrays.size()); ++k) {
    mg::SceneObject* item = Slot(k);
    ASSERT_NE(item, nullptr) << "slot " << k;
    auto* pour = item->FindComponent<Oil_Rotate_Latest>();
    // Slots such as the knife and the chop spot have no pour and need no such checks.
    if (!pour) continue;
    SCOPED_TRACE(item->Name());
    ++pours;
    EXPECT_NE(item->FindComponent<Drag_Latest>(), nullptr);
    EXPECT_EQ(pour->targetObject.Get(), controller->Object());
    EXPECT_EQ(pour->ScriptNumber, 0);
    const int next = pour->Enable_Drag_Index;
    // Zero marks the last pour, with no item left to arm. Any other value must be a slot with a
    // drag, and not the pour's own, which would arm the same item again.
    if (next != 0) {
      ASSERT_NE(Slot(next), nullptr) << "slot to arm " << next;
      EXPECT_NE(Slot(next)->FindComponent<Drag_Latest>(), nullptr);
      EXPECT_NE(next, k);
    }
    if (!cutting) {
      EXPECT_EQ(pour->index_array, k) << "the slot sent home is the pour's own";
      continue;
    }
    // The chop: this item is the whole piece; the pieces are the first child of another slot.
    EXPECT_EQ(pour->oil_rotate_function1, "Function1");
    // For the chop the pour's own slot goes into sprite_change_index, while index_array names the
    // holder of the pieces. In the other scenes index_array is the pour's own slot.
    EXPECT_EQ(pour->sprite_change_index, k);
    EXPECT_TRUE(PlacedOff<frame::Sprite_Change_Best>(item));
    EXPECT_EQ(item->FindComponent<frame::Sprite_Change_Best>()->call_start1_not2, 1);
    EXPECT_TRUE(PlacedOff<frame::SetActive_0>(item));
    mg::SceneObject* holder = Slot(pour->index_array);
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder, item) << "SetActive_0 would hide the pieces with it";
    ASSERT_GT(holder->CountChildren(), 0);
    mg::SceneObject* pieces = holder->ChildAt(0);
    EXPECT_TRUE(PlacedOff<frame::Sprite_Change_Best>(pieces));
    EXPECT_TRUE(PlacedOff<frame::Scale_1>(pieces));
    // The pieces must be invisible until Scale_1 grows them.
    EXPECT_EQ(pieces->LocalScale().x, 0);
    const bool last = next == 0;
    // After a chop the next item is armed, except after the last one, when the scene is completed.
    EXPECT_EQ(pour->oil_rotate_function3, last ? "Complete_Scene" : "Common_Drag_Enable");
  }
  // Also guards the loop above, which would pass without checking anything if no slot had a pour.
  EXPECT_EQ(pours, 3);
  ASSERT_NE(Slot(controller->starting_index), nullptr);
  EXPECT_NE(Slot(controller->starting_index)->FindComponent<Drag_Latest>(), nullptr);
  if (cutting) {
    EXPECT_EQ(controller->Arrays.size(), 11u) << "the knife in slot 9, the chop spot in slot 10";
    EXPECT_NE(run->Engine().FindObject("cutting_sound")->FindComponent<mg::SoundPlayer>(), nullptr);
  }
}

TEST_P(StepSceneData, NextAndBackLeadToTheNeighbouringPositions) {
  const int position = GetParam().position;
  auto* next = Slot(0)->FindComponent<frame::NextBack_Buttons>();
  auto* back = Slot(1)->FindComponent<frame::NextBack_Buttons>();
  ASSERT_NE(next, nullptr);
  ASSERT_NE(back, nullptr);
  // For the cutting scene at 23, Next must lead to 24 and Back to 22.
  EXPECT_EQ(next->sceneNumber, position + 1);
  EXPECT_EQ(back->sceneNumber, position - 1);
}

INSTANTIATE_TEST_SUITE_P(Shipped, StepSceneData, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

// The process panels: what Scene3's finishing steps find by name.
TEST(ProcessPanelsData, TheObjectsScene3FindsByNameCarryTheirParts) {
  support::GameRun::Options o;
  // The position of "process_panels" in the table above.
  o.position = 21;
  support::GameRun run(o);
  mg::Engine& e = run.Engine();
  for (const char* panel : {"first_process", "second_process"})
    EXPECT_TRUE(PlacedOff<frame::Up>(e.FindObject(panel))) << panel;
  for (const char* needle : {"needle1", "needle2"}) EXPECT_TRUE(PlacedOff<Counting_Script>(e.FindObject(needle)));
  EXPECT_NE(e.FindObject("needle2")->FindComponent<Counting_Script>()->counting_object.Get(), nullptr)
      << "one dial counts on a BitmapText";
  for (const char* reveal : {"Bowl", "final_color_bowl"}) {
    mg::SceneObject* obj = e.FindObject(reveal);
    ASSERT_TRUE(PlacedOff<Result_img>(obj)) << reveal;
    auto* r = obj->FindComponent<Result_img>();
    // Both colour lists are walked; each object in them needs its own fade, switched off.
    for (const auto* list : {&r->color0, &r->color1})
      for (const auto& faded : *list) EXPECT_TRUE(PlacedOff<Color0_Color1>(faded.Get())) << faded->Path();
  }
  // Scene3 switches this sound on after the final reveal, so it must not be on from the start.
  EXPECT_TRUE(PlacedOff<mg::SoundPlayer>(e.FindObject("final_color_bowl")));
}

}  // namespace
