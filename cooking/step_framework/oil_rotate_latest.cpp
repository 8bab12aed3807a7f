#include "cooking/step_framework/oil_rotate_latest.h"

#include "cooking/step_framework/item_sound.h"
#include "frame/game_manager.h"
#include "frame/templates/clones.h"

namespace cooking {

namespace {

constexpr mg::Vec3 kShown{1, 1, 1};
constexpr mg::Vec3 kHidden{0, 0, 0};

}  // namespace

void Oil_Rotate_Latest::Describe(mg::ClassBuilder<Oil_Rotate_Latest>& c) {
  using T = Oil_Rotate_Latest;
  c.Field("things_scale", &T::things_scale)
      .Field("time_rotation", &T::time_rotation)
      .Field("Tween_time", &T::Tween_time)
      .Field("Tween_delay", &T::Tween_delay)
      .Field("tween_delay_rotation", &T::tween_delay_rotation)
      .Field("zRotation", &T::zRotation)
      .Field("zRotation1", &T::zRotation1)
      .Field("targetObject", &T::targetObject)
      .Field("oil_particles", &T::oil_particles)
      .Field("action_complete_particles", &T::action_complete_particles)
      .Field("sound_tool", &T::sound_tool)
      .Field("voice_Sound", &T::voice_Sound)
      .Field("droping_oil_image", &T::droping_oil_image)
      .Field("sprite_change", &T::sprite_change)
      .Field("folder_name", &T::folder_name)
      .Field("sprite_name", &T::sprite_name)
      .Field("direct_tween", &T::direct_tween)
      .Field("oil_rotate_function1", &T::oil_rotate_function1)
      .Field("oil_rotate_function2", &T::oil_rotate_function2)
      .Field("oil_rotate_function3", &T::oil_rotate_function3)
      .Field("index_array", &T::index_array)
      .Field("Enable_Drag_Index", &T::Enable_Drag_Index)
      .Field("sprite_change_index", &T::sprite_change_index)
      .Field("ScriptNumber", &T::ScriptNumber)
      .Method("Oil_Fucntion1", &T::Oil_Fucntion1)
      .Method("Oil_Function2", &T::Oil_Function2)
      .Method("Oil_Function3", &T::Oil_Function3);
}

void Oil_Rotate_Latest::Tilt(float z, mg::Easing ease, const char* onComplete) {
  mg::TweenRotate(Self(), mg::TweenRequest()
                              .Z(z)
                              .Time(time_rotation)
                              .Delay(tween_delay_rotation)
                              .Ease(ease)
                              .Loop(mg::LoopMode::None)
                              .OnComplete(onComplete, Self()));
}

mg::ParticleEmitter* Oil_Rotate_Latest::Stream() const {
  if (!oil_particles) return nullptr;
  return mg::Require(oil_particles->FindComponent<mg::ParticleEmitter>(),
                     "ParticleEmitter of oil_particles");
}

void Oil_Rotate_Latest::Publish() const {
  frame::GameManager& shared = frame::GameManager::Instance();
  shared.index_array = index_array;
  shared.oil_rotate_function2 = oil_rotate_function2;
  shared.oil_rotate_function3 = oil_rotate_function3;
  shared.Enable_Drag_Index = Enable_Drag_Index;
  shared.sprite_change_index = sprite_change_index;
}

void Oil_Rotate_Latest::OnFirstFrame() {
  Tilt(zRotation, mg::Easing::EaseInBack, "Oil_Fucntion1");
  if (sound_tool || voice_Sound) ItemPlayer(Self());
  Publish();
}

void Oil_Rotate_Latest::Oil_Fucntion1() {
  if (auto* stream = Stream()) stream->Play();
  PlayOnceOn(Self(), sound_tool);
  if (droping_oil_image) mg::SetObjectActive(droping_oil_image.Get(), true);
  if (direct_tween == 1) {
    for (const auto& content : things_scale)
      mg::Require(content, "things_scale element")->SetLocalScale(kShown);
    for (const auto& child : Self()->Children()) child->SetLocalScale(kHidden);
    Oil_Function2();
    return;
  }
  // Nothing would ever end a pour without contents: it ends at once, the children left alone.
  if (things_scale.empty()) {
    Oil_Function2();
    return;
  }
  for (const auto& content : things_scale)
    mg::TweenScale(mg::Require(content, "things_scale element"),
                   mg::TweenRequest().Scale(kShown).Time(Tween_time).Delay(Tween_delay).OnComplete(
                       "Oil_Function2", Self()));
}

void Oil_Rotate_Latest::Oil_Function2() {
  if (auto* stream = Stream()) stream->Stop();
  if (sound_tool) StopItemSound(Self());
  PlayOnceOn(Self(), voice_Sound);
  if (droping_oil_image) mg::SetObjectActive(droping_oil_image.Get(), false);
  if (sprite_change) {
    auto* image = mg::Require(sprite_change->FindComponent<mg::SpriteImage>(),
                              "SpriteImage of sprite_change");
    image->SetSprite(mg::LoadAsset(GetEngine(), folder_name + "/" + sprite_name));
  }
  Tilt(zRotation1, mg::Easing::EaseOutBack, "Oil_Function3");
}

void Oil_Rotate_Latest::Oil_Function3() {
  frame::Burst(action_complete_particles, Self()->WorldPosition(), frame::BurstOrder::Template);
  Process_Complete();
}

void Oil_Rotate_Latest::Process_Complete() {
  if (ScriptNumber != 0) {
    LogLine("Script Number is out Of Range............");
    return;
  }
  SendByName(mg::Require(targetObject, "targetObject"), oil_rotate_function1);
}

}  // namespace cooking
