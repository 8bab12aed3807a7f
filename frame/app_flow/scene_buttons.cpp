/*
 * Provides two self-wiring buttons, one that switches scene and one that opens a link. On the
 * first frame each makes its own object a button that sends Press_Button, so that name must stay
 * registered in Describe.
 */
#include "frame/app_flow/scene_buttons.h"

#include "frame/app_flow/own_button.h"
#include "frame/app_flow/store_links.h"
#include "frame/templates/clones.h"

namespace frame {

// ---- NextBack_Buttons ----

void NextBack_Buttons::Describe(mg::ClassBuilder<NextBack_Buttons>& c) {
  c.Field("sceneNumber", &NextBack_Buttons::sceneNumber)
      .Field("press_Delay", &NextBack_Buttons::press_Delay)
      .Field("Particles", &NextBack_Buttons::Particles)
      .Method("Press_Button", &NextBack_Buttons::Press_Button)
      .Method("Next_Scene", &NextBack_Buttons::Next_Scene);
}

void NextBack_Buttons::OnFirstFrame() { WireOwnButton(Self(), "Press_Button"); }

void NextBack_Buttons::Press_Button() {
  // The burst starts at once while the switch waits press_Delay, which gives the particles time to
  // show; the default of 0 adds no wait.
  Burst(Particles, Self(), BurstOrder::Template);
  CallLater("Next_Scene", press_Delay);
}

void NextBack_Buttons::Next_Scene() { SwitchScene(sceneNumber); }

// ---- NextBack_Buttons2 ----

void NextBack_Buttons2::Describe(mg::ClassBuilder<NextBack_Buttons2>& c) {
  c.Field("sceneNumber", &NextBack_Buttons2::sceneNumber)
      .Method("Press_Button", &NextBack_Buttons2::Press_Button)
      .Method("Next_Scene", &NextBack_Buttons2::Next_Scene);
}

void NextBack_Buttons2::OnCreated() {
  // The default depends on the store settings, so it is filled in once the engine is known.
  if (!sceneNumber.empty()) return;
  using namespace store_settings;
  sceneNumber = StoreAddress(GetEngine(), "/store/search",
                             {{"q", GetEngine().Setting(kDeveloperSearch, kDefaultDeveloperSearch)},
                              {"c", "apps"},
                              {"hl", "en"}});
}

void NextBack_Buttons2::OnFirstFrame() { WireOwnButton(Self(), "Press_Button"); }

void NextBack_Buttons2::Press_Button() { OpenLink(sceneNumber); }

}  // namespace frame
