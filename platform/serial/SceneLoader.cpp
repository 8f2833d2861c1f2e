/*
 * Turns JSON scene templates into live object trees and holds the readers that fill component
 * fields from JSON. ReadFile or FromJson checks a document once and returns a read-only template;
 * Build walks it with BuildObject, which creates the objects and components and runs the
 * registry's field readers. References and event calls may name objects further on in the file, so
 * their readers queue them on the LoadContext and RunFixups settles them after the walk. Only then
 * does Activate inject the components and set the root's active state. The LoadContext carries the
 * current object path and field, from which Fail builds its message.
 */
#include "platform/serial/SceneLoader.h"
#include "platform/core/JsonText.h"
#include "platform/serial/SceneTemplate.h"
#include <fstream>
#include <sstream>
#include "platform/core/JsonDepth.h"
#include "platform/di/Container.h"
#include "platform/scene/Scene.h"

namespace Platform {

using nlohmann::json;

const std::string& TemplateFile(const SceneTemplate& t) { return t.file; }

// ---- LoadContext and codecs ----

void LoadContext::Fail(const std::string& what) const {
    // With objectPath "Door/Knob" and field "layer" the message reads: file: object 'Door/Knob',
    // field 'layer': what. The root has an empty path and is shown as <root>.
    std::string msg = file + ": object '" + (objectPath.empty() ? std::string("<root>") : objectPath) + "'";
    if (!field.empty()) msg += ", field '" + field + "'";
    throw LoadError(msg + ": " + what);
}

// A kind with no installed check accepts any value. The check receives this context, so its own
// call to Fail reports the object and field being read.
void LoadContext::Check(const std::string& kind, const std::string& value) {
    auto it = checks.find(kind);
    if (it != checks.end() && it->second) it->second(value, *this);
}

GameObject& LoadContext::Resolve(const std::string& path) const {
    // Paths start below the file's root, so the root's own name is not part of them.
    GameObject* g = root ? root->Find(path) : nullptr;
    if (!g) Fail("no object at path '" + path + "' in this file");
    return *g;
}

void LoadContext::RunFixups() {
    // Fixups may add fixups (events referring to components).
    for (size_t i = 0; i < _fixups.size(); ++i) {
        // Runs a copy, because a fixup that calls Defer can make the vector reallocate and would
        // otherwise destroy the function while it runs. For the same reason the loop goes by index
        // and reads size() again on each pass.
        auto f = _fixups[i];
        f();
    }
    _fixups.clear();
}

std::string JsonTypeName(const json& j) {
    switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    // The JSON library stores non-negative and negative integers as different types; both are
    // reported alike.
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "an unsupported value";
    }
}

void FieldCodec<bool>::Read(const json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false, got " + JsonTypeName(j));
    out = j.get<bool>();
}
void FieldCodec<int>::Read(const json& j, int& out, LoadContext& ctx) {
    // True for signed and unsigned values, but not for a number written with a fraction: 3 is
    // accepted, 3.0 is refused.
    if (!j.is_number_integer()) ctx.Fail("expected an integer, got " + JsonTypeName(j));
    out = j.get<int>();
}
void FieldCodec<long>::Read(const json& j, long& out, LoadContext& ctx) {
    if (!j.is_number_integer()) ctx.Fail("expected an integer, got " + JsonTypeName(j));
    out = j.get<long>();
}
void FieldCodec<float>::Read(const json& j, float& out, LoadContext& ctx) {
    // Integers pass too, so a file may write 2 for 2.0.
    if (!j.is_number()) ctx.Fail("expected a number, got " + JsonTypeName(j));
    out = j.get<float>();
}
void FieldCodec<double>::Read(const json& j, double& out, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number, got " + JsonTypeName(j));
    out = j.get<double>();
}
void FieldCodec<std::string>::Read(const json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a string, got " + JsonTypeName(j));
    out = j.get<std::string>();
}
void FieldCodec<Vec2>::Read(const json& j, Vec2& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        ctx.Fail("expected [x, y], got " + JsonText(j));
    out = {j[0].get<float>(), j[1].get<float>()};
}
void FieldCodec<Vec3>::Read(const json& j, Vec3& out, LoadContext& ctx) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) ctx.Fail("expected [x, y, z], got " + JsonText(j));
    for (auto& e : j)
        if (!e.is_number()) ctx.Fail("expected [x, y, z], got " + JsonText(j));
    // z may be left out: [1, 2] reads as (1, 2, 0). BuildObject corrects this default for scales.
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
}

