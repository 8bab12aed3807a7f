// One registry of component classes: their editor fields (name, type, default) and the methods
// that can be reached by name. SendByName, tween completions, delayed calls, cloning and the
// scene loader all go through it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/assets.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace mg {

class Component;
class ObjectScript;
class SceneObject;
class ClassInfo;

template <class T>
ClassInfo& ClassInfoOf();

// The argument of a call by name: none, an int or a scene object.
struct CallArg {
  enum class Kind { None, Int, Object };
  Kind kind = Kind::None;
  int i = 0;
  Ref<SceneObject> object;
  CallArg() = default;
  CallArg(int v) : kind(Kind::Int), i(v) {}  // NOLINT
  CallArg(SceneObject* o) : kind(Kind::Object), object(o) {}  // NOLINT
  bool operator==(const CallArg& o) const {
    return kind == o.kind && i == o.i && object.Raw() == o.object.Raw();
  }
};

enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Color, Object, Component, Asset, List };

struct FieldType {
  FieldKind kind = FieldKind::Int;
  const ClassInfo* componentClass = nullptr;  // Component refs
  AssetKind assetKind = AssetKind::Sprite;    // Asset refs
  std::shared_ptr<const FieldType> element;   // List
  std::string Describe() const;
};

// Supplies field values to a setter; the scene loader implements it over its file format and
// throws from any Read when the value has the wrong type.
class FieldReader {
 public:
  virtual ~FieldReader() = default;
  virtual bool ReadBool() = 0;
  virtual int ReadInt() = 0;
  virtual float ReadFloat() = 0;
  virtual std::string ReadString() = 0;
  virtual Vec2 ReadVec2() = 0;
  virtual Vec3 ReadVec3() = 0;
  virtual Color ReadColor() = 0;
  virtual SceneObject* ReadObject() = 0;  // nullptr: none
  virtual Component* ReadComponent(const ClassInfo& cls) = 0;
  virtual const Asset* ReadAsset(AssetKind kind) = 0;
  // Lists: BeginList returns the element count, then Element(i) before reading element i.
  virtual size_t BeginList() = 0;
  virtual void Element(size_t index) = 0;
  virtual void EndList() = 0;
};

// Receives field values, for snapshots, dumps and defaults.
class FieldWriter {
 public:
  virtual ~FieldWriter() = default;
  virtual void WriteBool(bool v) = 0;
  virtual void WriteInt(int v) = 0;
  virtual void WriteFloat(float v) = 0;
  virtual void WriteString(const std::string& v) = 0;
  virtual void WriteVec2(Vec2 v) = 0;
  virtual void WriteVec3(Vec3 v) = 0;
  virtual void WriteColor(Color v) = 0;
  virtual void WriteObject(const SceneObject* o) = 0;
  virtual void WriteComponent(const Component* c) = 0;
  virtual void WriteAsset(const Asset* a) = 0;
  virtual void BeginList(size_t count) = 0;
  virtual void EndList() = 0;
};

// Maps the objects and components of a cloned tree to their copies.
class CloneMap {
 public:
  virtual ~CloneMap() = default;
  virtual SceneObject* MapObject(SceneObject* original) const = 0;
  virtual Component* MapComponent(Component* original) const = 0;
};

struct FieldInfo {
  std::string name;
  FieldType type;
  std::function<void(Component&, FieldReader&)> read;
  std::function<void(const Component&, FieldWriter&)> write;
  std::function<void(Component& dst, const Component& src, const CloneMap&)> copy;
};

struct MethodInfo {
  enum class Signature { NoArg, IntArg, ObjectArg };
  std::string name;
  Signature signature = Signature::NoArg;
  bool isStatic = false;
  std::function<void(Component*, const CallArg&)> invoke;
};

