#include "patient_care/wires/wire_puzzle.h"

#include <iterator>
#include <string>

#include "frame/game_manager.h"
#include "frame/one_shots.h"
#include "frame/templates/clones.h"
#include "frame/templates/step_calls.h"
#include "platform/tween.h"

namespace patient_care {

namespace {

// The colour table, in the order every test walks it.
struct WireColour {
  // Start of the object names: "blue" gives the zones "blue1Rect" and "blue2Rect" and the pieces
  // "blue1" to "blue3".
  const char* name;
  bool frame::GameManager::*picked;
  bool frame::GameManager::*joined;
  bool sparkAtPress;  // the spark jumps to the press point at once
};

// The row order is also the order of line and germs in the scene data, from 0 for black to 4 for
// yellow. Moving a row alone would pair a colour with another one's line and germ.
constexpr WireColour kColours[] = {
    {"black", &frame::GameManager::isBlackWire, &frame::GameManager::isBlackWireDone, false},
    {"blue", &frame::GameManager::isBlueWire, &frame::GameManager::isBlueWireDone, true},
    {"green", &frame::GameManager::isGreenWire, &frame::GameManager::isGreenwireDone, true},
    {"red", &frame::GameManager::isRedWire, &frame::GameManager::isRedWireDone, true},
    {"yellow", &frame::GameManager::isYellowWire, &frame::GameManager::isYellowWireDone, true},
};
constexpr int kColourCount = static_cast<int>(std::size(kColours));

mg::SceneObject* Named(const mg::Engine& engine, const std::string& name) {
  return mg::Require(engine.FindObject(name), name.c_str());
}

template <class T>
T* Part(const mg::Engine& engine, const std::string& name) {
  return mg::Require(Named(engine, name)->FindComponent<T>(), (name + " component").c_str());
}

// Strictly inside the drawing's world bounds, on x and y.
bool Holds(const mg::Engine& engine, const std::string& zone, mg::Vec3 p) {
  const mg::Bounds b = Part<mg::Drawable>(engine, zone)->WorldBounds();
  // Because the test is strict, a zone scaled to zero, with equal min and max, holds nothing; Join
  // retires its zones that way.
  return p.x > b.min.x && p.x < b.max.x && p.y > b.min.y && p.y < b.max.y;
}

std::string StartZone(int i) { return std::string(kColours[i].name) + "1Rect"; }
std::string EndZone(int i) { return std::string(kColours[i].name) + "2Rect"; }

}  // namespace

mg::Vec2 WireDrag::setPosOnUP;

void WireDrag::Describe(mg::ClassBuilder<WireDrag>& c) {
  c.Field("Particles1", &WireDrag::Particles1)
      .Field("Particles2", &WireDrag::Particles2)
      .Field("Particles4", &WireDrag::Particles4)
      .Field("line", &WireDrag::line)
      .Field("germs", &WireDrag::germs);
}

// Only the object of this name picks and joins colours; on another one the component just draws
// its line.
bool WireDrag::IsPanel() const { return Self()->Name() == "wiresBase"; }

mg::Polyline* WireDrag::CurrentLine() { return mg::Require(mg::At(line, line_number), "line"); }

void WireDrag::Press() {
  const mg::Vec3 p = PointerWorld();
  const mg::Vec3 self = Self()->WorldPosition();
  setPosOnUP = {self.x, self.y};
  // Before the pick: a press that picks nothing leaves the line starting where no camera sees it.
  CurrentLine()->SetPoint(0, {p.x, p.y, -15000});
  if (IsPanel()) {
    const frame::GameManager& shared = frame::GameManager::Instance();
    for (int i = 0; i < kColourCount; ++i) {
      if (shared.*kColours[i].joined || !Holds(GetEngine(), StartZone(i), p)) continue;
      Pick(i, p);
      break;
    }
  }
  ActionDownEvent.Raise();
}

void WireDrag::Pick(int colour, mg::Vec3 p) {
  mg::Engine& engine = GetEngine();
  Part<mg::SoundPlayer>(engine, "electricitySound2")->Play();
  frame::GameManager::Instance().*kColours[colour].picked = true;
  mg::SceneObject* spark = Named(engine, "electricityImage");
  spark->SetLocalScale({1, 1, 1});
  mg::Require(spark->FindComponent<mg::FrameAnimator>(), "FrameAnimator of electricityImage")->Play();
  // Puts the start at z 0 on the press point, which also undoes the -15000 when the picked line is
  // the one used last.
  mg::Require(mg::At(line, colour), "line")->SetPoint(0, {p.x, p.y, 0});
  // From here the drag and the release work on the picked line; it stays current until another
  // colour is picked.
  line_number = colour;
  if (kColours[colour].sparkAtPress) spark->SetLocalPosition({p.x, p.y, 1});
  frame::Burst(Particles2, Named(engine, StartZone(colour)), frame::BurstOrder::Top);
}

void WireDrag::DragFrame() {
  const mg::Vec3 p = PointerWorld();
  CurrentLine()->SetPoint(1, {p.x, p.y, 0});
  Named(GetEngine(), "electricityImage")->SetLocalPosition({p.x, p.y, 1});
  ActionMoveEvent.Raise();
}

void WireDrag::Release() {
  const mg::Vec3 p = PointerWorld();
  SetCursorVisible(true);
  ReturnToPressPosition();
  mg::Polyline* drawn = CurrentLine();
  drawn->SetPoint(0, {0, 0, 0});
  drawn->SetPoint(1, {0, 0, 0});
  if (IsPanel()) {
    mg::Engine& engine = GetEngine();
    mg::SceneObject* spark = Named(engine, "electricityImage");
    spark->SetLocalScale({0, 0, 0});
    mg::Require(spark->FindComponent<mg::FrameAnimator>(), "FrameAnimator of electricityImage")->Stop();
    frame::GameManager& shared = frame::GameManager::Instance();
    for (int i = 0; i < kColourCount; ++i) {
      if (shared.*kColours[i].joined || !(shared.*kColours[i].picked) || !Holds(engine, EndZone(i), p))
        continue;
      Join(i);
      break;
    }
    bool all = true;
    for (const WireColour& c : kColours) {
      shared.*c.picked = false;
      all = all && shared.*c.joined;
    }
    Part<mg::SoundPlayer>(engine, "electricitySound2")->Stop();
    if (all) frame::CallStep(engine, "66th_Scene", &Wire_Tarvok::Tool1, frame::IfMissing::Loud);
  }
  ActionUpEvent.Raise();
}

void WireDrag::Join(int colour) {
  mg::Engine& engine = GetEngine();
  frame::GameManager& shared = frame::GameManager::Instance();
  const std::string name = kColours[colour].name;
  shared.*kColours[colour].picked = false;
  // Scale alone hides the first two pieces and shows the third.
  Named(engine, name + "1")->SetLocalScale({0, 0, 0});
  Named(engine, name + "2")->SetLocalScale({0, 0, 0});
  Named(engine, name + "3")->SetLocalScale({1.2125f, 1, 1});
  // Flat zones hold no point again.
  Named(engine, StartZone(colour))->SetLocalScale({0, 0, 1});
  Named(engine, EndZone(colour))->SetLocalScale({0, 0, 1});
  mg::TweenShakePosition(Named(engine, "WireRepairDialog"),
                         mg::TweenRequest().Amount({0.1f, 0.1f, 0.1f}).Time(0.4f).Delay(0));
  Part<mg::SoundPlayer>(engine, "endSound")->Play();
  shared.*kColours[colour].joined = true;
  frame::Burst(Particles1, Self(), frame::BurstOrder::Top);
  frame::Burst(Particles4, Self(), frame::BurstOrder::Top);
  // An entry may be empty; then nothing is burst or removed for that colour. Otherwise the burst
  // comes first, while the germ still exists.
  const mg::Ref<mg::SceneObject>& germ = mg::At(germs, colour);
  if (germ) {
    frame::Burst(Particles2, germ.Get(), frame::BurstOrder::Top);
    mg::DestroyObject(germ.Get());
  }
}

// ---- Wire_Tarvok ----

void Wire_Tarvok::Describe(mg::ClassBuilder<Wire_Tarvok>& c) {
  c.Field("wire_Dialog", &Wire_Tarvok::wire_Dialog)
      .Field("wire_dialog_position", &Wire_Tarvok::wire_dialog_position)
      .Field("next_button", &Wire_Tarvok::next_button)
      .Field("next_button_positon", &Wire_Tarvok::next_button_positon)
      .Method("Tool1", &Wire_Tarvok::Tool1)
      .Method("AdsShow", &Wire_Tarvok::AdsShow);
}

namespace {

// The panel's entry, and the next button's after the last join: the same tween.
void Arrive(mg::SceneObject* mover, const mg::SceneObject* marker, mg::SceneObject* controller) {
  mg::TweenMove(mover, mg::TweenRequest()
                           .Position(marker->WorldPosition())
                           .Time(2)
                           .Delay(0)
                           .Ease(mg::Easing::EaseOutBounce)
                           .OnComplete("Buttons_Coming_Ending", controller));
}

}  // namespace

void Wire_Tarvok::OnFirstFrame() {
  frame::GameManager& shared = frame::GameManager::Instance();
  for (const WireColour& c : kColours) {
    // The flags belong to the shared GameManager, not to this component, so values left from an
    // earlier round would make wires count as joined.
    shared.*c.picked = false;
    shared.*c.joined = false;
  }
  Arrive(mg::Require(wire_Dialog, "wire_Dialog"), mg::Require(wire_dialog_position, "wire_dialog_position"), Self());
  CallLater("AdsShow", 4);
}

void Wire_Tarvok::Tool1() {
  mg::SetComponentEnabled(mg::Require(mg::Require(wire_Dialog, "wire_Dialog")->FindComponent<frame::Up>(), "Up of wire_Dialog"), true);
  Arrive(mg::Require(next_button, "next_button"), mg::Require(next_button_positon, "next_button_positon"), Self());
}

}  // namespace patient_care
