/*
 * Asks for the class info of each app-flow component in turn, which is what makes these classes
 * known to the registry.
 */
#include "frame/app_flow/register.h"

#include "frame/app_flow/ads_consent.h"
#include "frame/app_flow/main_menu.h"
#include "frame/app_flow/persistent.h"
#include "frame/app_flow/scene_buttons.h"
#include "frame/app_flow/selection.h"
#include "frame/app_flow/sprite_cycler.h"

namespace frame {

// The list is written by hand, so a new app-flow component needs its own line here as well as its
// include.
void RegisterAppFlowClasses() {
  mg::ClassInfoOf<Sprite_Change_Best>();
  mg::ClassInfoOf<SetActiveAndDeAective>();
  mg::ClassInfoOf<Main_Manue>();
  mg::ClassInfoOf<Selection_Script>();
  mg::ClassInfoOf<SelectionScene>();
  mg::ClassInfoOf<Selection_Scrip>();
  mg::ClassInfoOf<NextBack_Buttons>();
  mg::ClassInfoOf<NextBack_Buttons2>();
  mg::ClassInfoOf<ShowAdsss>();
  mg::ClassInfoOf<GDPRScript>();
  mg::ClassInfoOf<AdsScript_Show>();
  mg::ClassInfoOf<Final_Scene>();
  mg::ClassInfoOf<DonotDestroyOnLoad>();
  mg::ClassInfoOf<BgSoundController>();
  mg::ClassInfoOf<DestroyOnLoad>();
}

}  // namespace frame