class ClassInfo {
 public:
  ClassInfo(std::string name, ClassInfo* base) : name_(std::move(name)), base_(base) {}
  const std::string& Name() const { return name_; }
  const ClassInfo* Base() const { return base_; }
  bool IsA(const ClassInfo& other) const;
  bool CanCreate() const { return static_cast<bool>(factory_); }
  std::shared_ptr<Component> Create() const;

  // Own and inherited, base class first.
  std::vector<const FieldInfo*> Fields() const;
  const FieldInfo* FindField(std::string_view name) const;
  // Own first, then the base chain.
  const MethodInfo* FindMethod(std::string_view name) const;
  // The same with the name's HashName given, for callers that look one name up in many classes.
  const MethodInfo* FindMethodHashed(std::string_view name, uint64_t hash) const {
    if (tableGeneration_ != methodGeneration_) BuildMethodTable();
    if (!(hashBits_ & HashBit(hash))) return nullptr;  // no method of this class hashes so
    if (table_.size() <= kShortTable) {
      for (const Entry& e : table_)
        if (e.hash == hash && SameName(e.name, name)) return e.method;
      return nullptr;
    }
    return FindInLongTable(name, hash);
  }

  std::vector<FieldInfo>& OwnFields() { return fields_; }
  const std::vector<MethodInfo>& OwnMethods() const { return methods_; }
  // Method names are short: compared in line rather than through a library call.
  static bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  // Changes with every method added to any class.
  static uint64_t MethodGeneration() { return methodGeneration_; }
  // Adds a by-name method; lookups made from then on see it (in derived classes too).
  void AddMethod(MethodInfo method);
  void SetFactory(std::function<std::shared_ptr<Component>()> f) { factory_ = std::move(f); }
  // False when the class and its bases up to the script base leave the physics-step hook as
  // the base's empty one: the engine need not call it.
  bool RunsPhysicsStep() const { return runsPhysicsStep_; }
  void SetRunsPhysicsStep(bool runs) { runsPhysicsStep_ = runs; }

 private:
  struct Entry {
    uint64_t hash;
    std::string_view name;
    const MethodInfo* method;
  };
  static constexpr size_t kShortTable = 8;  // searched in order; longer ones by halving
  static uint64_t HashBit(uint64_t hash) { return uint64_t{1} << (hash >> 58); }
  void BuildMethodTable() const;
  const MethodInfo* FindInLongTable(std::string_view name, uint64_t hash) const;
  // Bumped by every AddMethod, so tables built before it (of the class or of one derived from
  // it, whose entries point into the base's methods) are built again.
  static inline uint64_t methodGeneration_ = 1;
  std::string name_;
  ClassInfo* base_;
  std::function<std::shared_ptr<Component>()> factory_;
  bool runsPhysicsStep_ = true;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  mutable uint64_t tableGeneration_ = 0;  // the method generation table_ was built at; 0: never
  mutable uint64_t hashBits_ = 0;         // HashBit of every entry of table_
  mutable std::vector<Entry> table_;      // sorted by hash, own methods win
};

// FNV-1a of a method name.
inline uint64_t HashName(std::string_view name) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Process-wide list of component classes by name.
class Registry {
 public:
  static Registry& Get();
  const ClassInfo* Find(std::string_view name) const;
  std::vector<const ClassInfo*> All() const;
  // A new class record. A name already taken is refused (std::logic_error): scene files and
  // calls by name find classes by name, so two of one name would be a silent mix-up.
  ClassInfo& Make(std::string name, ClassInfo* base);

 private:
  std::vector<std::unique_ptr<ClassInfo>> classes_;
};

// ---- field traits: how each field type is read, written and copied ----

template <class T, class = void>
struct FieldTraits;

#define MG_PLAIN_FIELD(Type, Kind, Read, Write)                                  \
  template <>                                                                   \
  struct FieldTraits<Type> {                                                    \
    static FieldType Describe() { return FieldType{FieldKind::Kind, {}, {}, {}}; } \
    static void ReadInto(FieldReader& r, Type& v) { v = r.Read(); }             \
    static void WriteFrom(FieldWriter& w, const Type& v) { w.Write(v); }        \
    static void Copy(Type& d, const Type& s, const CloneMap&) { d = s; }        \
  };
