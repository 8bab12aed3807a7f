/*
 * Holds the state of drawings, animations, sounds and particles, and works out what they show from
 * it on demand. Drawings give a local extent, which Drawable::WorldBounds carries into world space
 * through the object's placement; Polyline replaces that step. Animators, sounds and emitters
 * store a start time and compare it with the engine's game time when asked, so no countdown has to
 * be kept. Sounds and emitters also record their starts and stops with the engine, and sounds pass
 * them on to the mixer.
 */
#include "platform/media.h"

#include <algorithm>
#include <cmath>

#include "platform/audio_mixer.h"
#include "platform/engine.h"

namespace mg {

// ---- Drawable ----

void Drawable::Describe(ClassBuilder<Drawable>& c) { c.Field("drawOrder", &Drawable::drawOrder); }

// An empty extent makes the world bounds a single point at the object's position, which is what a
// drawing without its own override gets.
void Drawable::LocalExtent(Vec2& min, Vec2& max) const { min = max = {0, 0}; }

// All four corners are transformed because a turned rectangle needs a larger upright box: a 2 by 1
// extent turned 45 degrees gives about 2.12 by 2.12. Without an object the result is empty bounds
// at the origin.
Bounds Drawable::WorldBounds() const {
  Vec2 lo, hi;
  LocalExtent(lo, hi);
  const SceneObject* o = Object();
  if (!o) return {};
  Vec3 corners[4] = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}};
  Bounds b;
  for (int i = 0; i < 4; ++i) {
    Vec3 w = o->TransformPoint(corners[i]);
    // The first corner seeds both ends; starting from the default zeros would pull the world
    // origin into the box.
    if (i == 0) {
      b.min = b.max = w;
    } else {
      b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y), std::min(b.min.z, w.z)};
      b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y), std::max(b.max.z, w.z)};
    }
  }
  return b;
}

namespace {
// The pivot is a fraction of the size, measured from the lower corner: size (2, 1) with pivot
// (0.5, 0) gives (-1, 0) to (1, 1).
void SpriteExtent(const Sprite* s, Vec2& min, Vec2& max) {
  if (!s) {
    min = max = {0, 0};
    return;
  }
  min = {-s->pivot.x * s->size.x, -s->pivot.y * s->size.y};
  max = {min.x + s->size.x, min.y + s->size.y};
}
// White is the neutral factor, so a detached component keeps its own colour.
Color TintOf(const Component* c) { return c->Object() ? c->Object()->Tint() : Color{}; }
}  // namespace

// ---- SpriteImage ----

void SpriteImage::Describe(ClassBuilder<SpriteImage>& c) {
  c.Field("sprite", &SpriteImage::sprite).Field("color", &SpriteImage::color).Field("shown", &SpriteImage::shown);
}

Color SpriteImage::DrawnColor() const { return color * TintOf(this); }

void SpriteImage::LocalExtent(Vec2& min, Vec2& max) const { SpriteExtent(sprite, min, max); }

// ---- AtlasSprite ----

void AtlasSprite::Describe(ClassBuilder<AtlasSprite>& c) {
  c.Field("spriteSet", &AtlasSprite::spriteSet)
      .Field("spriteId", &AtlasSprite::spriteId)
      .Field("color", &AtlasSprite::color);
}

int AtlasSprite::SpriteIdByName(const std::string& name) const {
  return spriteSet ? spriteSet->SpriteIdByName(name) : -1;
}

const Sprite* AtlasSprite::CurrentSprite() const {
  return spriteSet ? spriteSet->SpriteById(spriteId) : nullptr;
}

Color AtlasSprite::DrawnColor() const { return color * TintOf(this); }

void AtlasSprite::LocalExtent(Vec2& min, Vec2& max) const { SpriteExtent(CurrentSprite(), min, max); }

// ---- FrameAnimator ----

void FrameAnimator::Describe(ClassBuilder<FrameAnimator>& c) {
  c.Field("clips", &FrameAnimator::clips).Field("clipIndex", &FrameAnimator::clipIndex);
}