namespace Detail {
int ReadEnumValue(const json& j, LoadContext& ctx) {
    if (!j.is_number_integer()) ctx.Fail("expected an integer (enumeration), got " + JsonTypeName(j));
    return j.get<int>();
}
size_t ArraySize(const json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array, got " + JsonTypeName(j));
    return j.size();
}
// Does no range check; the template readers call ArraySize or CheckArgs first and stay below the
// count those have confirmed.
const json& Element(const json& j, size_t i) { return j[i]; }
// On null, out is left untouched and the false result tells the caller to clear its handle. An
// empty string is a real path, not a missing one.
bool ReadPath(const json& j, std::string& out, LoadContext& ctx) {
    if (j.is_null()) return false;
    if (!j.is_string()) ctx.Fail("expected an object path, got " + JsonTypeName(j));
    out = j.get<std::string>();
    return true;
}
size_t CheckArgs(const json& args, size_t expected, LoadContext& ctx) {
    if (!args.is_array() && !args.is_null()) ctx.Fail("\"args\" must be an array");
    // A null "args" counts as zero arguments, so it suits an operation that takes none.
    size_t n = args.is_array() ? args.size() : 0;
    if (n != expected)
        ctx.Fail("takes " + std::to_string(expected) + " argument(s), " + std::to_string(n) + " given");
    return n;
}
} // namespace Detail

void FieldCodec<Color>::Read(const json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The length is tested before s[0], and it also guarantees that the digit pairs read below
        // lie inside the string.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') ctx.Fail("expected \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
        // Reads the two hex digits at the given position and scales them to 0..1: "80" gives 8 *
        // 16 + 0 = 128, and 128 / 255 is about 0.502.
        auto hex = [&](size_t at) {
            int v = 0;
            for (size_t i = at; i < at + 2; ++i) {
                char c = s[i];
                int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
                if (d < 0) ctx.Fail("bad colour \"" + s + "\"");
                v = v * 16 + d;
            }
            return v / 255.0f;
        };
        // "#ff8000" gives about (1, 0.502, 0) with alpha 1, since seven characters leave no room
        // for an alpha pair.
        out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.Fail("expected [r, g, b, a] or \"#rrggbb\", got " + JsonText(j));
    for (auto& e : j)
        if (!e.is_number()) ctx.Fail("expected [r, g, b, a], got " + JsonText(j));
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

void FieldCodec<Handle<GameObject>>::Read(const json& j, Handle<GameObject>& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return;
    }
    if (!j.is_string()) ctx.Fail("expected an object path, got " + JsonTypeName(j));
    std::string path = j.get<std::string>();
    LoadContext* c = &ctx;
    std::string objectPath = ctx.objectPath, field = ctx.field;
    // The fixup writes through a reference to out, so the handle must stay at its address until
    // RunFixups. Component fields do, as the component lives on the heap, and the vector reader
    // sizes its vector before it reads the elements.
    ctx.Defer([&out, path, c, objectPath, field] {
        // By now the context has moved on, so the saved position is put back for Fail to name the
        // field that held the path.
        c->objectPath = objectPath;
        c->field = field;
        out = c->Resolve(path).Self();
    });
}

