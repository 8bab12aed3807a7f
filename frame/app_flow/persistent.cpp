#include "frame/app_flow/persistent.h"

#include <map>
#include <memory>
#include <vector>

namespace frame {

namespace {

// The surviving component of one class, for the life of the process.
struct SurvivorSlot {
  mg::Ref<mg::Component> instance;
};

SurvivorSlot& KeptSlot() {
  static SurvivorSlot slot;
  return slot;
}
SurvivorSlot& MusicSlot() {
  static SurvivorSlot slot;
  return slot;
}

bool Gone(const mg::Component* c) {
  return !c || c->IsRemovalPending() || c->Object()->IsRemovalPending();
}

// The rule for one copy: a live survivor other than it removes it; otherwise it survives.
void Settle(SurvivorSlot& slot, mg::Component* candidate) {
  if (Gone(candidate)) return;
  mg::Component* current = slot.instance.Get();
  if (current && !Gone(current) && current != candidate) {
    mg::DestroyObject(candidate->Object());
    return;
  }
  slot.instance = candidate;
  mg::KeepAcrossScenes(candidate->Object());
}

// Copies created during a load of one engine, settled by its after-load hook in creation order.
struct LoadCandidates {
  std::vector<std::pair<SurvivorSlot*, mg::Ref<mg::Component>>> pending;
  void SettleAll() {
    auto list = std::move(pending);
    pending.clear();
    for (auto& [slot, ref] : list) Settle(*slot, ref.Get());
  }
};

// One hook per engine. The hook owns the candidate list; the map only watches it, so an engine
// that is gone (and a new one at the same address) is told apart by the expired handle.
LoadCandidates& CandidatesFor(mg::Engine& engine) {
  static std::map<const mg::Engine*, std::weak_ptr<LoadCandidates>> byEngine;
  if (auto existing = byEngine[&engine].lock()) return *existing;
  auto fresh = std::make_shared<LoadCandidates>();
  byEngine[&engine] = fresh;
  engine.AddAfterLoadHook([fresh] { fresh->SettleAll(); });
  return *fresh;
}

void Arrive(SurvivorSlot& slot, mg::Component* self) {
  mg::Engine& engine = self->GetEngine();
  if (engine.IsLoadingScene())
    CandidatesFor(engine).pending.emplace_back(&slot, self);
  else
    Settle(slot, self);
}

template <class T>
T* Current(SurvivorSlot& slot) {
  mg::Component* c = slot.instance.Get();
  return c && !c->IsRemovalPending() ? static_cast<T*>(c) : nullptr;
}

}  // namespace

void DonotDestroyOnLoad::OnCreated() { Arrive(KeptSlot(), this); }
DonotDestroyOnLoad* DonotDestroyOnLoad::Instance() { return Current<DonotDestroyOnLoad>(KeptSlot()); }

void BgSoundController::OnCreated() { Arrive(MusicSlot(), this); }
BgSoundController* BgSoundController::Instance() { return Current<BgSoundController>(MusicSlot()); }

void DestroyOnLoad::OnCreated() {
  if (mg::SceneObject* o = FindObjectByTag("DOnLoad").Get()) mg::DestroyObject(o);
}

}  // namespace frame