MG_PLAIN_FIELD(bool, Bool, ReadBool, WriteBool)
MG_PLAIN_FIELD(int, Int, ReadInt, WriteInt)
MG_PLAIN_FIELD(float, Float, ReadFloat, WriteFloat)
MG_PLAIN_FIELD(std::string, String, ReadString, WriteString)
MG_PLAIN_FIELD(Vec2, Vec2, ReadVec2, WriteVec2)
MG_PLAIN_FIELD(Vec3, Vec3, ReadVec3, WriteVec3)
MG_PLAIN_FIELD(Color, Color, ReadColor, WriteColor)
#undef MG_PLAIN_FIELD

template <>
struct FieldTraits<Ref<SceneObject>> {
  static FieldType Describe() { return FieldType{FieldKind::Object, {}, {}, {}}; }
  static void ReadInto(FieldReader& r, Ref<SceneObject>& v) { v = r.ReadObject(); }
  static void WriteFrom(FieldWriter& w, const Ref<SceneObject>& v) { w.WriteObject(v.Get()); }
  static void Copy(Ref<SceneObject>& d, const Ref<SceneObject>& s, const CloneMap& m) {
    d = m.MapObject(s.Get());
  }
};

template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static FieldType Describe() { return FieldType{FieldKind::Component, &ClassInfoOf<C>(), {}, {}}; }
  static void ReadInto(FieldReader& r, Ref<C>& v) {
    v = static_cast<C*>(r.ReadComponent(ClassInfoOf<C>()));
  }
  static void WriteFrom(FieldWriter& w, const Ref<C>& v) { w.WriteComponent(v.Get()); }
  static void Copy(Ref<C>& d, const Ref<C>& s, const CloneMap& m) {
    d = static_cast<C*>(m.MapComponent(s.Get()));
  }
};

template <class A>
struct FieldTraits<const A*, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
  static FieldType Describe() { return FieldType{FieldKind::Asset, nullptr, A::kKind, {}}; }
  static void ReadInto(FieldReader& r, const A*& v) {
    v = static_cast<const A*>(r.ReadAsset(A::kKind));
  }
  static void WriteFrom(FieldWriter& w, const A* v) { w.WriteAsset(v); }
  static void Copy(const A*& d, const A* s, const CloneMap&) { d = s; }
};

template <class E>
struct FieldTraits<std::vector<E>> {
  static FieldType Describe() {
    return FieldType{FieldKind::List, nullptr, {}, std::make_shared<FieldType>(FieldTraits<E>::Describe())};
  }
  static void ReadInto(FieldReader& r, std::vector<E>& v) {
    size_t n = r.BeginList();
    std::vector<E> out(n);
    for (size_t i = 0; i < n; ++i) {
      r.Element(i);
      FieldTraits<E>::ReadInto(r, out[i]);
    }
    r.EndList();
    v = std::move(out);
  }
  static void WriteFrom(FieldWriter& w, const std::vector<E>& v) {
    w.BeginList(v.size());
    for (const E& e : v) FieldTraits<E>::WriteFrom(w, e);
    w.EndList();
  }
  static void Copy(std::vector<E>& d, const std::vector<E>& s, const CloneMap& m) {
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldTraits<E>::Copy(d[i], s[i], m);
  }
};