// Reads the calls in two stages: the operation and its arguments are checked and bound at once,
// while the target is looked up in a fixup. The fixups run in the order they were queued, so the
// calls keep their order in the list. A call without a "target" goes to the file's root.
void FieldCodec<SceneEvent>::Read(const json& j, SceneEvent& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of calls, got " + JsonTypeName(j));
    out = SceneEvent();
    std::string field = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) {
        ctx.field = field + "[" + std::to_string(i) + "]";
        const json& call = j[i];
        if (!call.is_object()) ctx.Fail("a call must be an object {\"target\", \"call\", \"args\"}");
        // Refusing unknown members makes a misspelt "args" an error instead of a call that
        // silently loses its arguments.
        for (auto& [k, v] : call.items())
            if (k != "target" && k != "call" && k != "args") ctx.Fail("unknown member \"" + k + "\" in a call");
        if (!call.contains("call") || !call["call"].is_string()) ctx.Fail("a call needs \"call\": \"Type.Operation\"");
        std::string target = call.value("target", std::string());
        if (call.contains("target") && !call["target"].is_string()) ctx.Fail("\"target\" must be an object path");
        std::string name = call["call"].get<std::string>();
        json args = call.contains("args") ? call["args"] : json::array();

        std::function<void(GameObject&)> invoke;
        const ComponentType* type = nullptr;
        // SetActive acts on the object itself, so it needs no registered type. type stays null,
        // which makes the fixup skip its component check.
        if (name == "SetActive" || name == "GameObject.SetActive") {
            if (!args.is_array() || args.size() != 1 || !args[0].is_boolean()) ctx.Fail("SetActive takes one boolean");
            bool v = args[0].get<bool>();
            invoke = [v](GameObject& g) { g.SetActive(v); };
        } else {
            // Splits at the last dot, so a type name may contain dots itself: "Ui.Door.Open" is
            // operation "Open" of type "Ui.Door".
            auto dot = name.rfind('.');
            if (dot == std::string::npos) ctx.Fail("unknown operation \"" + name + "\" (write Type.Operation)");
            std::string typeName = name.substr(0, dot), op = name.substr(dot + 1);
            type = ctx.registry ? ctx.registry->Find(typeName) : nullptr;
            if (!type) ctx.Fail("unknown component type \"" + typeName + "\" in call \"" + name + "\"");
            auto opIt = type->ops.find(op);
            if (opIt == type->ops.end()) ctx.Fail("\"" + typeName + "\" has no operation \"" + op + "\"");
            // Arguments are read once, here, and reused on every call. A handle among them queues
            // its own fixup, which fills the argument values that bound shares.
            auto bound = opIt->second(args, ctx);
            auto find = type->find;
            // The component is looked up on each call rather than kept, since it may have been
            // removed from the object after loading.
            invoke = [bound, find, name](GameObject& g) {
                if (Component* c = find(g)) bound(*c);
                else throw std::logic_error("'" + g.Path() + "' has no component for call " + name);
            };
        }
        LoadContext* c = &ctx;
        std::string objectPath = ctx.objectPath, f = ctx.field;
        SceneEvent* ev = &out;
        ctx.Defer([c, objectPath, f, target, type, invoke, name, ev] {
            c->objectPath = objectPath;
            c->field = f;
            GameObject& g = c->Resolve(target);
            // Finds a missing component while loading, where the file and field can be named, and
            // not only when the event first fires.
            if (type && !type->find(g)) c->Fail("object '" + target + "' has no " + type->name + " for call \"" + name + "\"");
            // An empty target is described as "<root>: RoomScene.EndLevel".
            ev->AddCall({g.Self(), (target.empty() ? std::string("<root>") : target) + ": " + name, invoke});
        });
    }
    ctx.field = field;
}

// The names come out sorted, as _byName is an ordered map.
std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : _byName) out.push_back(k);
    return out;
}

// ---- SceneLoader ----

namespace {
// Building, validating and destroying a tree all recurse once per level of children.
void CheckDepth(const SceneTemplate& t) {
    try {
        CheckJsonDepth(t.doc, t.file);
    } catch (const std::runtime_error& e) {
        // Rethrown as a LoadError so that callers have one exception type to catch for a bad
        // document.
        throw LoadError(e.what());
    }
}
} // namespace

// The path is kept in the template as given and opens the error messages of later builds. The
// result is const and shared, so one read can serve many instances.
std::shared_ptr<const SceneTemplate> SceneLoader::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LoadError(path + ": cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    auto t = std::make_shared<SceneTemplate>();
    t->file = path;
    try {
        t->doc = ParseJson(ss.str());
    } catch (const json::exception& e) { // also numbers out of range
        throw LoadError(path + ": not valid JSON (" + e.what() + ")");
    }
    if (!t->doc.is_object()) throw LoadError(path + ": the file must hold one object");
    CheckDepth(*t);
    return t;
}

