// A doctor scene played from its shipped scene file, at its own scene-list position between
// stand-in scenes, with the helpers a scripted child needs: taps, drags along a line, waiting
// for a state, the times of messages and calls.
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "doctor_fixture.h"
#include "frame/sprite_button.h"
#include "frame/templates/scene_controller.h"
#include "platform/scene_loader.h"

namespace doctortest {

constexpr double kFrameTime = 1.0 / 60.0;
constexpr double kOneFrame = 1.5 * kFrameTime;  // one frame, and the rounding of the clock

inline std::string ReadShipped(const std::string& name) {
  std::ifstream in(std::filesystem::path(MARIGOLD_SOURCE_DATA_DIR) / name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SceneFileTest : public DoctorTest {
 protected:
  double t0 = 0;  // game time of the scene's first frame

  // Installs the scene file with its asset manifest at `position`; every other position up to
  // position + 1 holds a stand-in scene with one object named "stub<position>".
  void LoadAt(int position, const std::string& sceneFile, const std::string& assetFile) {
    std::map<std::string, std::string> files;
    std::string list;
    for (int i = 0; i <= position + 1; ++i) {
      std::string file = sceneFile;
      if (i != position) {
        file = "stub" + std::to_string(i) + ".json";
        files[file] = R"({"format": 1, "objects": [{"name": "stub)" + std::to_string(i) + R"("}]})";
      }
      list += std::string(i ? ", " : "") + R"({"name": "s)" + std::to_string(i) + R"(", "file": ")" + file + "\"}";
    }
    files["game.json"] = R"({"format": 1, "assets": [")" + assetFile + R"("], "scenes": [)" + list + "]}";
    files[sceneFile] = ReadShipped(sceneFile);
    files[assetFile] = ReadShipped(assetFile);
    mg::GameData::FromTexts(std::move(files))->Install(engine);
    ASSERT_TRUE(engine.LoadScene(position));
  }
  void StartScene() {
    Frame();
    t0 = engine.GameTime();
  }

  mg::SceneObject* Obj(const std::string& name) const { return engine.FindObject(name); }
  template <class C>
  C* Controller(const std::string& name) const {
    mg::SceneObject* o = Obj(name);
    return o ? o->FindComponent<C>() : nullptr;
  }
  static bool Enabled(const mg::Component* c) { return c && c->Enabled() && !c->IsRemovalPending(); }
  template <class C>
  bool EnabledOn(const std::string& name) const {
    mg::SceneObject* o = Obj(name);
    return o && Enabled(o->FindComponent<C>());
  }
  static bool Near(mg::Vec3 a, mg::Vec3 b, float tol = 1e-3f) {
    return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.z - b.z) <= tol;
  }

  // Time of the last trace event of that kind, object path and detail (-1: none).
  double Last(const std::string& kind, const std::string& path, const std::string& detail) {
    double t = -1;
    for (auto& e : Events(kind))
      if (e.object == path && e.detail == detail) t = e.t;
    return t;
  }
  double LastMessage(const std::string& path, const std::string& method) {
    return Last("message", path, method);
  }

  void Tap(mg::Vec3 world) {
    PressAt(world.XY());
    Frame();
    Release();
    Frames(2);
  }
  // Drags the tool into `to`; returns the time of the frame in which it took the pose.
  double DropOn(const std::string& tool, mg::Vec3 to, const std::string& pose) {
    mg::SceneObject* t = Obj(tool);
    mg::SceneObject* p = Obj(pose);
    const mg::Vec3 from = t->WorldPosition();
    PressAt(from.XY());
    Frame();
    double dropped = -1;
    for (int i = 1; i <= 12 && dropped < 0; ++i) {
      const float f = static_cast<float>(i) / 12;
      MoveTo({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
      Frame();
      if (Near(t->WorldPosition(), p->WorldPosition())) dropped = engine.GameTime();
    }
    Release();
    Frame();
    EXPECT_GE(dropped, 0) << tool << " did not drop";
    return dropped;
  }
  // Holds the pointer on `what` and rubs it around `centre` for `frames` drag frames.
  void Rub(mg::SceneObject* what, mg::Vec3 centre, int frames) {
    PressAt(what->WorldPosition().XY());
    Frame();
    for (int i = 0; i < frames; ++i) {
      const float a = static_cast<float>(i) * 0.35f;
      MoveTo({centre.x + 0.4f * std::cos(a), centre.y + 0.3f * std::sin(a)});
      Frame();
    }
    Release();
    Frame();
  }
};

}  // namespace doctortest
