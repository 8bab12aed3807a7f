// A script that writes every hook and method it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/script.h"
#include "platform/shapes.h"
#include "platform/camera.h"

namespace mgtest {

// A static in an inline function is one object for the whole program, so the files that include
// this share one list. Entries stay until a test clears them.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Probe : public mg::ObjectScript {
  MG_CLASS(Probe, mg::ObjectScript)
 public:
  std::string label = "p";
  int hits = 0;
  // Entries read label.hook: a probe with the default label writes "p.created".
  void Note(const std::string& what) { Journal().push_back(label + "." + what); }
  void OnCreated() override { Note("created"); }
  void OnEachEnable() override { Note("enable"); }
  void OnFirstFrame() override { Note("first"); }
  // Frames are noted only while noteFrames is set, so by default a long run adds no entry per
  // frame.
  void OnFrame() override { if (noteFrames) Note("frame"); }
  void OnPressBegin() override { Note("pressBegin"); }
  void OnPressDrag() override { Note("pressDrag"); }
  void OnPressEnd() override { Note("pressEnd"); }
  void Ping() { ++hits; Note("Ping"); }
  void Count(int n) { Note("Count" + std::to_string(n)); }
  void Fail() { mg::ThrowScriptError("boom"); }
  static void Static() { Journal().push_back("static"); }
  bool noteFrames = false;
  // What is listed here is registered by name; hits and noteFrames are not and can only be reached
  // in C++.
  static void Describe(mg::ClassBuilder<Probe>& c) {
    c.Field("label", &Probe::label)
        .Method("Ping", &Probe::Ping)
        .Method("Count", &Probe::Count)
        .Method("Fail", &Probe::Fail)
        .StaticMethod("Static", &Probe::Static);
  }
};

// Runs a function from a hook, for re-entrancy tests.
class Hooked : public mg::ObjectScript {
  MG_CLASS(Hooked, mg::ObjectScript)
 public:
  // An empty function is skipped, so a test sets just the hooks it needs; each receives the script
  // itself.
  std::function<void(Hooked&)> onFrame, onFirst, onPress;
  void OnFrame() override { if (onFrame) onFrame(*this); }
  void OnFirstFrame() override { if (onFirst) onFirst(*this); }
  void OnPressBegin() override { if (onPress) onPress(*this); }
  using mg::ObjectScript::CallLater;
  using mg::ObjectScript::StartRoutine;
};

inline mg::SceneObject* AddMainCamera(mg::Engine& e) {
  auto* cam = e.CreateObject("Main Camera");
  cam->SetLocalPosition({0, 0, -10});
  e.AttachComponent<mg::SceneCamera>(cam)->main = true;
  return cam;
}

// About 0.0167, the step of one frame at 60 frames a second.
constexpr float kFrame = 1.0f / 60.0f;

}  // namespace mgtest
