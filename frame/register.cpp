/*
 * Calls ClassInfoOf once for each class named in the list and drops the result, so the call is
 * made only for its effect on the class registry. The list holds the button with its companions,
 * the one-shot behaviours and the looping effects. Two further functions then do the same job for
 * the app flow and the templates, each of them keeping its own list. No branch or argument is
 * involved, so the same classes are named on every call.
 */
#include "frame/register.h"

#include "frame/app_flow/register.h"
#include "frame/templates/register.h"
#include "frame/effects.h"
#include "frame/one_shots.h"
#include "frame/sprite_button.h"

namespace frame {

void RegisterFrameClasses() {
  // sprite button
  mg::ClassInfoOf<SpriteButton>();
  mg::ClassInfoOf<Enable_SpriteButton>();
  mg::ClassInfoOf<Enable_Button>();
  mg::ClassInfoOf<PlayButtonTween>();
  // one-shot behaviours
  mg::ClassInfoOf<Up>();
  mg::ClassInfoOf<Rotation1>();
  mg::ClassInfoOf<Scale_0>();
  mg::ClassInfoOf<Scale_1>();
  mg::ClassInfoOf<Color_0>();
  mg::ClassInfoOf<Color_1>();
  mg::ClassInfoOf<Enable_PopUp>();
  mg::ClassInfoOf<Disable_PopUp>();
  mg::ClassInfoOf<SetActive_0>();
  mg::ClassInfoOf<SetActive_1>();
  mg::ClassInfoOf<Particles_Run>();
  mg::ClassInfoOf<Enable_Collider>();
  mg::ClassInfoOf<Disable_Collider>();
  mg::ClassInfoOf<Add_Collider>();
  mg::ClassInfoOf<Add_Collider_In_Component>();
  mg::ClassInfoOf<Add_Collider_Rigidbody>();
  mg::ClassInfoOf<Arrow_Indication>();
  mg::ClassInfoOf<DestoryByTime>();
  mg::ClassInfoOf<DestroyObjectByTime>();
  mg::ClassInfoOf<SortingOrder>();
  mg::ClassInfoOf<Sprite_Change>();
  // looping effects
  mg::ClassInfoOf<DownArrowEffect>();
  mg::ClassInfoOf<LeftArrowEffect>();
  mg::ClassInfoOf<ArrowEffect>();
  mg::ClassInfoOf<ButtonEffect>();
  mg::ClassInfoOf<ScaleBtnEffect>();
  mg::ClassInfoOf<JallyEffect>();
  mg::ClassInfoOf<RotateBy>();
  mg::ClassInfoOf<Rotation>();
  mg::ClassInfoOf<BlinkEffect>();
  mg::ClassInfoOf<Eyes_Script>();
  mg::ClassInfoOf<Eyes_Mobility>();
  mg::ClassInfoOf<PaticlesMobility>();
  mg::ClassInfoOf<SlideEffect>();
  mg::ClassInfoOf<Button_Rotation>();
  mg::ClassInfoOf<colorChange>();
  // sub-families
  RegisterAppFlowClasses();
  // Template classes are left to this function, so a change to one of them does not touch the list
  // above.
  RegisterTemplateClasses();
}

}  // namespace frame
