/*
 * Makes the class records of the platform's own components at one known point, so that a lookup by
 * name can find them before other code has used the types.
 */
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/media.h"
#include "platform/physics2d.h"
#include "platform/script.h"
#include "platform/shapes.h"

namespace mg {

// Calling it again adds nothing, since ClassInfoOf returns the record it already made.
void RegisterPlatformClasses() {
  ClassInfoOf<Component>();
  ClassInfoOf<ObjectScript>();
  ClassInfoOf<Drawable>();
  ClassInfoOf<SpriteImage>();
  ClassInfoOf<AtlasSprite>();
  ClassInfoOf<FrameAnimator>();
  ClassInfoOf<BitmapText>();
  ClassInfoOf<SoundPlayer>();
  ClassInfoOf<ParticleEmitter>();
  ClassInfoOf<Polyline>();
  ClassInfoOf<Shape2D>();
  ClassInfoOf<BoxShape2D>();
  ClassInfoOf<CircleShape2D>();
  ClassInfoOf<PolygonShape2D>();
  ClassInfoOf<Shape3D>();
  ClassInfoOf<BoxShape>();
  ClassInfoOf<SceneCamera>();
  ClassInfoOf<ToolkitCamera>();
  ClassInfoOf<Body2D>();
  ClassInfoOf<SpringLink2D>();
}

}  // namespace mg
