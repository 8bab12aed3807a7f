// The shipped game in process, stepped as the runner steps it, with a scripted input.
#pragma once

#include <memory>
#include <string>

#include "app/input_script.h"
#include "app/registration.h"
#include "frame/scene_load_resets.h"
#include "platform/ads.h"
#include "platform/consent.h"
#include "platform/engine.h"
#include "platform/scene_loader.h"

namespace apptest {

inline std::string SourceRoot() { return std::string(MARIGOLD_SOURCE_DATA_DIR) + "/.."; }

struct GameSession {
  static constexpr double kDt = 1.0 / 60;
  mg::Engine engine;
  std::shared_ptr<mg::GameData> data;
  std::unique_ptr<mg::app::InputPlayer> player;
  long long frame = 0;

  // scriptFile: an input file, or empty for none.
  explicit GameSession(const std::string& scriptFile = {}) {
    mg::app::RegisterAllClasses();
    data = mg::GameData::Read(std::string(MARIGOLD_SOURCE_DATA_DIR) + "/game.json");
    data->Install(engine);
    frame::InstallSceneLoadResets(engine);
    mg::Ads().SetProvider(std::make_shared<mg::LocalAdProvider>(mg::LocalAdConfigFromSettings(engine)));
    mg::Consent().SetProvider(std::make_shared<mg::LocalConsentProvider>(mg::LocalConsentConfigFromSettings(engine)));
    player = std::make_unique<mg::app::InputPlayer>(
        scriptFile.empty() ? std::vector<mg::app::ScriptEvent>{} : mg::app::ReadInputScript(scriptFile));
    engine.LoadScene(0);
    mg::Consent().WaitIdle();
  }
  ~GameSession() { mg::Consent().WaitIdle(); }
  // Frames until the game time after a frame reaches t (the snapshot rule).
  void RunTo(double t) {
    while (static_cast<double>(frame) * kDt < t - 1e-9) Step();
  }
  void Step() {
    ++frame;
    player->QueueFor(engine, frame, static_cast<double>(frame) * kDt);
    engine.Step(static_cast<float>(kDt));
    mg::Ads().Update(engine.GameTime());
    mg::Consent().WaitIdle();
  }
};

inline std::string CheckupScript() {
  return SourceRoot() + "/tests/patient_care/checkup_play.input";
}

}  // namespace apptest
