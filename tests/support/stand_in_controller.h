// A stand-in for a scene controller that drops, pours and finishers reach by class name: its
// class carries the controller's name but stays out of the registry (so a real class of that
// name is left alone), and it answers Tool1 to Tool5 by recording "Class.ToolN".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/script.h"

namespace support {

class StandInController : public mg::ObjectScript {
 public:
  const mg::ClassInfo* info = nullptr;
  std::vector<std::string>* calls = nullptr;  // where the steps are recorded, in order
  std::function<void()> onStep;               // run after each recorded step
  const mg::ClassInfo& Class() const override { return *info; }

  // The stand-in class of that name, made once per process.
  static const mg::ClassInfo& ClassNamed(const std::string& name) {
    static std::map<std::string, std::unique_ptr<mg::ClassInfo>> classes;
    auto& slot = classes[name];
    if (slot) return *slot;
    slot = std::make_unique<mg::ClassInfo>(name, &mg::ObjectScript::StaticClass());
    mg::ClassInfo* info = slot.get();
    info->SetFactory([info] {
      auto c = std::make_shared<StandInController>();
      c->info = info;
      return std::static_pointer_cast<mg::Component>(c);
    });
    mg::ClassBuilder<StandInController> b(*info);
    for (const char* step : {"Tool1", "Tool2", "Tool3", "Tool4", "Tool5"})
      b.Handler(step, [text = name + "." + step](StandInController& c, const mg::CallArg&) {
        if (c.calls) c.calls->push_back(text);
        if (c.onStep) c.onStep();
      });
    return *slot;
  }
};

}  // namespace support
