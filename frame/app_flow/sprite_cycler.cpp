/*
 * Runs two button-driven scripts that change what is on screen. Sprite_Change_Best settles its
 * target, button message and number range on creation, so that the optional call on the first
 * frame already finds them; each later call loads by number, bursts and steps a counter.
 * SetActiveAndDeAective fills its hide list and wires its button on the first frame, and each
 * press hides, then shows, then bursts. The press strings given to the buttons name methods
 * registered in Describe, so the two must be renamed together.
 */
#include "frame/app_flow/sprite_cycler.h"

#include "frame/app_flow/own_button.h"
#include "frame/templates/clones.h"
#include "frame/sprite_button.h"
#include "platform/media.h"

namespace frame {

// ---- Sprite_Change_Best ----

void Sprite_Change_Best::Describe(mg::ClassBuilder<Sprite_Change_Best>& c) {
  c.Field("parent", &Sprite_Change_Best::parent)
      .Field("sprite_change", &Sprite_Change_Best::sprite_change)
      .Field("folder_name", &Sprite_Change_Best::folder_name)
      .Field("floder_name1", &Sprite_Change_Best::floder_name1)
      .Field("limit_sprite", &Sprite_Change_Best::limit_sprite)
      .Field("start_sprite_value", &Sprite_Change_Best::start_sprite_value)
      .Field("Particles1", &Sprite_Change_Best::Particles1)
      .Field("call_start1_not2", &Sprite_Change_Best::call_start1_not2)
      .Method("Sprite_Change", &Sprite_Change_Best::Sprite_Change);
}

void Sprite_Change_Best::OnCreated() {
  if (!sprite_change) sprite_change = Self();
  if (auto* button = Self()->FindComponent<SpriteButton>()) {
    button->targetObject = Self();
    button->ActionDown = "Sprite_Change";
  }
  // The object's 1-based place among the children replaces both limits and leaves a range of one
  // number: the third child gets start 3 and limit 4, so each call shows sprite 3. An object that
  // is not a direct child keeps its configured range.
  if (mg::SceneObject* p = parent.Get()) {
    int i = 1;
    for (auto& child : p->Children()) {
      if (child.get() == Self()) {
        start_sprite_value = i;
        limit_sprite = i + 1;
      }
      ++i;
    }
  }
  // Must follow the scan above, which may have moved the start.
  sprite_name = start_sprite_value;
}

void Sprite_Change_Best::OnFirstFrame() {
  if (call_start1_not2 == 1)
    Sprite_Change();
  else
    LogLine("not call on start");
}

void Sprite_Change_Best::Sprite_Change() {
  mg::SceneObject* target = mg::Require(sprite_change, "sprite_change");
  const mg::Engine& engine = GetEngine();
  std::string number = std::to_string(sprite_name);
  auto* image = mg::Require(target->FindComponent<mg::SpriteImage>(), "SpriteImage of sprite_change");
  image->shown = true;
  image->SetSprite(mg::LoadAsset(engine, folder_name + "/" + number));
  LogLine("ddd" + number);
  // Children take the same number from the second folder, so both folders need matching names.
  for (auto& child : target->Children()) {
    auto* childImage = mg::Require(child->FindComponent<mg::SpriteImage>(), "SpriteImage of a child");
    childImage->SetSprite(mg::LoadAsset(engine, floder_name1 + "/" + number));
  }
  Burst(Particles1, target, BurstOrder::Template);
  // Stepping after the load makes the counter hold the next number to show. With the defaults 1
  // and 6 the calls show 1, 2, 3, 4, 5 and then 1 again.
  sprite_name += 1;
  if (sprite_name >= limit_sprite) sprite_name = start_sprite_value;
}

// ---- SetActiveAndDeAective ----

void SetActiveAndDeAective::Describe(mg::ClassBuilder<SetActiveAndDeAective>& c) {
  c.Field("deactive_list", &SetActiveAndDeAective::deactive_list)
      .Field("active_list", &SetActiveAndDeAective::active_list)
      .Field("auto_array_fill", &SetActiveAndDeAective::auto_array_fill)
      .Field("Particles", &SetActiveAndDeAective::Particles)
      .Method("Active_Deactive", &SetActiveAndDeAective::Active_Deactive);
}

void SetActiveAndDeAective::OnFirstFrame() {
  // A snapshot: hand-set entries are dropped, and children added later are not in the list.
  if (mg::SceneObject* fill = auto_array_fill.Get()) {
    deactive_list.clear();
    for (auto& child : fill->Children()) deactive_list.emplace_back(child.get());
  }
  if (auto* button = Self()->FindComponent<SpriteButton>()) {
    // A button that is already there keeps its other settings, such as its camera.
    button->targetObject = Self();
    button->ActionDown = "Active_Deactive";
  } else {
    WireOwnButton(Self(), "Active_Deactive");
  }
}

void SetActiveAndDeAective::Active_Deactive() {
  // Copies: hiding an object may run scripts that change the lists.
  auto hide = deactive_list;
  auto show = active_list;
  // Hiding goes first, so an object in both lists ends up shown. References whose object is gone
  // are skipped.
  for (auto& o : hide)
    if (mg::SceneObject* obj = o.Get()) mg::SetObjectActive(obj, false);
  for (auto& o : show)
    if (mg::SceneObject* obj = o.Get()) mg::SetObjectActive(obj, true);
  Burst(Particles, Self(), BurstOrder::Template);
}

}  // namespace frame
