// Calls by name: messages (SendByName), one method of one component (InvokeMethod), delayed and
// repeating calls, and the error line of a failed handler. The registry's method tables serve
// all of them.
#include <algorithm>
#include <string>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace mg {

namespace {
std::string NeedsIntLine(std::string_view method) {
  std::string line = "method '";
  line.append(method);
  line += "' needs an int argument";
  return line;
}
}  // namespace

// The components of obj that have the method, found again (the message targets went stale).
SceneObject::MessageTargets& Engine::FindTargets(SceneObject* obj, std::string_view method,
                                                 uint64_t hash) {
  auto& cache = obj->messageTargets_;
  if (!cache) cache = std::make_unique<SceneObject::MessageTargets>();
  SceneObject::MessageTargets& t = *cache;
  t.hash = hash;
  t.name.assign(method);
  t.componentsVersion = obj->componentsVersion_;
  t.methodGeneration = ClassInfo::MethodGeneration();
  ++t.builds;
  t.targets.clear();
  for (size_t i = 0; i < obj->components_.size(); ++i)
    if (const MethodInfo* m = obj->components_[i]->class_->FindMethodHashed(method, hash))
      t.targets.push_back({i, obj->components_[i].get(), m});
  return t;
}

bool Engine::SendByName(SceneObject* obj, std::string_view method, const CallArg& arg, bool quiet) {
  if (!obj || obj->IsDestroyed()) return false;
  const uint64_t generation = ClassInfo::MethodGeneration();
  const uint64_t version = obj->componentsVersion_;
  // The components that have the method, found again when the object's components or any
  // class's methods changed since they were last found, or another name was sent since. The
  // name is hashed only then: a repeated send compares it with the one kept.
  SceneObject::MessageTargets* t = obj->messageTargets_.get();
  uint64_t hash;
  if (t && t->componentsVersion == version && t->methodGeneration == generation &&
      ClassInfo::SameName(t->name, method)) [[likely]] {
    hash = t->hash;
  } else {
    hash = HashName(method);
    t = &FindTargets(obj, method, hash);
  }
  bool found = false;
  DispatchScope scope(*this);  // a handler may unload the scene
  const size_t n = obj->components_.size();
  const uint64_t builds = t->builds;
  for (size_t k = 0; k < t->targets.size(); ++k) {
    auto [i, c, m] = t->targets[k];
    if (!c->IsDestroyed()) {
      Reach(obj, c, m, method, arg, found);
      found = true;
    }
    if (obj->componentsVersion_ != version || ClassInfo::MethodGeneration() != generation ||
        t->builds != builds) [[unlikely]]
      return SendToRest(obj, method, hash, arg, i + 1, n, found, quiet);
  }
  if (!found && !quiet) [[unlikely]]
    NoTargetLine(obj, method);
  return found;
}

// A handler added or removed components or methods, or sent another message to the object:
// the rest of the components it had when the send began, as they stand now.
bool Engine::SendToRest(SceneObject* obj, std::string_view method, uint64_t hash,
                        const CallArg& arg, size_t next, size_t n, bool found, bool quiet) {
  for (size_t i = next; i < n && i < obj->components_.size(); ++i) {
    Component* c = obj->components_[i].get();
    if (c->IsDestroyed()) continue;
    if (const MethodInfo* m = c->class_->FindMethodHashed(method, hash)) {
      Reach(obj, c, m, method, arg, found);
      found = true;
    }
  }
  if (!found && !quiet) NoTargetLine(obj, method);
  return found;
}

void Engine::NoTargetLine(const SceneObject* obj, std::string_view method) {
  LogErrorLine("SendByName: no script of '" + obj->Path() + "' has a method '" +
               std::string(method) + "'");
}

void Engine::RecordMessage(const SceneObject* obj, std::string_view method) {
  Record("message", obj, std::string(method));
}

void Engine::NeedsIntArgument(std::string_view method) { LogErrorLine(NeedsIntLine(method)); }

bool Engine::InvokeMethod(Component* c, std::string_view method, const CallArg& arg, bool quiet) {
  if (!c || c->IsDestroyed()) return false;
  const MethodInfo* m = c->Class().FindMethod(method);
  if (!m) {
    if (!quiet) {
      std::string line = "no method '";
      line.append(method);
      line += "' on " + c->Class().Name() + " of '" + c->object_->Path() + "'";
      LogErrorLine(std::move(line));
    }
    return false;
  }
  if (m->signature == MethodInfo::Signature::IntArg && arg.kind != CallArg::Kind::Int) {
    NeedsIntArgument(method);
    return false;
  }
  DispatchScope scope(*this);  // a handler may unload the scene
  Guard(m->name.c_str(), c, [&] { m->invoke(c, arg); });
  return true;
}

void Engine::CallLater(Component* target, std::string method, float delay) {
  if (!target) ThrowScriptError("CallLater on a missing component");
  calls_.push_back({Ref<Component>(target), target, std::move(method), GameTime() + delay, -1,
                    ++callSeq_, false});
}

void Engine::CallRepeating(Component* target, std::string method, float delay, float interval) {
  if (!target) ThrowScriptError("CallRepeating on a missing component");
  if (!(interval > 0)) {
    LogErrorLine("CallRepeating of '" + method + "' needs an interval above 0");
    return;
  }
  calls_.push_back({Ref<Component>(target), target, std::move(method), GameTime() + delay, interval,
                    ++callSeq_, false});
}

void Engine::CancelCalls(Component* target, std::string_view method) {
  for (auto& c : calls_)
    if (c.raw == target && (method.empty() || c.method == method)) c.cancelled = true;
}

bool Engine::HasPendingCall(const Component* target, std::string_view method) const {
  for (auto& c : calls_)
    if (!c.cancelled && c.raw == target && (method.empty() || c.method == method) && c.target)
      return true;
  return false;
}

void Engine::RunCalls() {
  if (calls_.empty()) return;
  uint64_t phaseSeq = callSeq_;
  double now = GameTime();
  std::vector<size_t> due;
  for (size_t i = 0; i < calls_.size(); ++i) {
    const DelayedCall& c = calls_[i];
    if (!c.cancelled && c.seq <= phaseSeq && c.due <= now + kTimeEps) due.push_back(i);
  }
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    if (calls_[a].due != calls_[b].due) return calls_[a].due < calls_[b].due;
    return calls_[a].seq < calls_[b].seq;
  });
  for (size_t idx : due) {
    if (calls_[idx].cancelled) continue;
    Component* target = calls_[idx].target.Get();
    if (!target) {
      calls_[idx].cancelled = true;
      continue;
    }
    std::string method = calls_[idx].method;
    if (calls_[idx].interval > 0) {
      calls_[idx].due += calls_[idx].interval;
    } else {
      calls_[idx].cancelled = true;  // done
    }
    if (trace_.Enabled()) Record("call", target->object_, method);
    InvokeMethod(target, method);
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [](const DelayedCall& c) { return c.cancelled || !c.target; }),
               calls_.end());
}

void Engine::ReportScriptError(const char* where, const Component* c, const char* what) {
  std::string line = std::string("script error in ") + where;
  if (c) {
    line += " of " + c->Class().Name();
    if (c->object_) line += " on '" + c->object_->Path() + "'";
  }
  line += ": ";
  line += what;
  LogErrorLine(std::move(line));
}

}  // namespace mg
