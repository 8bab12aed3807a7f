// Shared set-up for the app-flow tests: an engine with a scene list of empty numbered scenes,
// particle templates, and trace queries.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/camera.h"
#include "platform/consent.h"
#include "platform/engine.h"
#include "platform/media.h"
#include "platform/script.h"
#include "support/engine_fixture.h"

namespace flowtest {

using support::kDt;

class FlowTest : public support::EngineTest {
 protected:
  void SetUp() override {
    mg::Ads().Reset();
    mg::Consent().Reset();
    // Positions 0..15; each scene holds one object named after its position.
    std::vector<mg::SceneSource> list;
    for (int i = 0; i < 16; ++i)
      list.push_back({"scene" + std::to_string(i),
                      [i](mg::Engine& e) { e.CreateObject("in_scene_" + std::to_string(i)); }});
    engine.SetSceneList(std::move(list));
  }
  void TearDown() override {
    mg::Consent().WaitIdle();
    mg::Ads().Reset();
    mg::Consent().Reset();
  }

  void Build(const std::function<void(mg::Engine&)>& fn) { engine.LoadSceneFrom(fn); }

  // A burst template: a particle emitter at draw order 7.
  mg::SceneObject* Particles(const std::string& name) {
    auto* t = engine.CreateTemplate(name);
    engine.AttachComponent<mg::ParticleEmitter>(t)->SetDrawOrder(7);
    return t;
  }

  // Clone events whose template is `source`.
  std::vector<mg::TraceEvent> ClonesOf(const std::string& source) {
    std::vector<mg::TraceEvent> out;
    for (auto& e : Events("clone"))
      if (e.detail == source) out.push_back(e);
    return out;
  }
  std::vector<mg::SceneObject*> LiveNamed(const std::string& name) const {
    std::vector<mg::SceneObject*> out;
    engine.ForEachLiveObject([&](mg::SceneObject* o) {
      if (o->Name() == name && !o->IsRemovalPending()) out.push_back(o);
    });
    return out;
  }
  int DrawOrderOf(const mg::SceneObject* o) const {
    auto* d = o->FindComponent<mg::Drawable>();
    return d ? d->DrawOrder() : -1;
  }
};

}  // namespace flowtest