void FrameAnimator::Play() {
  playing_ = true;
  // GetEngine throws on a detached component, so the start time is 0 there.
  startedAt_ = Object() ? GetEngine().GameTime() : 0;
}

// The index is not checked here. One outside the list counts as playing until Stop, while
// ShownSpriteId returns -1 for it.
void FrameAnimator::Play(int index) {
  clipIndex = index;
  Play();
}

void FrameAnimator::Stop() { playing_ = false; }

bool FrameAnimator::IsPlaying() const {
  if (!playing_) return false;
  if (clipIndex < 0 || static_cast<size_t>(clipIndex) >= clips.size() || !clips[static_cast<size_t>(clipIndex)])
    return true;  // no clip data: plays until stopped
  const FrameClip* clip = clips[static_cast<size_t>(clipIndex)];
  if (clip->loop) return true;
  // Running out does not clear playing_, which is how ShownSpriteId can go on holding the last
  // frame.
  return GetEngine().GameTime() < startedAt_ + clip->Length();
}

int FrameAnimator::ShownSpriteId() const {
  if (!playing_ || clipIndex < 0 || static_cast<size_t>(clipIndex) >= clips.size()) return -1;
  const FrameClip* clip = clips[static_cast<size_t>(clipIndex)];
  // Written as a negated test so that a NaN rate is turned away along with zero and negative ones.
  if (!clip || clip->frames.empty() || !(clip->fps > 0)) return -1;
  const double elapsed = std::max(0.0, GetEngine().GameTime() - startedAt_);
  // A hair of slack so a frame boundary that lands on a frame's end counts as reached.
  const double frame = std::floor(elapsed * clip->fps + 1e-6);
  const auto n = static_cast<double>(clip->frames.size());
  // With 4 frames at 10 fps, 0.65 s is frame 6: a looping clip shows index 2, any other stays on
  // index 3.
  const double index = clip->loop ? std::fmod(frame, n) : std::min(frame, n - 1);
  return clip->frames[static_cast<size_t>(index)];
}

// ---- BitmapText ----

void BitmapText::Describe(ClassBuilder<BitmapText>& c) {
  c.Field("text", &BitmapText::text)
      .Field("color", &BitmapText::color)
      .Field("charWidth", &BitmapText::charWidth)
      .Field("lineHeight", &BitmapText::lineHeight);
}

// The text is measured as one centred line, one charWidth per byte: "HELLO" at width 0.5 spans
// -1.25 to 1.25.
void BitmapText::LocalExtent(Vec2& min, Vec2& max) const {
  float w = charWidth * static_cast<float>(text.size());
  min = {-w / 2, -lineHeight / 2};
  max = {w / 2, lineHeight / 2};
}

// ---- SoundPlayer ----

void SoundPlayer::Describe(ClassBuilder<SoundPlayer>& c) {
  c.Field("clip", &SoundPlayer::clip)
      .Field("loop", &SoundPlayer::loop)
      .Field("PlayOnStart", &SoundPlayer::PlayOnStart)
      .Field("volume", &SoundPlayer::volume);
}

namespace {
std::string ClipName(const SoundClip* c) { return c ? c->path : std::string("(none)"); }
}  // namespace

void SoundPlayer::OnAttach() {}

void SoundPlayer::StartOnFirstFrame() {
  if (startChecked_) return;
  // Set even when nothing starts, so a clip assigned after the first frame does not start by
  // itself.
  startChecked_ = true;
  if (PlayOnStart && clip) Play();
}

// One-shots keep sounding. The loop test must match the one in MainPlaying, or IsPlaying would
// disagree with what the mixer was told. With no clip and no loop the length is 0, so it counts as
// finished at once.
void SoundPlayer::Play() {
  playing_ = true;
  startedAt_ = GetEngine().GameTime();
  GetEngine().Record("sound", Object(), "play " + ClipName(clip));
  GetEngine().Audio().Play(this, &volume, clip, loop || (clip && clip->loop), startedAt_);
}

