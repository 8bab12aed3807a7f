// Shared set-up for the station tests: the scene fixture of tests/support with the station
// classes registered (and the cooking ones, for the dial needles the oven switches on by class
// name), and small oven and mixing scenes built in code.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "cooking/register.h"
#include "cooking/step_framework/counting_script.h"
#include "platform/media.h"
#include "platform/shapes.h"
#include "platform/tween.h"
#include "stations/decoration/final.h"
#include "stations/mixing/spoon.h"
#include "stations/oven/owen.h"
#include "stations/oven/owen_drag.h"
#include "stations/register.h"
#include "support/scene_fixture.h"

// Answers the tween start and completion names that no game script has ("Player1", "Player2",
// "not"), so that they show in the trace as messages to its object.
class NameSink : public mg::ObjectScript {
  MG_CLASS(NameSink, mg::ObjectScript)
 public:
  static void Describe(mg::ClassBuilder<NameSink>& c) {
    for (const char* name : {"Player1", "Player2", "not"}) c.Handler(name, [](NameSink&, const mg::CallArg&) {});
  }
};

namespace stationtest {

using support::ExpectNear;
using support::kDt;
using namespace stations;

constexpr double kOneFrame = 1.5 * kDt;  // one frame, and the rounding of the clock

class StationTest : public support::SceneTest {
 public:
  void SetUp() override {
    SceneTest::SetUp();
    RegisterStationClasses();
    cooking::RegisterCookingClasses();
    mg::ClassInfoOf<NameSink>();
  }

  mg::SceneObject* Obj(const std::string& name) const { return engine.FindObject(name); }
  static float Alpha(const mg::SceneObject* o) { return o->Tint().a; }
  // Time of the first trace event of that kind, object path and detail at or after `after`.
  double First(const std::string& kind, const std::string& object, const std::string& detail,
               double after = 0) {
    for (auto& e : Events(kind))
      if (e.t >= after - 1e-9 && e.object == object && e.detail == detail) return e.t;
    return -1;
  }
  std::vector<double> All(const std::string& kind, const std::string& object, const std::string& detail) {
    std::vector<double> out;
    for (auto& e : Events(kind))
      if (e.object == object && e.detail == detail) out.push_back(e.t);
    return out;
  }
  static bool Near(mg::Vec3 a, mg::Vec3 b, float tol = 1e-3f) {
    return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.z - b.z) <= tol;
  }
  static bool Live(const mg::Component* c) { return c && c->Enabled() && !c->IsRemovalPending(); }

