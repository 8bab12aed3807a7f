/*
 * Holds the component class records and answers lookups by name over them. Registry owns the
 * records; each ClassInfo points to its base, and field and method lookups walk that chain so that
 * the derived class wins. Methods go through a per-class table sorted by hash, built on the first
 * lookup and again once AddMethod has moved the shared generation on.
 */
#include "platform/registry.h"

#include <algorithm>
#include <stdexcept>

#include "platform/object.h"

namespace mg {

void ThrowScriptError(const std::string& what) { throw ScriptError(what); }

std::string FieldType::Describe() const {
  switch (kind) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::String: return "text";
    case FieldKind::Vec2: return "vec2";
    case FieldKind::Vec3: return "vec3";
    case FieldKind::Color: return "color";
    case FieldKind::Object: return "object";
    case FieldKind::Component:
      return std::string("component ") + (componentClass ? componentClass->Name() : "?");
    case FieldKind::Asset: return AssetKindName(assetKind);
    case FieldKind::List: return "list of " + (element ? element->Describe() : std::string("?"));
  }
  return "?";
}

bool ClassInfo::IsA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base_)
    if (c == &other) return true;
  return false;
}

// Null for a class without a factory, such as an abstract one.
std::shared_ptr<Component> ClassInfo::Create() const { return factory_ ? factory_() : nullptr; }

// The pointers lead into the classes' own field vectors, so a field added later can leave them
// dangling.
std::vector<const FieldInfo*> ClassInfo::Fields() const {
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = this; c; c = c->base_) chain.push_back(c);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (auto& f : (*it)->fields_) out.push_back(&f);
  return out;
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
  for (const ClassInfo* c = this; c; c = c->base_)
    for (auto& f : c->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

void ClassInfo::AddMethod(MethodInfo method) {
  methods_.push_back(std::move(method));
  // The counter is shared by all classes, because push_back may have moved methods that derived
  // tables point to.
  ++methodGeneration_;
}

void ClassInfo::BuildMethodTable() const {
  table_.clear();
  hashBits_ = 0;
  for (const ClassInfo* c = this; c; c = c->base_)
    for (auto& m : c->methods_) {
      // The walk starts at the most derived class, so the first entry of a name is the override
      // and later ones are dropped.
      bool shadowed = std::any_of(table_.begin(), table_.end(),
                                  [&](const Entry& e) { return e.name == m.name; });
      if (!shadowed) table_.push_back({HashName(m.name), m.name, &m});
    }
  std::stable_sort(table_.begin(), table_.end(),
                   [](const Entry& a, const Entry& b) { return a.hash < b.hash; });
  // Each hash sets one of 64 bits chosen by its top six bits. A clear bit proves a name absent
  // without a search; a set bit proves nothing.
  for (const Entry& e : table_) hashBits_ |= HashBit(e.hash);
  tableGeneration_ = methodGeneration_;
}

const MethodInfo* ClassInfo::FindInLongTable(std::string_view name, uint64_t hash) const {
  auto it = std::lower_bound(table_.begin(), table_.end(), hash,
                             [](const Entry& e, uint64_t h) { return e.hash < h; });
  // Different names with equal hashes stand side by side, so the scan goes on until the hash
  // changes.
  for (; it != table_.end() && it->hash == hash; ++it)
    if (it->name == name) return it->method;
  return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view name) const {
  return FindMethodHashed(name, HashName(name));
}

Registry& Registry::Get() {
  // Built on the first call, so it is ready even for code that runs during static initialisation.
  static Registry r;
  return r;
}

const ClassInfo* Registry::Find(std::string_view name) const {
  for (auto& c : classes_)
    if (c->Name() == name) return c.get();
  return nullptr;
}

std::vector<const ClassInfo*> Registry::All() const {
  std::vector<const ClassInfo*> out;
  for (auto& c : classes_) out.push_back(c.get());
  return out;
}

ClassInfo& Registry::Make(std::string name, ClassInfo* base) {
  if (Find(name))
    throw std::logic_error("the component class name '" + name +
                           "' is taken already: scene files could not tell the two apart");
  // Each record has its own allocation, so references and base pointers handed out stay valid when
  // the vector grows.
  classes_.push_back(std::make_unique<ClassInfo>(std::move(name), base));
  return *classes_.back();
}

}  // namespace mg
