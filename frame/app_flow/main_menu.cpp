/*
 * Plays the menu intro as a chain of tweens, each naming the method to run when it ends, and
 * handles the Play, more-games and rating actions. The first frame records the buttons' resting
 * places as markers, shifts the buttons away and scales the title. Each Coming_Buttons step then
 * bursts particles at what has just arrived, and the first three also bring in the next button.
 * The names given to OnComplete and CallLater must match those registered in Describe.
 */
#include "frame/app_flow/main_menu.h"

#include "frame/app_flow/store_links.h"
#include "frame/templates/clones.h"
#include "frame/effects.h"
#include "platform/tween.h"

namespace frame {

namespace {
constexpr float kOffScreen = 10;
constexpr const char* kTitle = "name";
}  // namespace

void Main_Manue::Describe(mg::ClassBuilder<Main_Manue>& c) {
  c.Field("Particles1", &Main_Manue::Particles1)
      .Field("Particles2", &Main_Manue::Particles2)
      .Field("Particles3", &Main_Manue::Particles3)
      .Field("Particles4", &Main_Manue::Particles4)
      .Field("Arrays", &Main_Manue::Arrays)
      .Field("tempObjectUse", &Main_Manue::tempObjectUse)
      .Method("Coming_Buttons1", &Main_Manue::Coming_Buttons1)
      .Method("Coming_Buttons2", &Main_Manue::Coming_Buttons2)
      .Method("Coming_Buttons3", &Main_Manue::Coming_Buttons3)
      .Method("Coming_Buttons4", &Main_Manue::Coming_Buttons4)
      .Method("PlayGame", &Main_Manue::PlayGame)
      .Method("NextScene", &Main_Manue::NextScene)
      .Method("MoreGame", &Main_Manue::MoreGame)
      .Method("RateGame", &Main_Manue::RateGame);
}

void Main_Manue::OnFirstFrame() {
  // Markers first, so the buttons land exactly where the scene put them.
  PlaceMarkers(ArrayPosition, Arrays, tempObjectUse, Needed::Optional);
  // World values written as local ones: the buttons sit directly under the scene root.
  mg::Vec3 w = mg::At(Arrays, 0)->WorldPosition();
  // Slot 0 starts 10 units above its place, slot 1 starts 10 to the left and slot 2 starts 10 to
  // the right: a button in slot 2 at x = 1.5 starts at 11.5. All three slots must be filled, and z
  // is written as 0.
  Arrays[0]->SetLocalPosition({w.x, w.y + kOffScreen, 0});
  w = mg::At(Arrays, 1)->WorldPosition();
  Arrays[1]->SetLocalPosition({w.x - kOffScreen, w.y, 0});
  w = mg::At(Arrays, 2)->WorldPosition();
  Arrays[2]->SetLocalPosition({w.x + kOffScreen, w.y, 0});

  // The title is done after 0.5 + 3 = 3.5 s. Each BringIn then adds 1 s of delay and 2 s of
  // travel, so the buttons land at about 6.5, 9.5 and 12.5 s.
  mg::TweenScale(mg::Require(FindObject(kTitle), kTitle), mg::TweenRequest()
                                                      .X(1)
                                                      .Y(1)
                                                      .Time(3)
                                                      .Delay(0.5f)
                                                      .Ease(mg::Easing::Linear)
                                                      .OnComplete("Coming_Buttons1", Self()));
}

// The same index picks the button and its marker, so both lists must keep the same order. `next`
// names the method to run on landing.
void Main_Manue::BringIn(int index, const char* next) {
  mg::SceneObject* marker = mg::Require(mg::At(ArrayPosition, index), "home marker");
  mg::TweenMove(mg::Require(mg::At(Arrays, index), "Arrays slot"), mg::TweenRequest()
                                                     .Position(marker->WorldPosition())
                                                     .Time(2)
                                                     .Delay(1)
                                                     .Ease(mg::Easing::EaseOutBounce)
                                                     .OnComplete(next, Self()));
}

void Main_Manue::Coming_Buttons1() {
  mg::SceneObject* title = mg::Require(FindObject(kTitle), kTitle);
  Burst(Particles4, title, BurstOrder::Top);
  Burst(Particles1, title, BurstOrder::Top);
  GetEngine().AttachComponent<LeftArrowEffect>(title);
  BringIn(0, "Coming_Buttons2");
}

void Main_Manue::Coming_Buttons2() {
  Burst(Particles3, mg::Require(mg::At(Arrays, 0), "Arrays[0]"), BurstOrder::Top);
  BringIn(1, "Coming_Buttons3");
}

void Main_Manue::Coming_Buttons3() {
  Burst(Particles3, mg::Require(mg::At(Arrays, 1), "Arrays[1]"), BurstOrder::Top);
  BringIn(2, "Coming_Buttons4");
}

void Main_Manue::Coming_Buttons4() { Burst(Particles3, mg::Require(mg::At(Arrays, 2), "Arrays[2]"), BurstOrder::Top); }

void Main_Manue::PlayGame() {
  // Burst can return null, and then there is nothing to destroy. The cleanup and the scene switch
  // use the same 2 s delay.
  if (mg::SceneObject* burst = Burst(Particles2, mg::Require(mg::At(Arrays, 0), "Arrays[0]"), BurstOrder::Template))
    mg::DestroyLater(burst, 2);
  CallLater("NextScene", 2);
}

void Main_Manue::NextScene() { SwitchScene(1); }

void Main_Manue::MoreGame() {
  using namespace store_settings;
  OpenLink(StoreAddress(GetEngine(), "/store/search",
                        {{"q", GetEngine().Setting(kMoreGamesPackage, kDefaultMoreGamesPackage)},
                         {"hl", "en"}}));
}

void Main_Manue::RateGame() {
  using namespace store_settings;
  OpenLink(StoreAddress(GetEngine(), "/store/apps/details",
                        {{"id", GetEngine().Setting(kRatePackage, kDefaultRatePackage)}, {"hl", "en"}}));
}

}  // namespace frame
