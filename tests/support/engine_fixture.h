// What every engine test needs: an engine, a main camera, frames and game time, the error lines
// and the trace. The family fixtures (frame, app flow, doctor scenes, ...) stand on it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/trace.h"

namespace support {

constexpr float kDt = 1.0f / 60.0f;  // one frame at 60 Hz

class EngineTest : public ::testing::Test {
 public:
  explicit EngineTest(mg::EngineConfig config = {}) : engine(config) {}

  mg::Engine engine;
  float cameraSize = 5;  // orthographic half-height of the camera Camera() makes

  // The main camera: at (0, 0, -10), looking along +z, orthographic size cameraSize.
  mg::SceneObject* Camera(mg::Engine& e) const {
    auto* cam = e.CreateObject("Main Camera");
    cam->SetLocalPosition({0, 0, -10});
    auto* c = e.AttachComponent<mg::SceneCamera>(cam);
    c->main = true;
    c->orthographicSize = cameraSize;
    return cam;
  }

  void Frame() { engine.Step(kDt); }
  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  // Runs frames until at least `seconds` of game time have passed.
  void Seconds(double seconds, float dt = kDt) { engine.Run(static_cast<float>(seconds), dt); }
  // Runs frames until game time t has been reached.
  void Until(double t) {
    while (engine.GameTime() < t - 1e-9) engine.Step(kDt);
  }
  // Runs frames until pred holds; returns the game time then, or -1 (and a test failure naming
  // `what` and the error lines) after `timeout` seconds.
  double WaitFor(const std::function<bool()>& pred, double timeout, const char* what) {
    const double end = engine.GameTime() + timeout;
    while (!pred()) {
      if (engine.GameTime() > end) {
        ADD_FAILURE() << "timed out waiting for " << what << "\n" << AllErrors();
        return -1;
      }
      Frame();
    }
    return engine.GameTime();
  }

  std::vector<mg::TraceEvent> Events(const std::string& kind) {
    return engine.GetTrace().EventsOfKind(kind);
  }
  size_t ErrorLines() const {
    size_t n = 0;
    for (auto& l : engine.GetLog().Lines()) n += l.error ? 1 : 0;
    return n;
  }
  // Every error line, one per line (for failure messages).
  std::string AllErrors() const {
    std::string out;
    for (auto& l : engine.GetLog().Lines())
      if (l.error) out += l.text + "\n";
    return out;
  }
  // Whether an error line holds `part` (any error line when empty).
  bool ErrorLogged(const std::string& part = {}) const {
    for (auto& l : engine.GetLog().Lines())
      if (l.error && l.text.find(part) != std::string::npos) return true;
    return false;
  }
};

inline void ExpectNear(mg::Vec3 got, mg::Vec3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

}  // namespace support
