// Checking a game's data: the game file, asset manifests, template files and scene files read
// into their checked forms; templates expanded into instances, references and values resolved.
// The first problem is a LoadError naming the file, the place and what is wrong.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <deque>
#include <unordered_set>

#include "platform/scene_data.h"
#include "platform/sound_files.h"
#include "platform/synth.h"

namespace mg::loader {

namespace {

namespace fs = std::filesystem;

constexpr int kFormat = 1;
constexpr int kMaxTreeDepth = 48;       // nesting of objects, instances included
constexpr size_t kMaxObjects = 100000;  // objects per file, instances included

// Whole and other numbers get different words, so that GetInt can answer 1.5 with "must be a whole
// number, not a number".
std::string TypeName(const JsonValue& j) {
  switch (j.GetKind()) {
    case JsonValue::Kind::Null:
      return "null";
    case JsonValue::Kind::Bool:
      return "true/false";
    case JsonValue::Kind::String:
      return "a text";
    case JsonValue::Kind::Array:
      return "a list";
    case JsonValue::Kind::Object:
      return "an object";
    case JsonValue::Kind::Float:
      return "a number";
    case JsonValue::Kind::Int:
    case JsonValue::Kind::Unsigned:
      return "a whole number";
  }
  return "something else";
}

// The JSON pointer of node inside at, added to out; false when it is not there.
bool PointerTo(const JsonValue& at, const JsonValue* node, std::string& out) {
  // Nodes are matched by address, not by value, so equal values in a document still get their own
  // pointers. The search works only on the very document the node came from.
  if (&at == node) return true;
  // The search builds its path in one shared string and cuts it back to this length after each
  // branch that does not hold the node.
  size_t mark = out.size();
  if (at.IsObject()) {
    for (const JsonMember& m : at.Members()) {
      out += '/';
      out += EscapeToken(m.key);
      if (PointerTo(m.value, node, out)) return true;
      out.resize(mark);
    }
  } else if (at.IsArray()) {
    for (size_t i = 0; i < at.Size(); ++i) {
      out += '/';
      out += std::to_string(i);
      if (PointerTo(at[i], node, out)) return true;
      out.resize(mark);
    }
  }
  return false;
}

// The pointer of a document's root is the empty string, which would show as nothing in a message.
std::string PlaceText(std::string ptr) { return ptr.empty() ? "(top)" : ptr; }

// ---- small readers of JSON values ----

const JsonValue* Opt(const JsonValue& obj, const char* key) { return obj.Find(key); }

// Turns a misspelt optional key into an error instead of a silently missing value. Callers check
// that obj is an object first, as its members are read at once.
void OnlyKeys(const JsonValue& obj, const Loc& loc, std::initializer_list<const char*> keys) {
  for (const JsonMember& m : obj.Members()) {
    bool known = false;
    for (const char* k : keys)
      if (m.key == k) known = true;
    if (!known) {
      std::string list;
      for (const char* k : keys) list += std::string(list.empty() ? "" : ", ") + k;
      loc.Key(m.key).Fail("unknown key " + Shown(m.key) + " (known here: " + list + ")");
    }
  }
}

// Here and in the readers below, the code after a Fail counts on it not returning: the value is
// used as the right type with no further test.
const JsonValue& NeedObject(const JsonValue& j, const Loc& loc, const char* what) {
  if (!j.IsObject()) loc.Fail(std::string(what) + " must be a JSON object, not " + TypeName(j));
  return j;
}

const JsonValue& NeedArray(const JsonValue& j, const Loc& loc, const char* what) {
  if (!j.IsArray()) loc.Fail(std::string(what) + " must be a list, not " + TypeName(j));
  return j;
}

std::string GetString(const JsonValue& j, const Loc& loc, const char* what) {
  if (!j.IsString()) loc.Fail(std::string(what) + " must be a text, not " + TypeName(j));
  return std::string(j.Text());
}

std::string GetNonEmpty(const JsonValue& j, const Loc& loc, const char* what) {
  std::string s = GetString(j, loc, what);
  if (s.empty()) loc.Fail(std::string(what) + " must not be empty");
  return s;
}

bool GetBool(const JsonValue& j, const Loc& loc, const char* what) {
  if (!j.IsBool()) loc.Fail(std::string(what) + " must be true or false, not " + TypeName(j));
  return j.Bool();
}

float GetFloat(const JsonValue& j, const Loc& loc, const char* what) {
  if (!j.IsNumber()) loc.Fail(std::string(what) + " must be a number, not " + TypeName(j));
  double d = j.Number();
  // JSON numbers arrive as doubles. 1e39 is finite as a double but above FLT_MAX, so it is refused
  // here rather than converted to a float that cannot hold it.
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) loc.Fail(std::string(what) + " is out of range");
  return static_cast<float>(d);
}

int GetInt(const JsonValue& j, const Loc& loc, const char* what) {
  if (!j.IsInteger())
    loc.Fail(std::string(what) + " must be a whole number, not " + TypeName(j));
  // Unsigned values are compared in their own type, because one above the int64_t range would not
  // survive Int(). 3000000000 fails here, as it is above INT_MAX.
  if (j.IsUnsigned()) {
    uint64_t u = j.Unsigned();
    if (u > static_cast<uint64_t>(INT_MAX)) loc.Fail(std::string(what) + " is out of range");
    return static_cast<int>(u);
  }
  int64_t v = j.Int();
  if (v < INT_MIN || v > INT_MAX) loc.Fail(std::string(what) + " is out of range");
  return static_cast<int>(v);
}

// shape is the wording of the accepted forms. A position of [1, 2] fails as "a position must be
// [x, y, z], not a list of 2"; the count is added only when the value is a list.
std::vector<float> GetNumbers(const JsonValue& j, const Loc& loc, const char* what, size_t minCount,
                              size_t maxCount, const char* shape) {
  if (!j.IsArray() || j.Size() < minCount || j.Size() > maxCount)
    loc.Fail(std::string(what) + " must be " + shape + ", not " + TypeName(j) +
             (j.IsArray() ? " of " + std::to_string(j.Size()) : std::string()));
  std::vector<float> out;
  for (size_t i = 0; i < j.Size(); ++i) out.push_back(GetFloat(j[i], loc.At(i), "each part"));
  return out;
}

Vec2 GetVec2(const JsonValue& j, const Loc& loc, const char* what) {
  auto n = GetNumbers(j, loc, what, 2, 2, "[x, y]");
  return {n[0], n[1]};
}

Vec3 GetVec3(const JsonValue& j, const Loc& loc, const char* what) {
  auto n = GetNumbers(j, loc, what, 3, 3, "[x, y, z]");
  return {n[0], n[1], n[2]};
}

// Hex text is scaled to 0..1, while list parts are taken as they stand, with no range check beyond
// that of GetFloat. "#ff8000" gives 1, 128/255 (about 0.5), 0 and alpha 1.
Color GetColor(const JsonValue& j, const Loc& loc, const char* what) {
  if (j.IsString()) {
    std::string_view s = j.Text();
    auto hex = [](char ch) -> int {
      if (ch >= '0' && ch <= '9') return ch - '0';
      if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
      if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
      return -1;
    };
    // A length of 7 or 9 leaves an even number of digits after the '#', so s[i + 1] below stays
    // inside the text.
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    // The alpha of 1 stays when the text has only six digits.
    float parts[4] = {1, 1, 1, 1};
    // i stands on the first digit of each pair: 1, 3, 5 and 7 fill parts 0, 1, 2 and 3. The test
    // of ok comes first, so a text of the wrong length is never indexed.
    for (size_t i = 1; ok && i < s.size(); i += 2) {
      int hi = hex(s[i]), lo = hex(s[i + 1]);
      if (hi < 0 || lo < 0)
        ok = false;
      else
        parts[(i - 1) / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (!ok)
      loc.Fail(std::string(what) +
               " must be [r, g, b, a], [r, g, b], \"#rrggbb\" or \"#rrggbbaa\"");
    return {parts[0], parts[1], parts[2], parts[3]};
  }
  auto n = GetNumbers(j, loc, what, 3, 4, "[r, g, b, a], [r, g, b], \"#rrggbb\" or \"#rrggbbaa\"");
  return {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

// A document without "format" is accepted; one that gives it must give exactly kFormat.
void CheckFormat(const JsonValue& doc, const Loc& top) {
  if (const JsonValue* f = Opt(doc, "format")) {
    int v = GetInt(*f, top.Key("format"), "\"format\"");
    if (v != kFormat)
      top.Key("format").Fail("format " + std::to_string(v) + " is not known (this build reads " +
                             std::to_string(kFormat) + ")");
  }
}

// Asset paths and template paths: names joined by '/', no empty part.
void CheckAssetPath(const std::string& p, const Loc& loc) {
  // Must come before the next test, since front() and back() need a non-empty string.
  if (p.empty()) loc.Fail("an asset path must not be empty");
  if (p.front() == '/' || p.back() == '/' || p.find("//") != std::string::npos)
    loc.Fail("the asset path " + Shown(p) + " has an empty part");
}

// ---- the reader of one game: files, templates, instances and references ----

class Reader {
 public:
  // Keeps references to both arguments, so they must outlive the Reader. game is filled in place
  // as reading goes on.
  Reader(GameContent& game, const Source& source) : game_(game), source_(source) {}

  // from is the place that named the file, so a file that cannot be read is reported at its entry
  // in the list. Parsing gets the name of the file itself.
  std::unique_ptr<JsonDocument> Load(const std::string& rel, const Loc& from) {
    std::string problem;
    auto text = source_.Read(rel, problem);
    if (!text) from.Fail(problem);
    return JsonDocument::Parse(std::move(*text), *game_.NameOf(rel));
  }

  void ReadGameFile(const JsonValue& doc, const std::string* file);

 private:
  void ReadSoundSource(const JsonValue& j, const Loc& al, AssetDef& a);
  // structure
  std::unique_ptr<ObjectDef> ReadObject(const JsonValue& j, const Loc& loc, ObjectDef* parent,
                                        Scope& scope, int depth, bool templateRoot);
  std::unique_ptr<ComponentDef> ReadComponent(const JsonValue& j, const Loc& loc, ObjectDef* owner,
                                              Scope& scope);
  void Register(Scope& scope, const std::string& id, Named named);
  void ReadTemplates(const JsonValue& arr, const Loc& loc, TemplateList& out, bool sceneLocal);
  void ReadManifest(const JsonValue& doc, const Loc& top);
  std::shared_ptr<SceneContent> ReadScene(const JsonValue& doc, const Loc& top);
  void Counted(const Loc& loc) {
    if (++objectCount_ > kMaxObjects)
      loc.Fail("more than " + std::to_string(kMaxObjects) +
               " objects in one file (instances included)");
  }

  // templates and instances
  TemplateDef* FindTemplate(std::string_view id) const;
  void Process(TemplateDef& t, const Loc& from);
  void ExpandInstances(ObjectDef& node, int depth);
  size_t Instantiate(const TemplateDef& t, ObjectDef& node);
  std::unique_ptr<ObjectDef> CopyTree(
      const ObjectDef& src, ObjectDef* parent, std::unordered_map<const void*, void*>& map,
      std::vector<std::pair<const ComponentDef*, ComponentDef*>>& pairs, const SavedLoc& at);

  // references and values
  void ResolveTree(ObjectDef& node, const Scope& scope);
  Value ResolveValue(const JsonValue& j, const FieldType& t, const Scope& scope, const Loc& loc);
  Named Target(const JsonValue& j, const Scope& scope, const Loc& loc, bool componentField);
  ObjectDef* FindPath(const Scope& scope, const std::string& path, const Loc& loc) const;

  GameContent& game_;
  const Source& source_;
  // The objects under one parent (or at the top of a scope) by name, made on the first path
  // lookup there; twice: more than one has the name.
  struct NameIndex {
    std::unordered_map<std::string_view, std::pair<ObjectDef*, bool>> byName;
  };
  const NameIndex& ChildrenByName(const Scope& scope, const ObjectDef* parent) const;

  TemplateList* sceneTemplates_ = nullptr;  // while a scene is read
  // The keys are views of the id strings inside the TemplateDefs. These are held by unique_ptr and
  // do not move when their list grows, but a template must live as long as its entry here.
  std::unordered_map<std::string_view, TemplateDef*> sceneTemplateIds_, gameTemplateIds_;
  std::unordered_map<std::string_view, const TemplateDef*> templateAssetPaths_;
  // Keyed by the address of a parent object or of a scope. Entries are not removed, so an object
  // or scope that was looked up must not be freed while the Reader is still in use, or a new one
  // at the same address would get the old names. It is mutable because the lookups are const.
  mutable std::unordered_map<const void*, NameIndex> nameIndexes_;
  std::vector<std::string> expanding_;  // template ids, for cycle messages
  size_t objectCount_ = 0;
};

// Objects and components share one set of ids per scope. emplace keeps the first entry when the id
// is taken, which lets the message give both places.
void Reader::Register(Scope& scope, const std::string& id, Named named) {
  auto [it, fresh] = scope.ids.emplace(id, named);
  if (!fresh)
    named.loc.Fail("the id " + Shown(id) + " is used twice in " + scope.what + " (first at " +
                   it->second.loc.Place() + ")");
}

// Reads one object and, through itself, its children. Nothing is looked up yet: instanceOf stays a
// name for ExpandInstances and field values stay raw for ResolveTree, because both may refer to
// things further down the file. The root of a tree has depth 1.
std::unique_ptr<ObjectDef> Reader::ReadObject(const JsonValue& j, const Loc& loc, ObjectDef* parent,
                                              Scope& scope, int depth, bool templateRoot) {
  NeedObject(j, loc, "an object");
  // Tested before any child is read, so the recursion cannot go past the limit however deep the
  // JSON is.
  if (depth > kMaxTreeDepth)
    loc.Fail("objects nested deeper than " + std::to_string(kMaxTreeDepth) + " levels");
  Counted(loc);
  if (templateRoot)
    OnlyKeys(j, loc,
             {"id", "asset_path", "instance", "name", "tag", "active", "position", "rotation",
              "scale", "tint", "components", "children"});
  else
    OnlyKeys(j, loc,
             {"id", "instance", "name", "tag", "active", "position", "rotation", "scale", "tint",
              "components", "children"});
  auto o = std::make_unique<ObjectDef>();
  o->parent = parent;
  o->loc = loc.Save(j);
  if (const JsonValue* v = Opt(j, "instance"))
    o->instanceOf = GetNonEmpty(*v, loc.Key("instance"), "\"instance\"");
  if (const JsonValue* v = Opt(j, "name")) {
    o->name = GetNonEmpty(*v, loc.Key("name"), "a name");
    // FindPath splits at '/', so an object with one in its name could not be reached by a path.
    if (o->name.find('/') != std::string::npos) loc.Key("name").Fail("a name must not hold '/'");
    // given marks what the JSON itself set. Instantiate needs it to tell a value that was left
    // out, which the template supplies, from one written out that happens to equal the default.
    o->given |= kGivenName;
  } else if (o->instanceOf.empty()) {
    // Only an instance may leave its name out; it takes the name of the template's root in
    // Instantiate.
    loc.Fail("an object needs a \"name\"");
  }
  if (const JsonValue* v = Opt(j, "tag")) {
    o->tag = GetNonEmpty(*v, loc.Key("tag"), "a tag");
    o->given |= kGivenTag;
  }
  if (const JsonValue* v = Opt(j, "active")) {
    o->active = GetBool(*v, loc.Key("active"), "\"active\"");
    o->given |= kGivenActive;
  }
  if (const JsonValue* v = Opt(j, "position")) {
    o->position = GetVec3(*v, loc.Key("position"), "a position");
    o->given |= kGivenPosition;
  }
  if (const JsonValue* v = Opt(j, "rotation")) {
    o->rotation = GetVec3(*v, loc.Key("rotation"), "a rotation");
    o->given |= kGivenRotation;
  }
  if (const JsonValue* v = Opt(j, "scale")) {
    o->scale = GetVec3(*v, loc.Key("scale"), "a scale");
    o->given |= kGivenScale;
  }
  if (const JsonValue* v = Opt(j, "tint")) {
    o->tint = GetColor(*v, loc.Key("tint"), "a tint");
    o->given |= kGivenTint;
  }
  if (const JsonValue* v = Opt(j, "id")) {
    o->id = GetNonEmpty(*v, loc.Key("id"), "an id");
    // The registered address stays good when the object is handed to its parent's list, since
    // moving the unique_ptr does not move the object.
    Register(scope, o->id, {o.get(), nullptr, loc.Save(j, "id")});
  }
  if (const JsonValue* v = Opt(j, "components")) {
    Loc cl = loc.Key("components");
    NeedArray(*v, cl, "\"components\"");
    for (size_t i = 0; i < v->Size(); ++i)
      o->components.push_back(ReadComponent((*v)[i], cl.At(i), o.get(), scope));
  }
  if (const JsonValue* v = Opt(j, "children")) {
    Loc cl = loc.Key("children");
    NeedArray(*v, cl, "\"children\"");
    // Children never count as a template root, so "asset_path" is an unknown key for them.
    for (size_t i = 0; i < v->Size(); ++i)
      o->children.push_back(ReadObject((*v)[i], cl.At(i), o.get(), scope, depth + 1, false));
  }
  return o;
}

// Checks the type and the names of the fields now, but leaves the values to ResolveTree, because a
// value may refer to an id or path that has not been read yet.
std::unique_ptr<ComponentDef> Reader::ReadComponent(const JsonValue& j, const Loc& loc, ObjectDef* owner,
                                                    Scope& scope) {
  NeedObject(j, loc, "a component");
  OnlyKeys(j, loc, {"type", "id", "enabled", "fields"});
  auto c = std::make_unique<ComponentDef>();
  c->owner = owner;
  c->loc = loc.Save(j);
  const JsonValue* type = Opt(j, "type");
  if (!type) loc.Fail("a component needs a \"type\"");
  std::string name = GetNonEmpty(*type, loc.Key("type"), "a component type");
  c->cls = Registry::Get().Find(name);
  if (!c->cls) loc.Key("type").Fail("unknown component type " + Shown(name));
  if (!c->cls->CanCreate())
    loc.Key("type").Fail("the component type " + Shown(name) +
                         " cannot be placed (it is abstract)");
  if (const JsonValue* v = Opt(j, "enabled"))
    c->enabled = GetBool(*v, loc.Key("enabled"), "\"enabled\"");
  if (const JsonValue* v = Opt(j, "fields")) {
    Loc fl = loc.Key("fields");
    NeedObject(*v, fl, "\"fields\"");
    for (const JsonMember& m : v->Members())
      if (!c->cls->FindField(m.key))
        fl.Key(m.key).Fail(c->cls->Name() + " has no field " + Shown(m.key));
    // Points into the parsed document, which must stay alive until ResolveTree has read the values
    // and cleared this pointer.
    c->raw = v;
  }
  if (const JsonValue* v = Opt(j, "id")) {
    c->id = GetNonEmpty(*v, loc.Key("id"), "an id");
    Register(scope, c->id, {nullptr, c.get(), loc.Save(j, "id")});
  }
  return c;
}

// Reads the templates without expanding them, so one may instance another that stands later in the
// list. Each is entered in the lookup maps as soon as it is read, which is how the next ones are
// tested for a repeated id or asset path.
void Reader::ReadTemplates(const JsonValue& arr, const Loc& loc, TemplateList& out, bool sceneLocal) {
  NeedArray(arr, loc, "\"templates\"");
  for (size_t i = 0; i < arr.Size(); ++i) {
    const JsonValue& j = arr[i];
    Loc tl = loc.At(i);
    NeedObject(j, tl, "a template");
    const JsonValue* id = Opt(j, "id");
    if (!id) tl.Fail("a template needs an \"id\"");
    auto t = std::make_unique<TemplateDef>();
    t->id = GetNonEmpty(*id, tl.Key("id"), "an id");
    t->loc = tl.Save(j);
    // While a scene is read, FindTemplate searches the scene's templates and the game's, so a
    // scene template cannot take the id of a game template either.
    if (TemplateDef* other = FindTemplate(t->id))
      tl.Key("id").Fail("the template id " + Shown(t->id) + " is used twice (first in " +
                        *other->loc.file + " at " + other->loc.Place() + ")");
    if (const JsonValue* ap = Opt(j, "asset_path")) {
      Loc al = tl.Key("asset_path");
      if (sceneLocal) al.Fail("only templates of template files have an asset path");
      t->assetPath = GetNonEmpty(*ap, al, "an asset path");
      CheckAssetPath(t->assetPath, al);
      if (auto g = templateAssetPaths_.find(t->assetPath); g != templateAssetPaths_.end())
        al.Fail("the asset path " + Shown(t->assetPath) + " is used twice (first in " +
                *g->second->loc.file + " at " + g->second->loc.Place() + ")");
    }
    t->scope.what = "template " + Shown(t->id);
    // The root object is read from the same JSON object as the template, so the template's id is
    // registered as the root's id too: a "ref" to it from inside the template reaches the root.
    // The template has a scope of its own, so its other ids may be used again elsewhere.
    t->root = ReadObject(j, tl, nullptr, t->scope, 1, true);
    t->scope.roots.push_back(t->root.get());
    // Taken before the move, which leaves t empty.
    TemplateDef* added = t.get();
    out.push_back(std::move(t));
    (sceneLocal ? sceneTemplateIds_ : gameTemplateIds_).emplace(added->id, added);
    if (!added->assetPath.empty()) templateAssetPaths_.emplace(added->assetPath, added);
  }
}

TemplateDef* Reader::FindTemplate(std::string_view id) const {
  // sceneTemplateIds_ keeps the entries of the last scene until ReadScene clears it, so it is
  // searched only while a scene is being read.
  if (sceneTemplates_)
    if (auto it = sceneTemplateIds_.find(id); it != sceneTemplateIds_.end()) return it->second;
  auto it = gameTemplateIds_.find(id);
  return it == gameTemplateIds_.end() ? nullptr : it->second;
}

// Counts levels, the object itself included: an object without children has height 1, one with a
// child and a grandchild has 3.
int Height(const ObjectDef& o) {
  int h = 0;
  for (auto& ch : o.children) h = std::max(h, Height(*ch));
  return h + 1;
}

// Makes a template complete, once: state 1 means it is being worked on, 2 that it is done.
// ExpandInstances calls back here for each template it needs, so those are finished first. Meeting
// state 1 again means the template needs itself, directly or through others.
void Reader::Process(TemplateDef& t, const Loc& from) {
  if (t.state == 2) return;
  if (t.state == 1) {
    std::string chain;
    // Leaves out the ids that only led to the cycle. If a is expanding b, b is expanding c and c
    // instances b, the message reads b -> c -> b, without a.
    bool on = false;
    for (auto& id : expanding_) {
      if (id == t.id) on = true;
      if (on) chain += Shown(id) + " -> ";
    }
    from.Fail("templates form a cycle: " + chain + Shown(t.id));
  }
  t.state = 1;
  expanding_.push_back(t.id);
  // The order matters. Expanding first lets paths reach the copied objects; resolving before state
  // 2 is set means that Instantiate finds finished fields to copy, as it does not copy raw values.
  ExpandInstances(*t.root, 1);
  ResolveTree(*t.root, t.scope);
  t.height = Height(*t.root);
  expanding_.pop_back();
  t.state = 2;
}

// Replaces the instances in a tree by copies of their templates. The node that names the template
// stays and takes the place of the template's root; its own children are then treated the same
// way.
void Reader::ExpandInstances(ObjectDef& node, int depth) {
  size_t ownFrom = 0;
  if (!node.instanceOf.empty()) {
    Loc il = node.loc.Key("instance");
    TemplateDef* t = FindTemplate(node.instanceOf);
    if (!t) il.Fail("no template " + Shown(node.instanceOf));
    Process(*t, il);
    // The node stands in for the template's root, hence the -1: at depth 40 a template of height 9
    // reaches level 48 and fits, one of height 10 does not.
    if (depth + t->height - 1 > kMaxTreeDepth)
      il.Fail("the instance nests objects deeper than " + std::to_string(kMaxTreeDepth) +
              " levels");
    // The copied children stand first and come from a finished template, so the loop below skips
    // them. With 3 copied and 2 own children, ownFrom is 3 and only the children at 3 and 4 are
    // visited.
    ownFrom = Instantiate(*t, node);
    // An empty name marks the node as expanded. Target relies on it to know whether a template
    // root has all its components.
    node.instanceOf.clear();
  }
  for (size_t i = ownFrom; i < node.children.size(); ++i)
    ExpandInstances(*node.children[i], depth + 1);
}

// Points references that lead into the template at the matching copies, in nested lists too.
// Targets that are not in the map, such as the root of another template, stay as they are and are
// shared by all instances.
Value RemapValue(const Value& v, const std::unordered_map<const void*, void*>& map) {
  Value out = v;
  if (v.object)
    if (auto it = map.find(v.object); it != map.end())
      out.object = static_cast<const ObjectDef*>(it->second);
  if (v.component)
    if (auto it = map.find(v.component); it != map.end())
      out.component = static_cast<const ComponentDef*>(it->second);
  for (size_t i = 0; i < v.list.size(); ++i) out.list[i] = RemapValue(v.list[i], map);
  return out;
}

// Leaves the fields empty: they may point at objects that are not copied yet, so Instantiate fills
// them afterwards. The id is not copied either.
std::unique_ptr<ComponentDef> CopyComponentShell(const ComponentDef& src, ObjectDef* owner) {
  auto c = std::make_unique<ComponentDef>();
  c->cls = src.cls;
  c->enabled = src.enabled;
  c->owner = owner;
  c->loc = src.loc;
  return c;
}

// Copies a finished object with all below it, entering each old and new address in map and each
// component pair in pairs for the later field pass. Ids are left out and not registered, so a
// "ref" in the surrounding scope cannot reach into an instance, while a path can.
std::unique_ptr<ObjectDef> Reader::CopyTree(
    const ObjectDef& src, ObjectDef* parent, std::unordered_map<const void*, void*>& map,
    std::vector<std::pair<const ComponentDef*, ComponentDef*>>& pairs, const SavedLoc& at) {
  // at is the place of the instance, so passing the object limit is reported where the instance
  // was written and not inside the template.
  Counted(Loc(at));
  auto o = std::make_unique<ObjectDef>();
  o->name = src.name;
  o->tag = src.tag;
  o->active = src.active;
  o->position = src.position;
  o->rotation = src.rotation;
  o->scale = src.scale;
  o->tint = src.tint;
  o->given = src.given;
  o->parent = parent;
  o->loc = src.loc;
  map[&src] = o.get();
  for (auto& c : src.components) {
    auto nc = CopyComponentShell(*c, o.get());
    map[c.get()] = nc.get();
    pairs.emplace_back(c.get(), nc.get());
    o->components.push_back(std::move(nc));
  }
  for (auto& ch : src.children) o->children.push_back(CopyTree(*ch, o.get(), map, pairs, at));
  return o;
}

// Merges a finished template into the node that instances it. It works in two passes, first all
// objects and components, then the fields. Returns how many children were copied to the front of
// the node's list.
size_t Reader::Instantiate(const TemplateDef& t, ObjectDef& node) {
  const ObjectDef& src = *t.root;
  std::unordered_map<const void*, void*> map;
  std::vector<std::pair<const ComponentDef*, ComponentDef*>> pairs;
  // The node is the copy of the root, so a template field that refers to its own root refers to
  // the node in the instance.
  map[&src] = &node;
  std::vector<std::unique_ptr<ComponentDef>> comps;
  for (auto& c : src.components) {
    auto nc = CopyComponentShell(*c, &node);
    map[c.get()] = nc.get();
    pairs.emplace_back(c.get(), nc.get());
    comps.push_back(std::move(nc));
  }
  std::vector<std::unique_ptr<ObjectDef>> kids;
  for (auto& ch : src.children) kids.push_back(CopyTree(*ch, &node, map, pairs, node.loc));
  size_t copied = kids.size();
  // The template's components go before the node's own. Target's caller takes the first component
  // that fits, so this order decides which one a reference to the object gets.
  node.components.insert(node.components.begin(), std::make_move_iterator(comps.begin()),
                         std::make_move_iterator(comps.end()));
  node.children.insert(node.children.begin(), std::make_move_iterator(kids.begin()),
                       std::make_move_iterator(kids.end()));
  // What the node gave itself wins and the rest comes from the template: a node that gives only a
  // position keeps it, and takes name, tag, active, rotation, scale and tint from the root.
  if (!(node.given & kGivenName)) node.name = src.name;
  if (!(node.given & kGivenTag)) node.tag = src.tag;
  if (!(node.given & kGivenActive)) node.active = src.active;
  if (!(node.given & kGivenPosition)) node.position = src.position;
  if (!(node.given & kGivenRotation)) node.rotation = src.rotation;
  if (!(node.given & kGivenScale)) node.scale = src.scale;
  if (!(node.given & kGivenTint)) node.tint = src.tint;
  node.given |= src.given;
  // Runs once every copy exists, so a reference finds its target in the map whether it points up,
  // down or sideways in the tree. The pointers in pairs are still good, as the inserts above moved
  // only the unique_ptrs.
  for (auto& [from, to] : pairs) {
    to->fields.reserve(from->fields.size());
    for (auto& f : from->fields) to->fields.push_back({f.info, RemapValue(f.value, map)});
  }
  return copied;
}

// Turns the raw field values of a tree into checked ones, in the order in which the JSON gives
// them. Run it after ExpandInstances, so that paths and component lookups see the copied parts.
void Reader::ResolveTree(ObjectDef& node, const Scope& scope) {
  for (auto& c : node.components) {
    // Components copied from a template have no raw values. Their fields were resolved in the
    // template's own scope, and the ids and paths written there would mean something else in this
    // one.
    if (!c->raw) continue;
    const JsonValue& raw = *c->raw;
    // Cleared so that a second pass would not add the fields twice, and so that no pointer into
    // the document is left behind.
    c->raw = nullptr;
    Loc fl = c->loc.Key("fields");
    for (const JsonMember& m : raw.Members()) {
      const FieldInfo* info = c->cls->FindField(m.key);
      c->fields.push_back({info, ResolveValue(m.value, info->type, scope, fl.Key(m.key))});
    }
  }
  for (auto& ch : node.children) ResolveTree(*ch, scope);
}

// Walks down one name at a time, with at as the parent and null for the top of the scope. "A/B"
// looks for A among the roots, then for B among the children of A.
ObjectDef* Reader::FindPath(const Scope& scope, const std::string& path, const Loc& loc) const {
  if (path.empty() || path.front() == '/' || path.back() == '/' ||
      path.find("//") != std::string::npos)
    loc.Fail("the path " + Shown(path) + " is not names joined by '/'");
  ObjectDef* at = nullptr;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    // For the last name end becomes the path's length, so start ends up beyond it and the loop
    // stops.
    if (end == std::string::npos) end = path.size();
    std::string seg = path.substr(start, end - start);
    const NameIndex& names = ChildrenByName(scope, at);
    auto it = names.byName.find(seg);
    if (it == names.byName.end())
      loc.Fail("no object at the path " + Shown(path) + " in " + scope.what + " (nothing named " +
               Shown(seg) + (at ? " under " + Shown(at->name) : std::string(" at the top")) + ")");
    // Tested step by step, so a repeated name does no harm as long as no path goes through it.
    if (it->second.second)
      loc.Fail("the path " + Shown(path) + " is ambiguous: two objects named " + Shown(seg) +
               (at ? " under " + Shown(at->name) : std::string(" at the top")));
    at = it->second.first;
    start = end + 1;
  }
  return at;
}

// Paths are looked up once the scope's trees are complete (instances expanded), so an index
// made at the first lookup stays true.
const Reader::NameIndex& Reader::ChildrenByName(const Scope& scope, const ObjectDef* parent) const {
  // The top of a scope has no parent object, so the address of the scope serves as its key.
  const void* key = parent ? static_cast<const void*>(parent) : &scope;
  auto [it, fresh] = nameIndexes_.try_emplace(key);
  NameIndex& index = it->second;
  if (fresh) {
    auto add = [&index](ObjectDef* o) {
      // The key is a view of the object's own name, so names must not change after this point. A
      // later object of the same name does not replace the first one but only sets the flag that
      // FindPath reports.
      auto [slot, first] = index.byName.try_emplace(o->name, o, false);
      if (!first) slot->second.second = true;
    };
    if (parent)
      for (auto& ch : parent->children) add(ch.get());
    else
      for (ObjectDef* r : scope.roots) add(r);
  }
  return index;
}

// Finds what a reference names. The result holds a component only when a "ref" leads to a
// component's id; a path or a template gives an object, and the caller then picks the component.
Named Reader::Target(const JsonValue& j, const Scope& scope, const Loc& loc, bool componentField) {
  const char* form =
      componentField
          ? "a component reference is {\"ref\": ID}, {\"path\": \"A/B\"} or {\"template\": ID}, "
            "optionally with \"component\": TYPE, or null"
          : "an object reference is {\"ref\": ID}, {\"path\": \"A/B\"}, {\"template\": ID} or null";
  if (!j.IsObject()) loc.Fail(std::string(form) + "; got " + TypeName(j));
  if (componentField)
    OnlyKeys(j, loc, {"ref", "path", "template", "component"});
  else
    OnlyKeys(j, loc, {"ref", "path", "template"});
  int forms =
      (j.Has("ref") ? 1 : 0) + (j.Has("path") ? 1 : 0) + (j.Has("template") ? 1 : 0);
  // Refuses both none of the three keys and more than one, so no order of preference is needed
  // below.
  if (forms != 1) loc.Fail(form);
  Named out;
  if (const JsonValue* r = Opt(j, "ref")) {
    std::string id = GetNonEmpty(*r, loc.Key("ref"), "an id");
    auto it = scope.ids.find(id);
    if (it == scope.ids.end())
      loc.Key("ref").Fail("nothing has the id " + Shown(id) + " in " + scope.what);
    // Ids are looked up in this scope alone. The entry holds either an object or a component,
    // depending on which of them registered the id.
    out = it->second;
  } else if (const JsonValue* p = Opt(j, "path")) {
    out.object = FindPath(scope, GetString(*p, loc.Key("path"), "a path"), loc.Key("path"));
  } else {
    Loc tl = loc.Key("template");
    std::string id = GetNonEmpty(*j.Find("template"), tl, "a template id");
    TemplateDef* t = FindTemplate(id);
    if (!t) tl.Fail("no template " + Shown(id));
    // Its own components must be complete when one of them is wanted.
    if (componentField && !t->root->instanceOf.empty()) Process(*t, tl);
    // Only the address of the root is taken and nothing is copied, so object fields of two
    // templates may refer to each other without forming a cycle.
    out.object = t->root.get();
  }
  return out;
}

// Checks one JSON value against the type of its field and calls itself for the elements of a list.
// In object, component and asset fields null is allowed and leaves the value empty.
Value Reader::ResolveValue(const JsonValue& j, const FieldType& t, const Scope& scope, const Loc& loc) {
  Value v;
  v.kind = t.kind;
  std::string desc = t.Describe();
  // Chooses between "a" and "an" for the messages.
  bool vowel = !desc.empty() && std::string_view("aeiou").find(desc[0]) != std::string_view::npos;
  std::string what = (vowel ? "an " : "a ") + desc + " field";
  switch (t.kind) {
    case FieldKind::Bool:
      v.b = GetBool(j, loc, what.c_str());
      break;
    case FieldKind::Int:
      v.i = GetInt(j, loc, what.c_str());
      break;
    case FieldKind::Float:
      v.f = GetFloat(j, loc, what.c_str());
      break;
    case FieldKind::String:
      v.s = GetString(j, loc, what.c_str());
      break;
    case FieldKind::Vec2: {
      Vec2 p = GetVec2(j, loc, what.c_str());
      // Shares the three-part member with Vec3 fields; z is 0.
      v.v = {p.x, p.y, 0};
      break;
    }
    case FieldKind::Vec3:
      v.v = GetVec3(j, loc, what.c_str());
      break;
    case FieldKind::Color:
      v.c = GetColor(j, loc, what.c_str());
      break;
    case FieldKind::Object: {
      if (j.IsNull()) break;
      Named n = Target(j, scope, loc, false);
      // Target sets the object unless an id led to a component, so n.component can be used here.
      if (!n.object)
        loc.Fail(Shown(n.component->id) + " is a component (" + n.component->cls->Name() +
                 "); this field wants an object");
      v.object = n.object;
      break;
    }
    case FieldKind::Component: {
      if (j.IsNull()) break;
      const ClassInfo* want = t.componentClass;
      Named n = Target(j, scope, loc, true);
      // The id named a component directly, so there is nothing left to pick; a "component" key
      // next to it is refused rather than ignored.
      if (n.component) {
        if (j.Has("component"))
          loc.Key("component")
              .Fail("\"component\" goes with an object, and " + Shown(n.component->id) +
                    " is a component");
        if (want && !n.component->cls->IsA(*want))
          loc.Fail(Shown(n.component->id) + " is a " + n.component->cls->Name() +
                   "; this field wants a " + want->Name());
        v.component = n.component;
        break;
      }
      // Starts from the class the field wants, and a "component" key may narrow it to that class
      // or one derived from it. If the field wants no special class and no key is given, pick
      // stays null and the first component of the object is taken.
      const ClassInfo* pick = want;
      if (const JsonValue* cn = Opt(j, "component")) {
        Loc cl = loc.Key("component");
        std::string name = GetNonEmpty(*cn, cl, "a component type");
        pick = Registry::Get().Find(name);
        if (!pick) cl.Fail("unknown component type " + Shown(name));
        if (want && !pick->IsA(*want)) cl.Fail("a " + name + " is not a " + want->Name());
      }
      for (auto& c : n.object->components)
        if (!pick || c->cls->IsA(*pick)) {
          // The first fit in component order wins, even if the object has more of them.
          v.component = c.get();
          break;
        }
      if (!v.component)
        loc.Fail("the object " + Shown(n.object->name) + " has no " +
                 (pick ? pick->Name() : std::string("component")));
      break;
    }
    case FieldKind::Asset: {
      if (j.IsNull()) break;
      std::string path = GetNonEmpty(j, loc, (what + " (an asset path)").c_str());
      // The index is complete by now, because ReadGameFile reads all manifests before it processes
      // a template or a scene.
      auto it = game_.assetIndex.find(path);
      if (it == game_.assetIndex.end()) loc.Fail("no asset " + Shown(path));
      const AssetDef& a = game_.assets[it->second];
      if (a.kind != t.assetKind)
        loc.Fail(Shown(path) + " is a " + AssetKindName(a.kind) + "; this field wants a " +
                 AssetKindName(t.assetKind));
      v.asset = path;
      break;
    }
    case FieldKind::List: {
      NeedArray(j, loc, what.c_str());
      if (!t.element) loc.Fail("this field's elements have no known type");
      v.list.reserve(j.Size());
      // Each element is placed by its position, so a message points at the very one that is wrong.
      // A null element of an object list stays in the list as an empty value.
      for (size_t i = 0; i < j.Size(); ++i)
        v.list.push_back(ResolveValue(j[i], *t.element, scope, loc.At(i)));
      break;
    }
  }
  return v;
}

void Reader::ReadManifest(const JsonValue& doc, const Loc& top) {
  NeedObject(doc, top, "an asset manifest");
  OnlyKeys(doc, top, {"format", "assets"});
  CheckFormat(doc, top);
  const JsonValue* list = Opt(doc, "assets");
  if (!list) return;
  Loc ll = top.Key("assets");
  NeedArray(*list, ll, "\"assets\"");
  game_.assets.reserve(game_.assets.size() + list->Size());
  game_.assetIndex.reserve(game_.assetIndex.size() + list->Size());
  for (size_t i = 0; i < list->Size(); ++i) {
    const JsonValue& j = (*list)[i];
    Loc al = ll.At(i);
    NeedObject(j, al, "an asset");
    AssetDef a;
    a.loc = al.Save(j);
    const JsonValue* kind = Opt(j, "kind");
    if (!kind) al.Fail("an asset needs a \"kind\" (sprite, sprite_set, frame_clip or sound)");
    std::string k = GetString(*kind, al.Key("kind"), "a kind");
    const JsonValue* path = Opt(j, "path");
    if (!path) al.Fail("an asset needs a \"path\"");
    a.path = GetNonEmpty(*path, al.Key("path"), "an asset path");
    CheckAssetPath(a.path, al.Key("path"));
    if (k == "sprite") {
      a.kind = AssetKind::Sprite;
      OnlyKeys(j, al, {"kind", "path", "size", "pivot", "outline", "color", "image"});
      if (const JsonValue* v = Opt(j, "size")) {
        a.size = GetVec2(*v, al.Key("size"), "a size");
        if (a.size.x < 0 || a.size.y < 0) al.Key("size").Fail("a size must not be negative");
      }
      if (const JsonValue* v = Opt(j, "pivot")) a.pivot = GetVec2(*v, al.Key("pivot"), "a pivot");
      if (const JsonValue* v = Opt(j, "outline")) {
        Loc ol = al.Key("outline");
        NeedArray(*v, ol, "an outline");
        if (v->Size() < 3) ol.Fail("an outline needs at least 3 points");
        for (size_t p = 0; p < v->Size(); ++p)
          a.outline.push_back(GetVec2((*v)[p], ol.At(p), "a point"));
      }
      if (const JsonValue* v = Opt(j, "color")) a.color = GetColor(*v, al.Key("color"), "a colour");
      if (const JsonValue* v = Opt(j, "image")) {
        a.image = GetNonEmpty(*v, al.Key("image"), "an image path");
        if (auto bad = source_.CheckNamed(a.image)) al.Key("image").Fail(*bad);
      }
    } else if (k == "sprite_set") {
      a.kind = AssetKind::SpriteSet;
      OnlyKeys(j, al, {"kind", "path", "sprites"});
      const JsonValue* v = Opt(j, "sprites");
      if (!v) al.Fail("a sprite set needs \"sprites\"");
      Loc sl = al.Key("sprites");
      NeedArray(*v, sl, "\"sprites\"");
      std::unordered_set<std::string_view> names;  // the document's own texts
      names.reserve(v->Size());
      a.entries.reserve(v->Size());
      a.entryLocs.reserve(v->Size());
      for (size_t e = 0; e < v->Size(); ++e) {
        const JsonValue& ej = (*v)[e];
        Loc el = sl.At(e);
        NeedObject(ej, el, "a sprite set entry");
        OnlyKeys(ej, el, {"name", "sprite"});
        const JsonValue* n = Opt(ej, "name");
        const JsonValue* s = Opt(ej, "sprite");
        if (!n || !s) el.Fail("a sprite set entry is {\"name\": NAME, \"sprite\": PATH}");
        std::string name = GetNonEmpty(*n, el.Key("name"), "a name");
        if (!names.insert(n->Text()).second)
          el.Key("name").Fail("the name " + Shown(name) + " is used twice in this set");
        a.entries.emplace_back(name, GetNonEmpty(*s, el.Key("sprite"), "a sprite path"));
        a.entryLocs.push_back(el.Save(ej, "sprite"));
      }
    } else if (k == "frame_clip") {
      a.kind = AssetKind::FrameClip;
      OnlyKeys(j, al, {"kind", "path", "frames", "fps", "loop"});
      if (const JsonValue* v = Opt(j, "frames")) {
        Loc fl = al.Key("frames");
        NeedArray(*v, fl, "\"frames\"");
        for (size_t f = 0; f < v->Size(); ++f) {
          int id = GetInt((*v)[f], fl.At(f), "a frame");
          if (id < 0) fl.At(f).Fail("a frame is a sprite id, 0 or more");
          a.frames.push_back(id);
        }
      }
      if (const JsonValue* v = Opt(j, "fps")) {
        a.fps = GetFloat(*v, al.Key("fps"), "\"fps\"");
        if (!(a.fps > 0)) al.Key("fps").Fail("\"fps\" must be above 0");
      }
      if (const JsonValue* v = Opt(j, "loop")) a.clipLoop = GetBool(*v, al.Key("loop"), "\"loop\"");
    } else if (k == "sound") {
      a.kind = AssetKind::SoundClip;
      OnlyKeys(j, al, {"kind", "path", "length", "loop", "file", "voice", "speaker", "recipe", "tune"});
      if (const JsonValue* v = Opt(j, "length")) {
        a.length = GetFloat(*v, al.Key("length"), "\"length\"");
        if (a.length < 0) al.Key("length").Fail("\"length\" must not be negative");
      }
      if (const JsonValue* v = Opt(j, "loop")) a.soundLoop = GetBool(*v, al.Key("loop"), "\"loop\"");
      ReadSoundSource(j, al, a);
    } else {
      al.Key("kind").Fail("unknown asset kind " + Shown(k) +
                          " (sprite, sprite_set, frame_clip or sound)");
    }
    auto [at, fresh] = game_.assetIndex.try_emplace(a.path, game_.assets.size());
    if (!fresh) {
      const SavedLoc& first = game_.assets[at->second].loc;
      al.Key("path").Fail("the asset path " + Shown(a.path) + " is used twice (first in " +
                          *first.file + " at " + first.Place() + ")");
    }
    game_.assets.push_back(std::move(a));
  }
}

// The one source of a sound clip: a file, a voice (with an optional speaker) or a recipe (with
// an optional tune).
void Reader::ReadSoundSource(const JsonValue& j, const Loc& al, AssetDef& a) {
  const char* given = nullptr;
  for (const char* key : {"file", "voice", "recipe"}) {
    if (!Opt(j, key)) continue;
    if (given)
      al.Key(key).Fail("a sound has at most one source (\"" + std::string(given) + "\" and \"" +
                       key + "\" are both given)");
    given = key;
  }
  if (const JsonValue* v = Opt(j, "file")) {
    a.file = GetNonEmpty(*v, al.Key("file"), "a sound file path");
    if (auto bad = source_.CheckNamed(a.file)) al.Key("file").Fail(*bad);
  }
  if (const JsonValue* v = Opt(j, "voice")) {
    a.voice = GetString(*v, al.Key("voice"), "a voice text");
    if (a.voice.find_first_not_of(" \t\r\n") == std::string::npos)
      al.Key("voice").Fail("a voice text must not be empty");
  }
  if (const JsonValue* v = Opt(j, "speaker")) {
    if (a.voice.empty()) al.Key("speaker").Fail("\"speaker\" belongs to a \"voice\"");
    a.speaker = GetNonEmpty(*v, al.Key("speaker"), "a speaker name");
    if (!voices::IsSpeakerName(a.speaker))
      al.Key("speaker").Fail("the speaker name " + Shown(a.speaker) +
                             " may hold only letters, digits, '+', '-' and '_'");
  }
  if (const JsonValue* v = Opt(j, "recipe")) {
    a.recipe = GetString(*v, al.Key("recipe"), "a recipe");
    if (!synth::IsRecipeName(a.recipe)) {
      std::string list;
      for (std::string_view n : synth::RecipeNames()) list += std::string(list.empty() ? "" : ", ") + std::string(n);
      al.Key("recipe").Fail("unknown recipe " + Shown(a.recipe) + " (" + list + ")");
    }
  }
  if (const JsonValue* v = Opt(j, "tune")) {
    Loc tl = al.Key("tune");
    if (a.recipe.empty()) tl.Fail("\"tune\" belongs to a \"recipe\"");
    NeedObject(*v, tl, "a tune");
    OnlyKeys(*v, tl, {"pitch", "level", "variant"});
    if (const JsonValue* p = Opt(*v, "pitch")) {
      a.tune.pitch = GetFloat(*p, tl.Key("pitch"), "\"pitch\"");
      if (!(a.tune.pitch >= 0.25f && a.tune.pitch <= 4.0f))
        tl.Key("pitch").Fail("\"pitch\" must be from 0.25 to 4");
    }
    if (const JsonValue* l = Opt(*v, "level")) {
      a.tune.level = GetFloat(*l, tl.Key("level"), "\"level\"");
      if (!(a.tune.level >= 0.0f && a.tune.level <= 1.0f))
        tl.Key("level").Fail("\"level\" must be from 0 to 1");
    }
    if (const JsonValue* n = Opt(*v, "variant")) {
      a.tune.variant = GetInt(*n, tl.Key("variant"), "\"variant\"");
      if (a.tune.variant < 0) tl.Key("variant").Fail("\"variant\" must be 0 or more");
    }
  }
}

// Reads a scene in fixed steps: templates, objects, then expanding, then resolving. The later
// steps need the earlier ones complete, since a reference may name an id, a path or a template
// from anywhere in the scene.
std::shared_ptr<SceneContent> Reader::ReadScene(const JsonValue& doc, const Loc& top) {
  NeedObject(doc, top, "a scene file");
  OnlyKeys(doc, top, {"format", "templates", "objects"});
  CheckFormat(doc, top);
  auto scene = std::make_shared<SceneContent>();
  scene->scope.what = "this scene";
  // Each scene starts a new count, to which the objects copied from game templates into it are
  // added.
  objectCount_ = 0;
  // Set before the templates are read, because ReadTemplates already uses FindTemplate to test for
  // repeated ids.
  sceneTemplates_ = &scene->templates;
  sceneTemplateIds_.clear();
  if (const JsonValue* t = Opt(doc, "templates"))
    ReadTemplates(*t, top.Key("templates"), scene->templates, true);
  if (const JsonValue* o = Opt(doc, "objects")) {
    Loc ol = top.Key("objects");
    NeedArray(*o, ol, "\"objects\"");
    for (size_t i = 0; i < o->Size(); ++i) {
      scene->roots.push_back(ReadObject((*o)[i], ol.At(i), nullptr, scene->scope, 1, false));
      // The scope keeps plain pointers to the roots, which ChildrenByName uses for the first name
      // of a path.
      scene->scope.roots.push_back(scene->roots.back().get());
    }
  }
  for (auto& t : scene->templates) Process(*t, Loc(t->loc));
  // All roots are expanded before the first is resolved: a path in one root may lead to an object
  // that an instance under another root brings in, and a name index made too early would miss it.
  for (auto& r : scene->roots) ExpandInstances(*r, 1);
  for (auto& r : scene->roots) ResolveTree(*r, scene->scope);
  sceneTemplates_ = nullptr;
  return scene;
}

// Fills the game in an order in which each part can rely on those before it: settings, manifests,
// the sprites of the sets, templates, scenes. The first problem throws and ends the reading.
void Reader::ReadGameFile(const JsonValue& doc, const std::string* file) {
  Loc top{file, &doc};
  NeedObject(doc, top, "the game file");
  OnlyKeys(doc, top, {"format", "settings", "assets", "templates", "scenes"});
  CheckFormat(doc, top);

  if (const JsonValue* s = Opt(doc, "settings")) {
    Loc sl = top.Key("settings");
    NeedObject(*s, sl, "\"settings\"");
    for (const JsonMember& m : s->Members()) {
      const JsonValue& v = m.value;
      std::string text;
      // Settings are all kept as text. Unsigned values are tried before other whole numbers,
      // because 18446744073709551615 would not fit the signed form.
      if (v.IsString())
        text = v.Text();
      else if (v.IsBool())
        text = v.Bool() ? "true" : "false";
      else if (v.IsUnsigned())
        text = std::to_string(v.Unsigned());
      else if (v.IsInteger())
        text = std::to_string(v.Int());
      else if (v.IsNumber())
        text = json(v.Number()).dump();  // the library's shortest form
      else
        sl.Key(m.key).Fail("a setting is a text, true/false or a number, not " + TypeName(v));
      game_.settings[std::string(m.key)] = text;
    }
  }

  // Every path of a list is checked before the first file of it is read.
  auto fileList = [&](const char* key) {
    // A missing key gives an empty list, so a game may have no manifests or template files.
    std::vector<std::string> out;
    if (const JsonValue* a = Opt(doc, key)) {
      Loc al = top.Key(key);
      NeedArray(*a, al, key);
      for (size_t i = 0; i < a->Size(); ++i)
        out.push_back(GetNonEmpty((*a)[i], al.At(i), "a file path"));
    }
    return out;
  };

  // Manifests and template files stay parsed until the whole game is read: the checked forms
  // keep their places in them for messages.
  std::vector<std::unique_ptr<JsonDocument>> manifestDocs;
  std::vector<std::string> manifests = fileList("assets");
  for (size_t i = 0; i < manifests.size(); ++i) {
    Loc list = top.Key("assets");
    const std::string& rel = manifests[i];
    // The vector holds pointers to the documents, so this reference stays good when later files
    // make it grow.
    const JsonValue& m = manifestDocs.emplace_back(Load(rel, list.At(i)))->Root();
    ReadManifest(m, Loc{game_.NameOf(rel), &m});
  }
  // Waits until all manifests are in, so that a set may name a sprite from a later file.
  for (auto& a : game_.assets)
    for (size_t e = 0; e < a.entries.size(); ++e) {
      auto it = game_.assetIndex.find(a.entries[e].second);
      if (it == game_.assetIndex.end())
        a.entryLocs[e].Fail("no sprite " + Shown(a.entries[e].second));
      if (game_.assets[it->second].kind != AssetKind::Sprite)
        a.entryLocs[e].Fail(Shown(a.entries[e].second) + " is a " +
                            AssetKindName(game_.assets[it->second].kind) + ", not a sprite");
    }

  std::vector<std::unique_ptr<JsonDocument>> templateDocs;
  objectCount_ = 0;
  std::vector<std::string> templateFiles = fileList("templates");
  for (size_t i = 0; i < templateFiles.size(); ++i) {
    Loc list = top.Key("templates");
    const std::string& rel = templateFiles[i];
    const JsonValue& d = templateDocs.emplace_back(Load(rel, list.At(i)))->Root();
    Loc tt{game_.NameOf(rel), &d};
    NeedObject(d, tt, "a template file");
    OnlyKeys(d, tt, {"format", "templates"});
    CheckFormat(d, tt);
    if (const JsonValue* t = Opt(d, "templates"))
      ReadTemplates(*t, tt.Key("templates"), game_.templates, false);
  }
  // Starts after the last template file is read, so templates may instance one another across
  // files in either direction. Those already finished on behalf of another return at once.
  for (auto& t : game_.templates) Process(*t, Loc(t->loc));

  const JsonValue* scenes = Opt(doc, "scenes");
  if (!scenes) top.Fail("the game file needs \"scenes\", the scene list");
  Loc sl = top.Key("scenes");
  NeedArray(*scenes, sl, "\"scenes\"");
  if (scenes->Size() == 0) sl.Fail("the scene list is empty (position 0 is the main menu)");
  // Scenes by file path. Two entries with different names but the same file share one
  // SceneContent, and the file is read only once.
  std::map<std::string, std::shared_ptr<SceneContent>> read;
  for (size_t i = 0; i < scenes->Size(); ++i) {
    const JsonValue& e = (*scenes)[i];
    Loc el = sl.At(i);
    NeedObject(e, el, "a scene entry");
    OnlyKeys(e, el, {"name", "file"});
    const JsonValue* n = Opt(e, "name");
    const JsonValue* f = Opt(e, "file");
    if (!n || !f) el.Fail("a scene entry is {\"name\": NAME, \"file\": PATH}");
    SceneEntry entry;
    entry.name = GetNonEmpty(*n, el.Key("name"), "a scene name");
    entry.file = GetNonEmpty(*f, el.Key("file"), "a file path");
    auto it = read.find(entry.file);
    if (it == read.end()) {
      // The document lives only to the end of this block. That is enough for the field values, as
      // ResolveTree has read them and cleared the raw pointers by the time ReadScene returns.
      std::unique_ptr<JsonDocument> d = Load(entry.file, el.Key("file"));
      it = read.emplace(entry.file, ReadScene(d->Root(), Loc{game_.NameOf(entry.file), &d->Root()}))
               .first;
    }
    entry.content = it->second;
    // Entries keep the order of the list, which gives each scene its position.
    game_.scenes.push_back(std::move(entry));
  }
}

}  // namespace

// Works out the text only when it is asked for, by searching the document for the node. Saving a
// place is cheap that way, but root and node must still be alive when a message is made.
std::string SavedLoc::Pointer() const {
  std::string ptr;
  if (root && node) PointerTo(*root, node, ptr);
  // A saved key is one more step below the node: a place saved for "id" on an object ends in
  // "/id".
  if (key) ptr += "/" + EscapeToken(key);
  return ptr;
}

std::string SavedLoc::Place() const { return PlaceText(Pointer()); }

void SavedLoc::Fail(const std::string& problem) const { throw LoadError(*file, Place(), problem); }

// Each Loc knows only its own step and the Loc above it, so the steps are gathered from the
// innermost outwards and written in reverse. Key("objects"), At(2), Key("name") from the top gives
// "/objects/2/name". The Locs above must still exist when this runs.
std::string Loc::Place() const {
  std::vector<const Loc*> steps;
  const Loc* head = this;
  for (; head->up_; head = head->up_) steps.push_back(head);
  // The topmost Loc can have a step of its own, when it continues from a saved place; the pointer
  // of that place then goes in front.
  if (head->step_) steps.push_back(head);
  std::string ptr = head->base_ ? head->base_->Pointer() : std::string();
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    ptr += '/';
    // kNoIndex marks a step by key; anything else is a position in a list.
    ptr += (*it)->index_ == kNoIndex ? EscapeToken((*it)->key_) : std::to_string((*it)->index_);
  }
  return PlaceText(std::move(ptr));
}

// Reads a whole game into a new GameContent. The content is handed out only at the end, so when
// something throws on the way the caller gets the error and never a half-filled game.
std::unique_ptr<GameContent> ReadGame(
    const Source& source, const std::string& gameFile, const fs::path& folder,
    const std::function<std::optional<std::string>(std::string&)>& readGame) {
  auto content = std::make_unique<GameContent>();
  content->folder = folder;
  const std::string* name = content->NameOf(gameFile);
  std::string problem;
  auto text = readGame(problem);
  // No document exists yet, so "(file)" stands where the place inside it would be.
  if (!text) throw LoadError(gameFile, "(file)", problem);
  // Declared before the Reader and kept until the return, because places and setting values are
  // read out of it throughout ReadGameFile.
  std::unique_ptr<JsonDocument> doc = JsonDocument::Parse(std::move(*text), *name);
  Reader reader(*content, source);
  reader.ReadGameFile(doc->Root(), name);
  return content;
}

}  // namespace mg::loader
