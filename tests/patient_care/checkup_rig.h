// A small check-up scene built in code: a controller on the template with its ten slots, the
// four edge containers, the tool animations on their named objects, particle and marker
// templates. Positions are on a 1280 x 720 screen with the camera of size 5.
#pragma once

#include <string>

#include "doctor_fixture.h"
#include "frame/one_shots.h"
#include "frame/sprite_button.h"
#include "patient_care/checkup/tool_animations.h"
#include "patient_care/checkup/forth_script.h"
#include "patient_care/checkup/checkup_drags.h"
#include "patient_care/drag/snapping_tools.h"

namespace doctortest {

struct CheckupRig {
  mg::SceneObject* controllerObject = nullptr;
  mg::SceneObject* slots[10] = {};
  mg::SceneObject* edges[4] = {};
  mg::SceneObject* zones[4] = {};  // drop zones of tools 1 to 4
  mg::SceneObject* thermoPopup = nullptr;
  mg::SceneObject* redImage = nullptr;
  mg::SceneObject* heart = nullptr;
  mg::SceneObject* heartPopup = nullptr;
  mg::SceneObject* gauge = nullptr;
  mg::SceneObject* needle = nullptr;
  mg::SceneObject* needleTip = nullptr;
};

class CheckupRigTest : public DoctorTest {
 protected:
  CheckupRig rig;

  static mg::Vec3 ButtonHome(int task) { return {7, 3.2f - 1.8f * static_cast<float>(task - 1), 0}; }
  static mg::Vec3 ToolHome(int task) { return {4.5f, 3.0f - 1.8f * static_cast<float>(task - 1), 0}; }
  static mg::Vec3 ZoneAt(int task) { return {-2, 3.0f - 1.8f * static_cast<float>(task - 1), 0}; }

  template <class Drag>
  Drag* Tool(mg::Engine& e, int task, mg::SceneObject* parent) {
    auto* t = Drawn(e, "tool" + std::to_string(task), ToolHome(task), square, true, parent);
    Drag* d = e.AttachComponent<Drag>(t);
    d->Rects = {rig.zones[task - 1]};
    d->fix_position = rig.zones[task - 1];
    e.SetComponentEnabled(d, false);
    auto* up = e.AttachComponent<Up>(t);
    up->tween_x = 14;
    e.SetComponentEnabled(up, false);
    return d;
  }
  static SpriteButton* Button(mg::Engine& e, mg::SceneObject* on, mg::SceneObject* target,
                              const std::string& down, const std::string& upName = {}) {
    auto* b = e.AttachComponent<SpriteButton>(on);
    b->targetObject = target;
    b->ActionDown = down;
    b->ActionUp = upName;
    return b;
  }

