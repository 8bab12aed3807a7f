// The flour, milk and butter scene's classes.
#pragma once

namespace cooking {

void RegisterMixerClasses();

}  // namespace cooking
