// The sound of a step-framework item: its clips play once on the object's own first SoundPlayer,
// which a later step may stop (ending every clip playing on it).
#pragma once

#include "platform/assets.h"
#include "platform/media.h"
#include "platform/object.h"

namespace cooking {

// The object's first SoundPlayer, attached with PlayOnStart off when it has none.
mg::SoundPlayer* ItemPlayer(mg::SceneObject* obj);
// Plays the clip once on that player; nothing for an unset clip.
void PlayOnceOn(mg::SceneObject* obj, const mg::SoundClip* clip);
// Stops the object's first SoundPlayer, when it has one.
void StopItemSound(mg::SceneObject* obj);

}  // namespace cooking
