/*
 * Keeps an item's clips on one SoundPlayer, attached on first need.
 */
#include "cooking/step_framework/item_sound.h"

#include "platform/script.h"

namespace cooking {

mg::SoundPlayer* ItemPlayer(mg::SceneObject* obj) {
  if (auto* player = obj->FindComponent<mg::SoundPlayer>()) return player;
  auto* player = mg::AttachComponent<mg::SoundPlayer>(obj);
  // An attached player must stay silent until PlayOnce is called on it.
  player->PlayOnStart = false;
  return player;
}

void PlayOnceOn(mg::SceneObject* obj, const mg::SoundClip* clip) {
  if (clip) ItemPlayer(obj)->PlayOnce(clip);
}

void StopItemSound(mg::SceneObject* obj) {
  // Only looks for a player, so stopping never attaches one.
  if (auto* player = obj->FindComponent<mg::SoundPlayer>()) player->Stop();
}

}  // namespace cooking
