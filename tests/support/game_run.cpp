/*
 * Sets up an engine on a game file and advances it frame by frame, settling the ad and consent
 * services after each step. Those services are reached through global accessors, not owned by the
 * run, so the constructor gives them providers and the destructor resets them. Scripted input and
 * timed runs both go through the same frame function.
 */
#include "support/game_run.h"

#include <stdexcept>

#include "app/input_script.h"
#include "app/registration.h"
#include "frame/scene_load_resets.h"
#include "platform/ads.h"
#include "platform/consent.h"
#include "platform/scene_loader.h"

namespace support {

std::filesystem::path ShippedGameFile() {
  return std::filesystem::path(MARIGOLD_SOURCE_DATA_DIR) / "game.json";
}

GameRun::GameRun(const Options& options) : dt_(1.0 / options.fps) {
  mg::app::RegisterAllClasses();
  auto data = mg::GameData::Read(options.game);
  // Valid positions run from 0 to the count minus 1, so an empty list rejects every position.
  if (options.position < 0 || options.position >= data->SceneCount())
    throw std::out_of_range("scene-list position " + std::to_string(options.position) +
                            " is outside the list of " + std::to_string(data->SceneCount()));
  mg::EngineConfig config;
  config.seed = options.seed;
  engine_ = std::make_unique<mg::Engine>(config);
  engine_->GetTrace().SetKeep(false);
  data->Install(*engine_);
  frame::InstallSceneLoadResets(*engine_);
  // Both providers read their settings from the engine, so the game data must be installed first.
  mg::Ads().SetProvider(
      std::make_shared<mg::LocalAdProvider>(mg::LocalAdConfigFromSettings(*engine_)));
  mg::Consent().SetProvider(
      std::make_shared<mg::LocalConsentProvider>(mg::LocalConsentConfigFromSettings(*engine_)));
  mg::Consent().SetHoldCallbacks(true);  // answers land at the end of their frame, as in the runner
  engine_->LoadScene(options.position);
  mg::Consent().WaitIdle();
}

GameRun::~GameRun() {
  // The body runs before engine_ is destroyed, so pending consent work settles while the engine
  // still exists.
  mg::Consent().WaitIdle();
  mg::Ads().Reset();
  mg::Consent().Reset();
}

void GameRun::Frame() {
  engine_->Step(static_cast<float>(dt_));
  ++frames_;
  mg::Ads().Update(engine_->GameTime());
  mg::Consent().WaitIdle();
}

void GameRun::RunUntil(double t) {
  while (engine_->GameTime() < t - 1e-9) Frame();
}

void GameRun::Play(std::string_view script, double seconds) {
  const double start = static_cast<double>(frames_) * dt_;
  auto events = mg::app::ParseInputScript(script, "input");
  for (auto& e : events) e.time += start;
  mg::app::InputPlayer player(std::move(events));
  // The events are already shifted: a last event at 3 s in a run 5 s old ends play at 10 s.
  const double until = seconds < 0 ? player.LastEventTime() + 2.0 : start + seconds;
  while (Time() < until - 1e-9) {
    player.QueueFor(*engine_, frames_ + 1, static_cast<double>(frames_ + 1) * dt_);
    Frame();
  }
}

std::vector<std::string> GameRun::ErrorLines() const {
  std::vector<std::string> out;
  for (auto& l : engine_->GetLog().Lines())
    if (l.error) out.push_back(l.text);
  return out;
}

size_t GameRun::LiveObjects() const {
  size_t n = 0;
  engine_->ForEachLiveObject([&n](mg::SceneObject* o) { n += o->IsRemovalPending() ? 0 : 1; });
  return n;
}

}  // namespace support