// The stop lines come before the state is cleared, because MainPlaying and the loop read that
// state. Clips that have already played out get no line.
void SoundPlayer::Stop() {
  const double now = GetEngine().GameTime();
  if (MainPlaying()) GetEngine().Record("sound", Object(), "stop " + ClipName(clip));
  for (const OneShot& s : oneShots_)
    if (now < s.until) GetEngine().Record("sound", Object(), "stop " + ClipName(s.clip));
  playing_ = false;
  oneShots_.clear();
  GetEngine().Audio().Stop(this, now);
}

void SoundPlayer::PlayOnce(const SoundClip* oneShot) {
  if (!oneShot) return;
  const double now = GetEngine().GameTime();
  // Played-out entries are dropped here so the list does not grow with each call. The end is
  // exclusive: a 0.5 s clip started at 10 no longer counts at 10.5.
  std::erase_if(oneShots_, [now](const OneShot& s) { return now >= s.until; });
  oneShots_.push_back({oneShot, now + oneShot->length});
  GetEngine().Record("sound", Object(), "once " + ClipName(oneShot));
  GetEngine().Audio().PlayOnce(this, &volume, oneShot, now);
}

bool SoundPlayer::MainPlaying() const {
  if (!playing_) return false;
  if (loop || (clip && clip->loop)) return true;
  float length = clip ? clip->length : 0;
  return GetEngine().GameTime() < startedAt_ + length;
}

bool SoundPlayer::IsPlaying() const {
  if (MainPlaying()) return true;
  const double now = GetEngine().GameTime();
  for (const OneShot& s : oneShots_)
    if (now < s.until) return true;
  return false;
}

// ---- ParticleEmitter ----

void ParticleEmitter::Describe(ClassBuilder<ParticleEmitter>& c) {
  c.Field("duration", &ParticleEmitter::duration)
      .Field("loop", &ParticleEmitter::loop)
      .Field("playWhenCreated", &ParticleEmitter::playWhenCreated)
      .Field("removeObjectWhenFinished", &ParticleEmitter::removeObjectWhenFinished);
}

void ParticleEmitter::OnAttach() { GetEngine().RegisterEmitter(this, true); }
void ParticleEmitter::OnDetach() { GetEngine().RegisterEmitter(this, false); }

// Playing again restarts the duration without a "stop" line, and arms the removal in Update again.
void ParticleEmitter::Play() {
  playing_ = true;
  everPlayed_ = true;
  startedAt_ = GetEngine().GameTime();
  GetEngine().Record("emitter", Object(), "play");
}

void ParticleEmitter::Stop() {
  if (playing_) GetEngine().Record("emitter", Object(), "stop");
  playing_ = false;
}

bool ParticleEmitter::IsPlaying() const {
  if (!playing_) return false;
  return loop || GetEngine().GameTime() < startedAt_ + duration;
}

// playing_ still being set after the duration has passed marks the moment of finishing, so
// clearing it makes "finished" appear once per run.
void ParticleEmitter::Update() {
  if (playing_ && !IsPlaying()) {
    playing_ = false;
    GetEngine().Record("emitter", Object(), "finished");
  }
  // everPlayed_ protects an emitter that has yet to play, and clearing it first keeps the removal
  // from being asked for again. An emitter ended by Stop passes this test too.
  if (everPlayed_ && !playing_ && removeObjectWhenFinished) {
    everPlayed_ = false;
    GetEngine().DestroyObject(Object());
  }
}

// ---- Polyline ----

void Polyline::Describe(ClassBuilder<Polyline>& c) {
  c.Field("points", &Polyline::points).Field("width", &Polyline::width).Field("color", &Polyline::color);
}

void Polyline::SetPoint(int index, Vec3 p) { At(points, index) = p; }

// Points are taken as world coordinates, so the object's placement is not applied, and the line's
// width does not widen the box.
Bounds Polyline::WorldBounds() const {
  if (points.empty()) return {};
  Bounds b{points[0], points[0]};
  for (auto& p : points) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
  }
  return b;
}

}  // namespace mg