  // ---- the oven ----
  // "Owen" with its fields; plates 1 to `plates` off to the left with a disabled box shape and a
  // disabled Owen_Drag aimed at "oven_zone" (snap pose "oven_pose"); each plate carries its raw
  // layer "layerN" (opaque) and its baked layer "hN" (transparent); the loading point, the
  // display and exit points, both oven pictures with their sounds, the needles and the smoke.
  struct Oven {
    Owen* owen = nullptr;
    mg::SceneObject* next = nullptr;
    mg::SceneObject* nextRest = nullptr;
    mg::SoundPlayer* hum = nullptr;
    mg::SoundPlayer* signal = nullptr;
    mg::ParticleEmitter* smoke = nullptr;
  };
  Oven BuildOven(int plates = 4, bool withPlat5 = false) {
    Oven o;
    mg::SceneObject* burst = BurstTemplate("oven_burst");
    Build([&](mg::Engine& e) {
      Camera(e);
      auto* owenObj = Placement(e, "Owen", {2, 1, 0});
      o.owen = e.AttachComponent<Owen>(owenObj);
      o.next = Drawn(e, "next", {10, -4, 0}, square);
      o.nextRest = Placement(e, "next_rest", {6, -4, 0});
      o.owen->next_button = o.next;
      o.owen->next_button_position = o.nextRest;
      o.owen->Particles = burst;
      Placement(e, "plat", {-3, -2, 0});
      Placement(e, "f_pos", {0, -3.5f, 0});
      Placement(e, "f_pos1", {9, -3.5f, 0});
      Drawn(e, "oven_zone", {2, 1, 0}, zoneSprite);
      Placement(e, "oven_pose", {2, 1, 0.5f});
      auto* door = Drawn(e, "owen", {2, 1, 0}, zoneSprite);
      o.hum = LoopingSound(e, door);
      o.hum->clip = Clip("oven/hum");
      auto* on = Drawn(e, "owen1", {2, 1, 0}, zoneSprite);
      on->SetLocalScale({0, 0, 0});
      o.signal = e.AttachComponent<mg::SoundPlayer>(on);
      o.signal->PlayOnStart = false;
      o.signal->clip = Clip("oven/signal");
      // A needle that sweeps 1 s after each start (3 s, to 90 degrees, back 1 s later) and a
      // counter that ticks from 2 one second after each start up to 5.
      auto* needle = Placement(e, "needle1", {3, 2.5f, 0});
      auto* sweep = e.AttachComponent<cooking::Counting_Script>(needle);
      sweep->z_rotation_object = needle;
      mg::SetComponentEnabled(sweep, false);
      auto* counter = Placement(e, "needle2", {2, 2.5f, 0});
      e.AttachComponent<mg::BitmapText>(counter);
      auto* ticks = e.AttachComponent<cooking::Counting_Script>(counter);
      ticks->counting_object = counter;
      ticks->counter_target = 5;
      mg::SetComponentEnabled(ticks, false);
      o.smoke = e.AttachComponent<mg::ParticleEmitter>(Placement(e, "smoke", {2, 2, 0}));
      for (int n = 1; n <= (withPlat5 ? 5 : plates); ++n) {
        auto* plate = Drawn(e, "plat" + std::to_string(n), {-8, -2 - 0.1f * n, 0}, square, true);
        mg::SetComponentEnabled(plate->FindComponent<mg::Shape2D>(), false);
        if (n <= 4) {
          auto* drag = e.AttachComponent<Owen_Drag>(plate);
          drag->Rects = {e.FindObject("oven_zone")};
          drag->fixed_position = e.FindObject("oven_pose");
          mg::SetComponentEnabled(drag, false);
        }
        Drawn(e, "layer" + std::to_string(n), plate->WorldPosition(), square, false, plate);
        Drawn(e, "h" + std::to_string(n), plate->WorldPosition(), square, false, plate)->SetTint({1, 1, 1, 0});
      }
    });
    return o;
  }
  // ---- the mixing bowls ----
  // The object names of one bowl set.
  struct BowlNames {
    std::string bowl, spoon, waypoint, stirring, raw, stirred, point;
  };
  static BowlNames Set(int k) {  // k = 0 .. 3
    static const char* kSuffix[] = {"", "11", "22", "33"};
    const std::string s = kSuffix[k];
    const std::string u = k ? "_" + s : "";
    return {"small" + s, "spoon" + s, "pos1" + u, "spoon2" + u, "mix" + u, "mix_s" + s, "spoon_p" + s};
  }
  // "Spoon" with its Next button and marker; "ar", "posz" and the zone "pos"; four bowls off to
  // the left, each carrying its raw mix (x scale 0, y 0.6, z 0.5) and stirred mix (scale 0);
  // the dragged spoons (set 1 shown, the others at scale 0), the waypoints, the stirring spoons
  // (x scale 0, y 0.8) and the stirring points.
  struct Mixing {
    Spoon* spoon = nullptr;
    mg::SceneObject* next = nullptr;
    mg::SceneObject* nextRest = nullptr;
  };
  Mixing BuildMixing() {
    Mixing m;
    Build([&](mg::Engine& e) {
      Camera(e);
      m.spoon = e.AttachComponent<Spoon>(Placement(e, "Spoon", {0, 4, 0}));
      m.next = Drawn(e, "next", {10, -4, 0}, square);
      m.nextRest = Placement(e, "next_rest", {6, -4, 0});
      m.spoon->next_button = m.next;
      m.spoon->next_button_position = m.nextRest;
      Placement(e, "ar", {0, -1, 0});
      Placement(e, "posz", {9, -1, 0});
      Drawn(e, "pos", {3, 1, 0}, zoneSprite);
      for (int k = 0; k < 4; ++k) {
        const BowlNames n = Set(k);
        auto* bowl = Drawn(e, n.bowl, {-8, -1, 0}, zoneSprite);
        Drawn(e, n.raw, {-8, -0.8f, 0}, square, false, bowl)->SetLocalScale({0, 0.6f, 0.5f});
        Drawn(e, n.stirred, {-8, -0.8f, 0}, square, false, bowl)->SetLocalScale({0, 0, 0});
        auto* dragged = Drawn(e, n.spoon, {5, -2, 0}, square, true);
        if (k) dragged->SetLocalScale({0, 0, 0});
        Placement(e, n.waypoint, {1, 2, 0});
        Drawn(e, n.stirring, {0.5f, 0, 0}, square)->SetLocalScale({0, 0.8f, 1});
        Placement(e, n.point, {0.2f, -0.5f, 0});
      }
    });
    return m;
  }

  const mg::SoundClip* Clip(const std::string& path) {
    if (auto* c = engine.Assets().Find<mg::SoundClip>(path)) return c;
    return engine.Assets().Add<mg::SoundClip>(path);
  }
  std::string CounterText() const { return Obj("needle2")->FindComponent<mg::BitmapText>()->text; }
};

}  // namespace stationtest
