// Drawing, sound and particle components. Headless: they keep the state a renderer or mixer
// would read, and report what they start and stop to the event trace.
#pragma once

#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"

namespace mg {

// Anything drawn: has a draw order and world bounds.
class Drawable : public Component {
  MG_CLASS(Drawable, Component)
 public:
  int drawOrder = 0;
  int DrawOrder() const { return drawOrder; }
  void SetDrawOrder(int order) { drawOrder = order; }
  // Axis-aligned bounds of the drawing in world space.
  virtual Bounds WorldBounds() const;
  // Extent in local units around the object's origin (min, max).
  virtual void LocalExtent(Vec2& min, Vec2& max) const;
  static void Describe(ClassBuilder<Drawable>& c);
};

class SpriteImage : public Drawable {
  MG_CLASS(SpriteImage, Drawable)
 public:
  const Sprite* sprite = nullptr;
  Color color{1, 1, 1, 1};
  bool shown = true;

  void SetSprite(const Sprite* s) { sprite = s; }
  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  // Colour times the object's tint.
  Color DrawnColor() const;
  void LocalExtent(Vec2& min, Vec2& max) const override;
  static void Describe(ClassBuilder<SpriteImage>& c);
};

// Sprite toolkit: a sprite chosen from a sprite set by id; keeps a colour of its own.
class AtlasSprite : public Drawable {
  MG_CLASS(AtlasSprite, Drawable)
 public:
  const SpriteSet* spriteSet = nullptr;
  int spriteId = 0;
  Color color{1, 1, 1, 1};

  void ChooseSprite(int id) { spriteId = id; }
  int SpriteIdByName(const std::string& name) const;
  const Sprite* CurrentSprite() const;
  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  Color DrawnColor() const;
  void LocalExtent(Vec2& min, Vec2& max) const override;
  static void Describe(ClassBuilder<AtlasSprite>& c);
};

// Sprite toolkit: plays frame clips on the object's AtlasSprite.
class FrameAnimator : public Component {
  MG_CLASS(FrameAnimator, Component)
 public:
  std::vector<const FrameClip*> clips;
  int clipIndex = 0;

  void Play();  // the current clip from its start
  void Play(int index);
  void Stop();
  bool IsPlaying() const;
  // The sprite id (of the object's AtlasSprite set) the animation shows now: the current frame
  // while it plays, the last frame once a clip that does not loop has run out; -1 when it shows
  // nothing of its own (never played, stopped, no clip or frames).
  int ShownSpriteId() const;
  static void Describe(ClassBuilder<FrameAnimator>& c);

 private:
  bool playing_ = false;
  double startedAt_ = 0;
};

// Sprite toolkit: a text drawn with a bitmap font.
class BitmapText : public Drawable {
  MG_CLASS(BitmapText, Drawable)
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float charWidth = 0.5f;
  float lineHeight = 0.8f;
  void SetText(std::string t) { text = std::move(t); }
  void LocalExtent(Vec2& min, Vec2& max) const override;
  static void Describe(ClassBuilder<BitmapText>& c);
};

class SoundPlayer : public Component {
  MG_CLASS(SoundPlayer, Component)
 public:
  const SoundClip* clip = nullptr;
  bool loop = false;
  bool PlayOnStart = true;  // starts on its first frame
  float volume = 1;

  // Starts the main clip (replacing the one that was playing).
  void Play();
  // Ends every clip playing on it, the main one and the one-shots, each with a "stop" line.
  void Stop();
  // Plays a clip once beside the main one; it counts as playing for the clip's length.
  void PlayOnce(const SoundClip* oneShot);
  // The main clip (for its length, or for ever when it loops) or any one-shot still sounding.
  bool IsPlaying() const;
  static void Describe(ClassBuilder<SoundPlayer>& c);

 protected:
  void OnAttach() override;
  void HookFirstFrame() override { StartOnFirstFrame(); }

 private:
  friend class Engine;
  void StartOnFirstFrame();
  bool MainPlaying() const;
  struct OneShot {
    const SoundClip* clip;
    double until;  // game time it has played out
  };
  bool playing_ = false;
  double startedAt_ = 0;
  bool startChecked_ = false;
  std::vector<OneShot> oneShots_;  // started and maybe still sounding, in start order
};

// A particle effect: emits for its duration (or until stopped when it loops). Scene data can
// make it play when created and remove its object when it has finished, so cloned bursts play
// by themselves and never pile up.
class ParticleEmitter : public Drawable {
  MG_CLASS(ParticleEmitter, Drawable)
 public:
  float duration = 1;
  bool loop = false;
  bool playWhenCreated = false;
  bool removeObjectWhenFinished = false;

  void Play();
  void Stop();
  bool IsPlaying() const;
  double StartedAt() const { return startedAt_; }  // game time of the last Play
  static void Describe(ClassBuilder<ParticleEmitter>& c);

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void HookFirstFrame() override {
    if (playWhenCreated) Play();
  }

 private:
  friend class Engine;
  void Update();  // per frame, only while playing
  bool playing_ = false;
  bool everPlayed_ = false;
  double startedAt_ = 0;
};

// A line through points (the wire puzzle draws its wires with it).
class Polyline : public Drawable {
  MG_CLASS(Polyline, Drawable)
 public:
  std::vector<Vec3> points;
  float width = 0.1f;
  Color color{1, 1, 1, 1};
  void SetPointCount(int n) { points.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
  void SetPoint(int index, Vec3 p);
  Bounds WorldBounds() const override;
  static void Describe(ClassBuilder<Polyline>& c);
};

}  // namespace mg
