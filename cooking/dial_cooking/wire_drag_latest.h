// A loose wire end of the wire panel ("WireRepairDialog"). The end itself never moves: a press
// starts a wire (a two-point Polyline) at the end, every drag frame draws it to the pointer with
// a spark there, and a release inside the end's socket zone Rects[1] joins it: bursts at the
// socket and at "wiresBase", deactive_list off then active_list on, a shake of the panel and,
// with target_object set, one more join in the shared count GameManager.drag_couting. The join
// that brings the count to drag_couting_limit sends the panel off (its Up), sends function_Name
// to target_object and shows the stove's flames.
//
// The spark is only lit (scale 1, line from depth 0) when the press finds the end strictly
// inside its pick zone Rects[0] with the drop gate open; otherwise the wire starts at depth
// -15000, behind the camera. Every end resets the shared count at its first frame.
#pragma once

#include <string>
#include <vector>

#include "frame/templates/drag_core.h"
#include "platform/assets.h"
#include "platform/media.h"

namespace cooking {

class Wire_Drag_Latest : public frame::DragTool {
  MG_CLASS(Wire_Drag_Latest, frame::DragTool)
 public:
  static inline mg::Vec2 setPosOnUP;  // one press position for every wire end
  mg::Vec2& PressPosition() override { return setPosOnUP; }

  mg::Ref<mg::SceneObject> toolPick_Particles;  // burst at the end on a press
  mg::Ref<mg::SceneObject> fixed_Particles;     // burst at the socket on a join
  mg::Ref<mg::SceneObject> Particles4;          // burst at "wiresBase" on a join
  mg::Ref<mg::SceneObject> fixed_position;      // not read
  const mg::SoundClip* tool_voice_sound = nullptr;  // once, at the first frame
  const mg::SoundClip* tool_fix_sound = nullptr;    // not read
  mg::Ref<mg::SoundPlayer> tool_working_sound;      // while held
  mg::Ref<mg::SceneObject> Where_To_Tool_Work;      // active while held
  mg::Ref<mg::ParticleEmitter> shower_particles;
  mg::Ref<mg::ParticleEmitter> mobility_particles;
  mg::Ref<mg::SceneObject> sprite_change;  // its sprite changes at the press and the release
  std::string folder_name;
  std::string onPressSprite;
  std::string onReleaseSprite;
  mg::Ref<mg::SceneObject> target_object;        // unset: joins are not counted
  mg::Ref<mg::SceneObject> fixed_object_parent;  // not read
  std::string function_Name;                     // sent at the join that reaches the limit
  int drag_counting = 0;                         // the shared count at the first frame; not read
  int drag_couting_limit = 1000;
  mg::Ref<mg::SceneObject> spriteAnimation;  // the spark (with a FrameAnimator); required
  std::vector<mg::Ref<mg::SceneObject>> deactive_list;  // off at a join, in order
  std::vector<mg::Ref<mg::SceneObject>> active_list;    // then on, in order
  mg::Ref<mg::Polyline> line;                           // the wire; required

  void OnPressDrag() override;

  // Stops what the press started and hides the arrow.
  void Functionality_Off();

  static void Describe(mg::ClassBuilder<Wire_Drag_Latest>& c);

 protected:
  void Arm() override;
  void PressEffects() override;
  void ReleaseEffects() override;

 private:
  mg::Vec3 Grip() const { return PointerWorld() + offset; }
  mg::SceneObject* Spark() const;
  mg::Polyline* Wire() const;
  void ShowSprite(const std::string& name);
  void Join();
  void EndPanel();
};

}  // namespace cooking
