// The scene graph: scene objects with a placement, a parent, ordered children and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace mg {

class Engine;
class SceneObject;

// Anything attached to a scene object. Scripts derive from ObjectScript; drawing, sound,
// shapes and cameras are components too.
class Component : public Lifetime {
 public:
  using Super = void;
  static constexpr const char* kClassName = "Component";
  static ClassInfo& StaticClass() { return ClassInfoOf<Component>(); }
  virtual const ClassInfo& Class() const { return StaticClass(); }
  template <class Self>
  static void MgDescribeHooks(ClassInfo&) {}

  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject* Object() const { return object_; }
  Engine& GetEngine() const;
  bool Enabled() const { return enabled_; }
  // Removal asked for and not yet done (it happens after the frame).
  bool IsRemovalPending() const { return removalPending_; }
  // Live scene components get hooks; those of templates never do.
  bool IsLive() const;
  bool IsScript() const { return isScript_; }
  bool IsShape2D() const { return isShape2D_; }
  // Attached to its live object (its OnAttach ran) and not destroyed.
  bool IsAttached() const { return attachedToEngine_ && !IsDestroyed(); }

 protected:
  // Engine-side notifications for platform components (shapes, bodies, cameras...).
  virtual void OnAttach() {}           // became part of a live scene
  virtual void OnDetach() {}           // about to be destroyed, or its scene is unloaded
  virtual void OnEnabledChanged() {}   // own flag or the object's active-in-tree changed
  // Copies state that is not an editor field (called after the fields are copied).
  virtual void CopyExtraFrom(const Component&, const CloneMap&) {}
  // Lifecycle as the engine runs it; scripts see these as OnCreated, OnEachEnable, OnFirstFrame.
  virtual void HookCreated() {}
  virtual void HookEnable() {}
  virtual void HookFirstFrame() {}

  bool isScript_ = false;
  bool isShape2D_ = false;  // a Shape2D: the physics layer follows its object's placement

 private:
  friend class Engine;
  friend class SceneObject;
  SceneObject* object_ = nullptr;
  const ClassInfo* class_ = nullptr;  // Class(), taken when it joins an object (it never changes)
  bool enabled_ = true;
  bool removalPending_ = false;
  bool created_ = false;     // OnCreated ran
  bool started_ = false;     // OnFirstFrame ran
  bool queuedStart_ = false;
  bool attachedToEngine_ = false;
  bool pendingCreate_ = false;
  bool awake_ = false;  // a script in the engine's list of scripts whose hooks may run
  int scriptIndex_ = -1;
};

class SceneObject : public Lifetime {
 public:
  SceneObject(Engine* engine, std::string name);
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Engine& GetEngine() const { return *engine_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  // Names from the top of the tree down, joined by '/'.
  std::string Path() const;

  bool ActiveSelf() const { return active_; }
  // Active itself and every parent active; kept up to date by every change of either.
  bool IsActiveInTree() const { return activeInTree_; }
  // A live object belongs to the running scene (or is kept across scenes); templates are not live.
  bool IsLive() const { return live_; }
  bool IsRemovalPending() const { return removalPending_; }

  // Placement. Angles are Euler degrees (z, then x, then y).
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);
  Quat LocalRotation() const { return Rotation(); }
  void SetLocalRotation(Quat q);
  Vec3 LocalAngles() const { return localAngles_; }
  void SetLocalAngles(Vec3 degrees);
  Quat WorldRotation() const;
  void SetWorldRotation(Quat q);
  // World Euler angles. While the object and its parents turn about z only, angles are summed
  // as given (so a spin to 2520 reads 2520); otherwise they are wrapped into [0, 360).
  Vec3 WorldAngles() const;
  void SetWorldAngles(Vec3 degrees);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  Vec3 WorldScale() const;  // product of the scales up the tree (rotation ignored)
  // Local +y in world space.
  Vec3 UpDirection() const;
  // Turns the object by Euler degrees about its own axes.
  void TurnObject(Vec3 degrees);
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // The tint that TweenColor works on; drawn colour = colour x tint.
  Color Tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  // Tree.
  SceneObject* Parent() const { return parent_; }
  int CountChildren() const { return static_cast<int>(children_.size()); }
  SceneObject* ChildAt(int index) const;  // script error when out of range
  const std::vector<std::shared_ptr<SceneObject>>& Children() const { return children_; }
  bool IsInSubtreeOf(const SceneObject* other) const;
  // Moves the object under a new parent (nullptr: top of the scene), keeping its world placement.
  void Reparent(SceneObject* newParent);

  // Components, in attachment order.
  const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }
  template <class T>
  T* FindComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  // Own first, then active descendants in tree order.
  template <class T>
  T* FindComponentInTree() const {
    if (T* t = FindComponent<T>()) return t;
    for (auto& ch : children_)
      if (ch->ActiveSelf())
        if (T* t = ch->FindComponentInTree<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponentsInTree() const {
    std::vector<T*> out;
    CollectInTree<T>(out);
    return out;
  }
  Component* FindComponentOfClass(const ClassInfo& cls) const;

 private:
  friend class Engine;
  template <class T>
  void CollectInTree(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    for (auto& ch : children_)
      if (ch->ActiveSelf()) ch->CollectInTree<T>(out);
  }
  bool ParentChainTurnsAboutZOnly() const;
  // The placement of the object (and so of its subtree) changed: noted for the physics layer.
  void PlacementChanged() {
    if (live_ && !placementNoted_) NotePlacement();
  }
  void NotePlacement();
  // Takes the object's and its parent's flags again, and down the subtree where that changes.
  void RefreshActiveInTree();

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool activeInTree_ = true;
  bool live_ = false;
  bool removalPending_ = false;
  bool kept_ = false;
  bool placementNoted_ = false;  // in the engine's list of moved objects, at placementIndex_
  size_t placementIndex_ = 0;
  Vec3 localPosition_;
  // Angles are the source of truth; the quaternion is made from them when first needed.
  const Quat& Rotation() const {
    if (rotationStale_) {
      localRotation_ = RotationFromAngles(localAngles_);
      rotationStale_ = false;
    }
    return localRotation_;
  }
  mutable Quat localRotation_;
  mutable bool rotationStale_ = false;
  Vec3 localAngles_;
  Vec3 localScale_{1, 1, 1};
  Color tint_;
  SceneObject* parent_ = nullptr;
  std::vector<std::shared_ptr<SceneObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  uint64_t componentsVersion_ = 0;  // bumped by every change of components_
  // The components that have the method last sent to the object by name, valid while neither
  // the components nor any class's methods changed (the engine's).
  struct MessageTargets {
    uint64_t hash = 0;
    std::string name;
    uint64_t componentsVersion = 0;
    uint64_t methodGeneration = 0;
    uint64_t builds = 0;  // times it was found again
    struct Target {
      size_t index;  // in components_
      Component* component;
      const MethodInfo* method;
    };
    std::vector<Target> targets;
  };
  std::unique_ptr<MessageTargets> messageTargets_;
  std::string templatePath_;  // set on templates registered under an asset path
};

using ObjectRef = Ref<SceneObject>;

inline SceneObject* ParentOf(const SceneObject* o) { return o ? o->Parent() : nullptr; }

}  // namespace mg
