/*
 * Moves a hint arrow that may still be bobbing. Its tweens and old effects go before the new
 * position is set, because a tween left running would keep steering the arrow around its former
 * place.
 */
#include "frame/arrow.h"

#include "frame/effects.h"
#include "platform/media.h"
#include "platform/tween.h"

namespace frame {

void MoveHintArrow(mg::SceneObject* arrow, float x, float y) {
  if (!arrow) return;
  auto* image = arrow->FindComponent<mg::SpriteImage>();
  if (image) image->SetColor({1, 1, 1, 0});
  mg::StopTweens(arrow);
  // Every bob effect goes, also one attached earlier in this frame.
  std::vector<mg::Component*> old;
  for (const auto& c : arrow->Components()) {
    if (c->IsDestroyed() || c->IsRemovalPending()) continue;
    if (dynamic_cast<DownArrowEffect*>(c.get()) || dynamic_cast<LeftArrowEffect*>(c.get()))
      old.push_back(c.get());
  }
  // Destroyed only after the walk, so the component list does not change while it is being
  // iterated.
  for (mg::Component* c : old) mg::DestroyObject(c);
  arrow->SetWorldPosition({x, y, 0});
  mg::AttachComponent<DownArrowEffect>(arrow);
  if (image) image->SetColor({1, 1, 1, 1});
}

}  // namespace frame
