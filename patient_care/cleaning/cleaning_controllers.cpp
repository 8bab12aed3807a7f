#include "patient_care/cleaning/cleaning_controllers.h"

#include <algorithm>
#include <string>

#include "frame/one_shots.h"
#include "frame/sprite_button.h"
#include "patient_care/washing/zone_drags.h"
#include "platform/media.h"

namespace patient_care {

using frame::SpriteButton;
using frame::Up;

// ---- CleaningController ----

void CleaningController::Describe(mg::ClassBuilder<CleaningController>& c) {
  c.Method("AdsShow", &CleaningController::AdsShow)
      .Method("Button1", &CleaningController::Button1)
      .Method("Button2", &CleaningController::Button2)
      .Method("Button3", &CleaningController::Button3)
      .Method("Button4", &CleaningController::Button4)
      .Method("Button5", &CleaningController::Button5)
      .Method("T1_Coming", &CleaningController::T1_Coming)
      .Method("T2_Coming", &CleaningController::T2_Coming)
      .Method("T3_Coming", &CleaningController::T3_Coming)
      .Method("T4_Coming", &CleaningController::T4_Coming)
      .Method("T5_Coming", &CleaningController::T5_Coming)
      .Method("Tool1", &CleaningController::Tool1)
      .Method("Tool2", &CleaningController::Tool2)
      .Method("Tool3", &CleaningController::Tool3)
      .Method("Tool4", &CleaningController::Tool4)
      .Method("Tool5", &CleaningController::Tool5)
      .Method("Tool11", &CleaningController::Tool11)
      .Method("Tool22", &CleaningController::Tool22)
      .Method("Tool33", &CleaningController::Tool33)
      .Method("Tool44", &CleaningController::Tool44);
}

// Button3 in Five_Scene gives button slot 4, tool slot 9 and "T3_Coming"; the name built here must
// be registered in Describe.
void CleaningController::Press(int task) {
  HandOutFrom(ButtonSlotOf(task), task + 6, "T" + std::to_string(task) + "_Coming", true);
}

// The Drag is looked up afresh on each pass, so one that has replaced the first is switched on
// too. With no Drag at the first arrival, the companion is never moved.
void CleaningController::T1_Coming() {
  if (LogsToolOneArrival()) LogLine("testyses");
  Drag* drag = Slot(7)->FindComponent<Drag>();
  if (!drag) return;  // the repetition ends here
  mg::SetComponentEnabled(drag, true);
  MoveTo(Slot(kToolOneCompanion), Home(kToolOneCompanion), 2, 1, mg::Easing::EaseOutBounce, "T1_Coming");
}

void CleaningController::ArmTool(int task) { EnableOnSlot<Drag>(task + 6); }

void CleaningController::SendToolAway(int task) { FlyAway(task + 6); }

void CleaningController::Tool1() {
  SendToolAway(1);
  CallLater("Tool11", 2);
}

void CleaningController::Tool11() {
  EnableOn<Up>("dustbin");
  OfferButton(3);
}

void CleaningController::Tool2() {
  SendToolAway(2);
  CallLater("Tool22", 1);
}

void CleaningController::Tool3() {
  SendToolAway(3);
  CallLater("Tool33", 1);
}

void CleaningController::Tool33() { OfferButton(5); }

void CleaningController::Tool4() {
  LogLine("test");
  SendToolAway(4);
  CallLater("Tool44", 1);
}

void CleaningController::Tool44() { OfferButton(6); }

void CleaningController::Tool5() {
  LogLine("test");
  SendToolAway(5);
  CallLater("Complete_Scene", 2);
}

// ---- Five_Scene ----

int Five_Scene::ButtonCount() const {
  mg::SceneObject* top = mg::Require(mg::At(LeftRighUpDown, 2), "LeftRighUpDown[2]");
  const int sprites = static_cast<int>(top->FindComponentsInTree<mg::SpriteImage>().size());
  // The size becomes an int before 2 is taken off, so 0 or 1 slots give a negative number that is
  // raised to 0 instead of wrapping. Five sprites with 4 slots give 2.
  return std::min(sprites, std::max(0, static_cast<int>(Arrays.size()) - 2));
}

void Five_Scene::AfterLanding() {
  // imgNumber starts at 2 and is raised before this call, so five buttons match at the third
  // landing (3, 4, 5).
  if (imgNumber == ButtonCount() && Slot(2)->FindComponent<SpriteButton>()) OfferButton(2);
}

// ---- Eight_Scirpt ----

int Eight_Scirpt::ButtonSlotOf(int task) const {
  // Indexed by task - 1, so task must be 1 to 5: task 5 reads entry 4 and gets slot 3.
  static constexpr int kSlots[] = {2, 2, 4, 5, 3};  // Button1 to Button5
  return kSlots[task - 1];
}

void Eight_Scirpt::AfterLanding() {
  if (imgNumber == 3) OfferButton(2);
}

}  // namespace patient_care