// Applies the same checks as ReadFile to a document already in memory; name takes the place of the
// path in messages.
std::shared_ptr<const SceneTemplate> SceneLoader::FromJson(const std::string& name, json doc) {
    auto t = std::make_shared<SceneTemplate>();
    t->file = name;
    t->doc = std::move(doc);
    if (!t->doc.is_object()) throw LoadError(name + ": the file must hold one object");
    CheckDepth(*t);
    return t;
}

// BuildObject refuses members not listed here, so a newly supported member must be added to this
// list as well.
static const char* kObjectMembers[] = {"name", "active", "position", "rotation", "scale", "layer", "components", "children"};

// Fills an object the caller has already created, then recurses into its children. On entry
// ctx.objectPath must name this object and ctx.field must be empty. A failure throws and leaves a
// half-built tree, which Build destroys.
void SceneLoader::BuildObject(Scene& scene, const json& j, GameObject& g, LoadContext& ctx, bool isRoot) const {
    if (!j.is_object()) ctx.Fail("an object must be a JSON object");
    for (auto& [k, v] : j.items()) {
        bool known = false;
        for (auto* m : kObjectMembers) known = known || k == m;
        if (!known) ctx.Fail("unknown member \"" + k + "\"");
    }
    if (!j.contains("name") || !j["name"].is_string()) ctx.Fail("every object needs a \"name\" string");
    g.SetName(j["name"].get<std::string>());
    // The slash separates the steps of an object path, so a name containing one could not be
    // addressed.
    if (g.Name().find('/') != std::string::npos) ctx.Fail("an object name cannot contain '/'");
    // Picks the codec from the type of value. An absent member returns false and leaves value at
    // the caller's default; field is cleared afterwards so that later errors are not blamed on it.
    auto readField = [&](const char* member, auto& value) {
        if (!j.contains(member)) return false;
        ctx.field = member;
        FieldCodec<std::decay_t<decltype(value)>>::Read(j[member], value, ctx);
        ctx.field.clear();
        return true;
    };
    bool active = true;
    readField("active", active);
    // The root's flag is only type-checked here. Applying it now could wake components before the
    // fixups have run, so Activate does it.
    if (!isRoot) g.SetActive(active);
    Vec3 v;
    if (readField("position", v)) g.SetLocalPosition(v);
    float rot = 0;
    if (readField("rotation", rot)) g.SetLocalRotationZ(rot);
    if (j.contains("scale")) {
        if (j["scale"].is_number()) {
            float s = j["scale"].get<float>();
            g.SetLocalScale({s, s, s});
        } else {
            readField("scale", v);
            // The Vec3 reader sets a missing z to 0, which would flatten the object: [2, 3] must
            // become (2, 3, 1).
            if (j["scale"].size() == 2) v.z = 1;
            g.SetLocalScale(v);
        }
    }
    // An object without a "layer" takes its parent's, which is already set because children are
    // built last. The root starts from 0, as Build gives it a parent only after this.
    int layer = g.Parent() ? g.Parent()->Layer() : 0;
    readField("layer", layer);
    g.SetLayer(layer);

    if (j.contains("components")) {
        const json& comps = j["components"];
        if (!comps.is_array()) ctx.Fail("\"components\" must be an array");
        for (size_t i = 0; i < comps.size(); ++i) {
            const json& cj = comps[i];
            ctx.field = "components[" + std::to_string(i) + "]";
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                ctx.Fail("a component needs a \"type\" string");
            std::string typeName = cj["type"].get<std::string>();
            const ComponentType* type = _registry.Find(typeName);
            if (!type) ctx.Fail("unknown component type \"" + typeName + "\"");
            // create is empty for abstract types and also for types without a default constructor.
            if (!type->create) ctx.Fail("\"" + typeName + "\" is abstract and cannot be placed");
            auto c = type->create();
            // The JSON library iterates members sorted by key, not in file order, so a custom
            // reader cannot rely on which fields the file lists first. The component has no object
            // yet at this point either.
            for (auto& [k, val] : cj.items()) {
                if (k == "type") continue;
                auto f = type->fields.find(k);
                ctx.field = typeName + "." + k;
                if (f == type->fields.end()) ctx.Fail("\"" + typeName + "\" has no field \"" + k + "\"");
                f->second(*c, val, ctx);
            }
            for (auto& name : type->required) {
                ctx.field = typeName + "." + name;
                // contains must come first: operator[] on a const JSON object is undefined for a
                // missing key.
                if (!cj.contains(name) || cj[name].is_null()) ctx.Fail("is required");
            }
            ctx.field.clear();
            // Attached only after its fields are read, so the object never receives a component
            // whose plain fields are unset; references still wait for the fixups.
            g.Attach(c);
        }
    }
    if (j.contains("children")) {
        const json& kids = j["children"];
        if (!kids.is_array()) ctx.Fail("\"children\" must be an array");
        std::string path = ctx.objectPath;
        for (auto& kj : kids) {
            auto child = scene.CreateObject("?", &g);
            // Looks ahead at the name so that even errors about the child's own shape carry a
            // path; "?" stands in when there is no usable name.
            std::string name = kj.is_object() && kj.contains("name") && kj["name"].is_string() ? kj["name"].get<std::string>() : "?";
            // The root adds nothing to the path: its child "Door" is "Door", and that one's child
            // is "Door/Knob".
            ctx.objectPath = path.empty() ? name : path + "/" + name;
            BuildObject(scene, kj, *child, ctx, false);
        }
        ctx.objectPath = path;
    }
}

