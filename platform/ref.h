// Handles that know when what they point at is gone, and the script-error mechanism.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace mg {

// Thrown by game code when a required reference is missing, an index is out of range or a
// component is not there. Every dispatch point of the engine catches it: the handler stops, an
// error line goes to the debug log, the frame goes on.
//
// "This must exist" is written one way: Require(x, "what") returns the live pointer of a Ref, a
// Ptr or a raw pointer, or throws "required 'what' is missing". At(list, i) checks an index.
// The -> of a Ref or a Ptr checks too, for a one-off use that needs no name.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowScriptError(const std::string& what);

// Base of everything a handle can point at: scene objects and components. The engine owns them
// through shared pointers; handles keep only weak ones.
class Lifetime {
 public:
  virtual ~Lifetime() = default;
  // True once the engine has destroyed it (after the frame in which destruction was asked).
  bool IsDestroyed() const { return destroyed_; }

 protected:
  friend class Engine;
  friend class SceneObject;
  template <class T>
  friend class Ref;
  std::weak_ptr<Lifetime> self_;
  bool destroyed_ = false;
};

// A non-owning handle that tells "set, and not destroyed". Use it for every stored reference.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) {  // NOLINT: handles are made from live pointers freely
    if (p) {
      ptr_ = p;
      life_ = static_cast<const Lifetime*>(p)->self_;
    }
  }
  template <class U>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.Get())) {}

  T* Get() const {
    if (!ptr_ || life_.expired() || static_cast<const Lifetime*>(ptr_)->IsDestroyed()) return nullptr;
    return ptr_;
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  // Identity of what it was set to, alive or not.
  const T* Raw() const { return ptr_; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  T* Checked() const {
    T* p = Get();
    if (!p) ThrowScriptError(ptr_ ? "reference points at a destroyed object" : "reference is not set");
    return p;
  }

  T* ptr_ = nullptr;
  std::weak_ptr<Lifetime> life_;
};

// A checked raw pointer for values that are used at once (lookups): -> throws a ScriptError
// when empty instead of crashing.
template <class T>
class Ptr {
 public:
  Ptr() = default;
  Ptr(std::nullptr_t) {}
  Ptr(T* p) : p_(p) {}  // NOLINT
  template <class U>
  Ptr(Ptr<U> o) : p_(o.Get()) {}
  T* Get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  T* operator->() const {
    if (!p_) ThrowScriptError("lookup found nothing");
    return p_;
  }
  T& operator*() const { return *operator->(); }
  operator Ref<T>() const { return Ref<T>(p_); }  // NOLINT
  bool operator==(const T* o) const { return p_ == o; }

 private:
  T* p_ = nullptr;
};

// Index into a list, failing as a script error when out of range.
template <class V>
auto& At(V& list, long long index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size())
    ThrowScriptError("index " + std::to_string(index) + " out of range (size " +
                     std::to_string(list.size()) + ")");
  return list[static_cast<size_t>(index)];
}

// A required reference: returns the live pointer or fails as a script error.
template <class T>
T* Require(const Ref<T>& r, const char* what) {
  T* p = r.Get();
  if (!p) ThrowScriptError(std::string("required reference '") + what + "' is missing");
  return p;
}
template <class T>
T* Require(T* p, const char* what) {
  if (!p) ThrowScriptError(std::string("required '") + what + "' is missing");
  return p;
}
template <class T>
T* Require(const Ptr<T>& p, const char* what) {
  return Require(p.Get(), what);
}

}  // namespace mg
