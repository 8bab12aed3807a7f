// The sprite cycler and the show/hide button.
#pragma once

#include <string>
#include <vector>

#include "platform/ref.h"
#include "platform/script.h"

namespace frame {

// Shows numbered sprites ("folder/3") on an object and its children, one number further at each
// call, wrapping within [start_sprite_value, limit_sprite).
class Sprite_Change_Best : public mg::ObjectScript {
  MG_CLASS(Sprite_Change_Best, mg::ObjectScript)
 public:
  mg::Ref<mg::SceneObject> parent;         // optional: fixes the range to the object's place in it
  mg::Ref<mg::SceneObject> sprite_change;  // unset: the own object
  std::string folder_name;
  std::string floder_name1;  // folder for the children of sprite_change
  int limit_sprite = 6;
  int start_sprite_value = 1;
  mg::Ref<mg::SceneObject> Particles1;
  int call_start1_not2 = 2;

  void OnCreated() override;
  void OnFirstFrame() override;
  void Sprite_Change();
  int NextNumber() const { return sprite_name; }

  static void Describe(mg::ClassBuilder<Sprite_Change_Best>& c);

 private:
  int sprite_name = 1;
};

// Turns its object into a button that hides one list of objects and shows another.
class SetActiveAndDeAective : public mg::ObjectScript {
  MG_CLASS(SetActiveAndDeAective, mg::ObjectScript)
 public:
  std::vector<mg::Ref<mg::SceneObject>> deactive_list;
  std::vector<mg::Ref<mg::SceneObject>> active_list;
  mg::Ref<mg::SceneObject> auto_array_fill;  // optional: its children replace deactive_list
  mg::Ref<mg::SceneObject> Particles;

  void OnFirstFrame() override;
  void Active_Deactive();

  static void Describe(mg::ClassBuilder<SetActiveAndDeAective>& c);
};

}  // namespace frame
