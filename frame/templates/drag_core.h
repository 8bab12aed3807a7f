// The drag core every drag tool of the game stands on: press, follow the pointer, the strict
// zone test on Rects[0] with the drop gate, the snap and self-removal, the hint arrow, the three
// events and the per-class press position.
//
// A tool class picks its steps by overriding the Arm / PressEffects / OnInsideZone /
// ReleaseEffects / DropAction hooks, and brings its own static press position through
// PressPosition(). Classes that move differently (a panel that never follows the pointer)
// override the pointer hooks themselves and reuse the helpers.
//
// A tool answers the pointer before its step (the hooks reach a disabled script), but not while
// a move tween carries it (its arrival or its fly-away, a delay still to run included): such a
// press is not taken, and neither are its drag frames and its release. The pointer hooks make
// that test once for every class; a class that handles the pointer its own way overrides
// Press, DragFrame and Release, which run only for a press that was taken.
#pragma once

#include <vector>

#include "frame/event.h"
#include "platform/media.h"
#include "platform/script.h"

namespace frame {

class DragTool : public mg::ObjectScript {
  MG_CLASS(DragTool, mg::ObjectScript)
 public:
  Event<> ActionDownEvent;
  Event<> ActionMoveEvent;
  Event<> ActionUpEvent;

  std::vector<mg::Ref<mg::SceneObject>> Indication;          // not read
  std::vector<mg::Ref<mg::SceneObject>> IndicationPosition;  // not read
  std::vector<mg::Ref<mg::SceneObject>> Rects;               // [0] is the drop zone
  mg::Ref<mg::SceneObject> Particles;                        // burst at the tool on a press
  mg::Ref<mg::SceneObject> Arrow;
  mg::Ref<mg::SceneObject> arrowSelf_position;
  mg::Ref<mg::SceneObject> arrowNext_position;

  void OnFirstFrame() override { Arm(); }
  // The refusal of a tool in flight, then Press / DragFrame / Release.
  void OnPressBegin() override;
  void OnPressDrag() override;
  void OnPressEnd() override;

  // Moves the hint arrow to (pX, pY, 0) and restarts its bob; nothing without an Arrow.
  void downArrow(float pX, float pY);

  // The press position of the tool's class (one static per class).
  virtual mg::Vec2& PressPosition() = 0;
  mg::Vec3 Offset() const { return offset; }
  // Whether a move tween carries the tool now (running, paused or waiting out its delay).
  bool InFlight() const;

 protected:
  // A taken press, each of its drag frames and its release. By default: the grip and press
  // position, PressEffects, ActionDownEvent; follow the pointer, DropTest, ActionMoveEvent;
  // the cursor, back to the press position, ReleaseEffects, ActionUpEvent.
  virtual void Press();
  virtual void DragFrame();
  virtual void Release();

  // Steps a class chooses.
  virtual void Arm() {}
  virtual void PressEffects() {}
  // A drag frame with the tool strictly inside the zone and the gate open (when read).
  virtual void OnInsideZone() {}
  // The drop test of every drag frame, at the tool's new position: the zone test on Rects[0],
  // then OnInsideZone. A tool that finds its zones another way replaces it.
  virtual void DropTest(mg::Vec3 n);
  virtual void ReleaseEffects() {}
  // Whether the zone test reads the drop gate of GameManager.
  virtual bool ReadsDropGate() const { return true; }

  // Helpers.
  // The press now held was not taken (the tool was in flight): its drag frames are not either.
  bool PressRefused() const { return pressRefused_; }
  mg::Vec3 PointerWorld() const;
  void RecordPress();        // offset and press position
  mg::Vec3 FollowPointer();  // tool to the pointer plus offset; returns it
  // The strict test of a position (x, y) against Rects[0]'s bounds, gate included.
  bool InsideDropZone(mg::Vec3 n) const { return InsideZone(0, n); }
  // The same against Rects[slot] (required: a missing slot is a script error).
  bool InsideZone(size_t slot, mg::Vec3 n) const;
  void ReturnToPressPosition();  // (press x, press y, 0)
  // Takes the pose's world position, local rotation and local scale and removes this tool's
  // component (after the frame: the drag handler runs to its end, no release follows).
  void SnapAndRemove(mg::SceneObject* pose);
  // What the class does once it has dropped (calls its controller's step).
  virtual void DropAction() {}
  void Burst();  // Particles at the tool, template draw order
  void ArrowTo(const mg::Ref<mg::SceneObject>& place);  // downArrow to a set placement
  void HideArrow();                                     // Arrow colour (1, 1, 1, 0)
  static void Play(const mg::Ref<mg::SoundPlayer>& s);
  static void Stop(const mg::Ref<mg::SoundPlayer>& s);
  static void Play(const mg::Ref<mg::ParticleEmitter>& e);
  static void Stop(const mg::Ref<mg::ParticleEmitter>& e);

  mg::Vec3 screenPoint;  // only its z is read: the depth of the pointer conversion
  mg::Vec3 offset;

 private:
  bool pressRefused_ = false;  // the pointer went down on the tool in flight, and is still down
};

}  // namespace frame