// Declares the fields and by-name methods of a class, in a class's static Describe().
template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class F, class C>
  ClassBuilder& Field(const char* name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = name;
    f.type = FieldTraits<F>::Describe();
    f.read = [member](Component& c, FieldReader& r) {
      FieldTraits<F>::ReadInto(r, static_cast<T&>(c).*member);
    };
    f.write = [member](const Component& c, FieldWriter& w) {
      FieldTraits<F>::WriteFrom(w, static_cast<const T&>(c).*member);
    };
    f.copy = [member](Component& d, const Component& s, const CloneMap& m) {
      FieldTraits<F>::Copy(static_cast<T&>(d).*member, static_cast<const T&>(s).*member, m);
    };
    info_.OwnFields().push_back(std::move(f));
    return *this;
  }

  template <class C>
  ClassBuilder& Method(const char* name, void (C::*m)()) {
    return Add(name, MethodInfo::Signature::NoArg, false,
               [m](Component* c, const CallArg&) { (static_cast<T*>(c)->*m)(); });
  }
  template <class C>
  ClassBuilder& Method(const char* name, void (C::*m)(int)) {
    return Add(name, MethodInfo::Signature::IntArg, false,
               [m](Component* c, const CallArg& a) { (static_cast<T*>(c)->*m)(a.i); });
  }
  template <class C>
  ClassBuilder& Method(const char* name, void (C::*m)(SceneObject*)) {
    return Add(name, MethodInfo::Signature::ObjectArg, false,
               [m](Component* c, const CallArg& a) { (static_cast<T*>(c)->*m)(a.object.Get()); });
  }
  ClassBuilder& StaticMethod(const char* name, void (*f)()) {
    return Add(name, MethodInfo::Signature::NoArg, true, [f](Component*, const CallArg&) { f(); });
  }
  // A by-name method given as a callable that receives the call's argument, whatever it is: for
  // test doubles that record what reaches them. May be added after the class is in use.
  ClassBuilder& Handler(const char* name, std::function<void(T&, const CallArg&)> fn) {
    return Add(name, MethodInfo::Signature::NoArg, false,
               [fn = std::move(fn)](Component* c, const CallArg& a) { fn(static_cast<T&>(*c), a); });
  }

 private:
  ClassBuilder& Add(const char* name, MethodInfo::Signature sig, bool isStatic,
                    std::function<void(Component*, const CallArg&)> fn) {
    MethodInfo mi;
    mi.name = name;
    mi.signature = sig;
    mi.isStatic = isStatic;
    mi.invoke = std::move(fn);
    info_.AddMethod(std::move(mi));
    return *this;
  }
  ClassInfo& info_;
};

template <class T>
concept HasDescribe = requires(ClassBuilder<T>& b) { T::Describe(b); };

// The class record of T, made on first use: name, base, factory, then T::Describe.
template <class T>
ClassInfo& ClassInfoOf() {
  static ClassInfo* slot = nullptr;
  if (slot) return *slot;
  ClassInfo* base = nullptr;
  if constexpr (!std::is_same_v<typename T::Super, void>) base = &ClassInfoOf<typename T::Super>();
  slot = &Registry::Get().Make(T::kClassName, base);
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    slot->SetFactory([] { return std::static_pointer_cast<Component>(std::make_shared<T>()); });
  T::template MgDescribeHooks<T>(*slot);
  if constexpr (HasDescribe<T>) {
    ClassBuilder<T> b(*slot);
    T::Describe(b);
  }
  return *slot;
}

// Put inside every component class: MG_CLASS(Up, mg::ObjectScript)
#define MG_CLASS(Cls, Base)                                                       \
 public:                                                                          \
  using Super = Base;                                                             \
  static constexpr const char* kClassName = #Cls;                                 \
  static ::mg::ClassInfo& StaticClass() { return ::mg::ClassInfoOf<Cls>(); }      \
  const ::mg::ClassInfo& Class() const override { return StaticClass(); }         \
  /* which hooks of the script base the class leaves as they are (see ClassInfo) */ \
  template <class Self>                                                           \
  static void MgDescribeHooks(::mg::ClassInfo& c) {                               \
    if constexpr (requires { &Self::OnPhysicsStep; })                             \
      c.SetRunsPhysicsStep(!std::is_same_v<decltype(&Self::OnPhysicsStep),        \
                                           void (::mg::ObjectScript::*)()>);      \
  }                                                                               \
                                                                                  \
 private:

}  // namespace mg