// With wake false the result is an inactive root with references resolved, and parent and
// container are ignored. With wake true the tree is also parented, injected and activated.
std::shared_ptr<GameObject> SceneLoader::Build(Scene& scene, const SceneTemplate& t, GameObject* parent,
                                               Container* container, bool wake) const {
    auto root = scene.CreateObject("?", nullptr);
    root->SetActive(false); // nothing wakes before references and injections are in place
    // Fixups keep a pointer to this local context, so they must run before Build returns.
    LoadContext ctx;
    ctx.file = t.file;
    ctx.root = root.get();
    ctx.registry = &_registry;
    ctx.checks = _checks;
    try {
        BuildObject(scene, t.doc, *root, ctx, true);
        ctx.RunFixups();
    } catch (...) {
        // Removes the partial tree at once, so a failed load leaves no objects in the scene.
        scene.DestroyImmediate(*root);
        throw;
    }
    if (!wake) return root;
    // Parented only once loading has succeeded, so a bad file never touches the parent's tree.
    if (parent) root->SetParent(parent, false);
    Activate(*root, t, container);
    return root;
}

void SceneLoader::Activate(GameObject& root, const SceneTemplate& t, Container* container) {
    if (container) {
        // Components are collected first because Inject may change the tree, which must not happen
        // during the visit; the shared pointers also keep them alive meanwhile.
        std::vector<std::shared_ptr<Component>> all;
        root.Visit([&](const GameObject& g) {
            for (auto& c : g.Components()) all.push_back(c);
            return true;
        });
        for (auto& c : all) c->Inject(*container);
    }
    bool active = true;
    if (t.doc.contains("active") && t.doc["active"].is_boolean()) active = t.doc["active"].get<bool>();
    // Comes after the whole injection loop, so a component that wakes here finds the others
    // injected too.
    root.SetActive(active);
}

// The caller still has to parent the tree if needed; Activate performs the injection and
// activation left out here.
std::shared_ptr<GameObject> SceneLoader::InstantiateInactive(Scene& scene, const SceneTemplate& t) const {
    return Build(scene, t, nullptr, nullptr, false);
}

std::shared_ptr<GameObject> SceneLoader::Instantiate(Scene& scene, const SceneTemplate& t, GameObject* parent,
                                                     Container* container) const {
    return Build(scene, t, parent, container, true);
}

// Checks a template by really building it, so it reports the same load errors as Instantiate.
// Nothing is injected or activated, so problems in those steps do not show.
void SceneLoader::Validate(const SceneTemplate& t) const {
    // Declared before the scene, which holds a reference to it and must be destroyed first.
    Clock clock;
    Scene scratch(clock);
    auto root = Build(scratch, t, nullptr, nullptr, false);
    scratch.DestroyImmediate(*root);
}

} // namespace Platform
