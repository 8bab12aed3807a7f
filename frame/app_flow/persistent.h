// Objects that outlive scene switches: one survivor per class, later copies removed at load.
#pragma once

#include "platform/ref.h"
#include "platform/script.h"

namespace frame {

// Keeps its object across scene loads; a copy that a later scene brings is removed before it
// ever runs a first frame (so a duplicate music player never starts).
//
// Within a scene load the rule is applied once every OnCreated of the load has run: a kept
// object that the load removes (a DestroyOnLoad) counts as none, and the loading scene's first
// copy becomes the survivor, whatever order the hooks ran in. Outside a load it applies at once.
class DonotDestroyOnLoad : public mg::ObjectScript {
  MG_CLASS(DonotDestroyOnLoad, mg::ObjectScript)
 public:
  void OnCreated() override;
  static DonotDestroyOnLoad* Instance();
};

// The same rule for the background-music object (the music sits on the object; this class does
// not touch it).
class BgSoundController : public mg::ObjectScript {
  MG_CLASS(BgSoundController, mg::ObjectScript)
 public:
  void OnCreated() override;
  static BgSoundController* Instance();
};

// Removes the first active object tagged "DOnLoad" when its own object is created.
class DestroyOnLoad : public mg::ObjectScript {
  MG_CLASS(DestroyOnLoad, mg::ObjectScript)
 public:
  void OnCreated() override;
};

}  // namespace frame