  // The controller C on an object of that name; the scene at list position `position`.
  template <class C>
  C* BuildRig(const std::string& controllerName = "4th_Scene", int position = 1) {
    // The builder outlives this call (Next and Back rebuild scenes), so it captures no locals.
    auto build = [this, controllerName](mg::Engine& e) {
      rig = {};
      Camera(e);
      rig.controllerObject = e.CreateObject(controllerName);
      for (int i = 0; i < 4; ++i)
        rig.zones[i] = Drawn(e, "zone" + std::to_string(i + 1), ZoneAt(i + 1), zoneSprite);
      const char* edgeNames[4] = {"left", "right", "top", "bottom"};
      for (int i = 0; i < 4; ++i) rig.edges[i] = e.CreateObject(edgeNames[i]);

      rig.slots[0] = Drawn(e, "next", {7, -4, 0}, square);
      Button(e, rig.slots[0], rig.controllerObject, "Button_Next");
      rig.slots[1] = Drawn(e, "back", {-8, 4, 0}, square);
      Button(e, rig.slots[1], rig.controllerObject, "Button_Back");
      for (int task = 1; task <= 4; ++task) {
        rig.slots[task + 1] = Drawn(e, "button" + std::to_string(task), ButtonHome(task), square, false, rig.edges[2]);
        Button(e, rig.slots[task + 1], rig.controllerObject, "Button" + std::to_string(task));
      }
      rig.slots[6] = Tool<Thermater_Drag>(e, 1, rig.edges[1])->Object();
      rig.slots[7] = Tool<StetoScop_Drag>(e, 2, rig.edges[1])->Object();
      rig.slots[8] = Tool<Bp_Drag>(e, 3, rig.edges[1])->Object();
      rig.slots[9] = Tool<Injection_Drag>(e, 4, rig.edges[1])->Object();

      // Tool animations on their named objects.
      rig.thermoPopup = Drawn(e, "thermo_popup", {-6, 3, 0}, square);
      rig.thermoPopup->SetLocalScale({0, 0, 1});
      rig.redImage = Drawn(e, "red_image", {0, -0.5f, 0}, square, false, rig.slots[6]);
      rig.redImage->SetLocalScale({1, 0.1f, 1});
      LoopingSound(e, rig.redImage)->loop = false;
      auto* th = e.AttachComponent<Thermater>(rig.redImage);
      th->coming_out_obj = rig.thermoPopup;
      e.SetComponentEnabled(th, false);

      rig.heart = Drawn(e, "heart", {-6, 1, 0}, square);
      LoopingSound(e, rig.heart);
      rig.heartPopup = Drawn(e, "heart_popup", {-6, 1, 0}, square);
      rig.heartPopup->SetLocalScale({0, 0, 1});
      auto* hs = e.AttachComponent<Heart_Script>(rig.heart);
      hs->coming_out_obj = rig.heartPopup;
      e.SetComponentEnabled(hs, false);

      rig.gauge = Drawn(e, "gauge", {-6, -1, 0}, square);
      rig.gauge->SetLocalScale({0, 0, 1});
      rig.needle = Drawn(e, "needle", {-6, -1, 0}, square);
      rig.needleTip = Placement(e, "needle_tip", {-6, -0.3f, 0});
      auto* bulbButton = Button(e, rig.slots[8], rig.slots[8], "Button_Down", "Button_Up");
      e.SetComponentEnabled(bulbButton, false);
      auto* bp = e.AttachComponent<BloodPressure>(rig.slots[8]);
      bp->coming_out_obj = rig.gauge;
      bp->needle = rig.needle;
      e.SetComponentEnabled(bp, false);

      auto* inj = e.AttachComponent<Injection_Animation>(rig.slots[9]);
      inj->other_Obj = rig.slots[9];
      e.SetComponentEnabled(inj, false);
      e.AttachComponent<mg::FrameAnimator>(rig.slots[9]);

      AttachController<C>(e, rig.controllerObject, rig.slots, rig.edges);
    };
    std::vector<mg::SceneSource> list;
    for (int i = 0; i <= position; ++i) list.push_back({"s" + std::to_string(i), build});
    engine.SetSceneList(std::move(list));
    EXPECT_TRUE(engine.LoadScene(position));
    return Controller<C>();
  }

  template <class C>
  C* Controller() const {
    return rig.controllerObject->FindComponent<C>();
  }
  static bool Live(const mg::Component* c) { return c && c->Enabled() && !c->IsRemovalPending(); }
  bool ButtonLive(int slot) const { return Live(rig.slots[slot]->FindComponent<SpriteButton>()); }
  // Runs until the four buttons have landed (5 s after the first frame).
  void UntilLanded() { Until(5.2); }
  // Sends the button message of task N as its button would.
  void PressTask(int task) { engine.SendByName(rig.controllerObject, "Button" + std::to_string(task)); }
  // Drags tool N from where it stands into its zone.
  void DropTool(int task) {
    mg::SceneObject* tool = rig.slots[task + 5];
    PressAt(tool->WorldPosition().XY());
    Frame();
    MoveTo(ZoneAt(task).XY());
    Frame();
    Release();
    Frame();
  }
};

}  // namespace doctortest
