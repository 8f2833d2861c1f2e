#pragma once
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>
#include "platform/core/Math.h"
#include "platform/core/TypeName.h"
#include "platform/scene/GameObject.h"
#include "platform/serial/SceneEvent.h"

namespace Platform {

class Container;
class Scene;

// A problem in an asset file. The message names the file, the object path and the field.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ComponentRegistry;

// What a field reader knows while a file is being read.
class LoadContext {
public:
    std::string file;
    std::string objectPath; // path of the object being read, from the file's root
    std::string field;      // the field being read ("" between fields)
    GameObject* root = nullptr;
    ComponentRegistry* registry = nullptr;
    // Extra checks the game installs (sprites that must exist, things in the catalogue, ...),
    // keyed by kind ("sprite", "thing", "sound"); each throws or calls Fail on a bad value.
    std::map<std::string, std::function<void(const std::string& value, LoadContext&)>> checks;

    [[noreturn]] void Fail(const std::string& what) const;
    void Check(const std::string& kind, const std::string& value);
    // Runs after every object and component of the file exists (references are resolved here).
    void Defer(std::function<void()> fn) { _fixups.push_back(std::move(fn)); }
    // The object at a path relative to the file's root ("" is the root); fails when it is missing.
    GameObject& Resolve(const std::string& path) const;
    void RunFixups();

private:
    std::vector<std::function<void()>> _fixups;
};

std::string JsonTypeName(const nlohmann::json& j);

namespace Detail {
// JSON access for the template readers, defined out of line.
int ReadEnumValue(const nlohmann::json& j, LoadContext& ctx);             // fails unless an integer
size_t ArraySize(const nlohmann::json& j, LoadContext& ctx);             // fails unless an array
const nlohmann::json& Element(const nlohmann::json& j, size_t i);
// An object path; false for null; fails on anything else.
bool ReadPath(const nlohmann::json& j, std::string& out, LoadContext& ctx);
// The number of an operation's arguments (null is none); fails unless it is the expected count.
size_t CheckArgs(const nlohmann::json& args, size_t expected, LoadContext& ctx);
} // namespace Detail

// How a field type is read from JSON. Specialise for game types (ThingType, curves, sprites...).
template <class T, class Enable = void>
struct FieldCodec {
    static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
        if constexpr (std::is_enum_v<T>) {
            out = static_cast<T>(Detail::ReadEnumValue(j, ctx));
        } else {
            static_assert(sizeof(T) == 0, "No FieldCodec for this field type");
        }
    }
};

// The plain types; their readers live in the loader's source so that includers need not see the
// whole JSON header (template readers below go through the helpers in Detail).
template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& out, LoadContext& ctx);
};
template <>
struct FieldCodec<int> {
    static void Read(const nlohmann::json& j, int& out, LoadContext& ctx);
};
template <>
struct FieldCodec<long> {
    static void Read(const nlohmann::json& j, long& out, LoadContext& ctx);
};
template <>
struct FieldCodec<float> {
    static void Read(const nlohmann::json& j, float& out, LoadContext& ctx);
};
template <>
struct FieldCodec<double> {
    static void Read(const nlohmann::json& j, double& out, LoadContext& ctx);
};
template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Vec2> {
    static void Read(const nlohmann::json& j, Vec2& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Vec3> {
    static void Read(const nlohmann::json& j, Vec3& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Color> {
    // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    static void Read(const nlohmann::json& j, Color& out, LoadContext& ctx);
};
template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
        const size_t n = Detail::ArraySize(j, ctx);
        out.clear();
        out.resize(n);
        std::string field = ctx.field;
        for (size_t i = 0; i < n; ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Read(Detail::Element(j, i), out[i], ctx);
        }
        ctx.field = field;
    }
};
// A reference to an object of the same file, by path from the file's root; null means none.
template <>
struct FieldCodec<Handle<GameObject>> {
    static void Read(const nlohmann::json& j, Handle<GameObject>& out, LoadContext& ctx);
};
// A reference to a component: the path of its object; the component is found there by type.
template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>> {
    static void Read(const nlohmann::json& j, Handle<T>& out, LoadContext& ctx) {
        std::string path;
        if (!Detail::ReadPath(j, path, ctx)) {
            out = {};
            return;
        }
        LoadContext* c = &ctx; // fixups run while the context is alive
        std::string objectPath = ctx.objectPath, field = ctx.field;
        ctx.Defer([&out, path, c, objectPath, field] {
            c->objectPath = objectPath;
            c->field = field;
            GameObject& g = c->Resolve(path);
            out = g.GetComponent<T>();
            if (!out) c->Fail("object '" + path + "' has no " + ShortTypeName(TypeName<T>()));
        });
    }
};
template <>
struct FieldCodec<SceneEvent> {
    // [{"target": "Door", "call": "SetActive", "args": [false]}, {"target": "", "call": "RoomScene.EndLevel"}]
    static void Read(const nlohmann::json& j, SceneEvent& out, LoadContext& ctx);
};

// One registered component type: how to make it, its fields and its callable operations.
struct ComponentType {
    using Reader = std::function<void(Component&, const nlohmann::json&, LoadContext&)>;
    // Binds an operation's arguments at load time; the result runs it on a live component.
    using OpBinder = std::function<std::function<void(Component&)>(const nlohmann::json& args, LoadContext&)>;

    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<std::shared_ptr<Component>()> create; // empty for abstract types
    std::map<std::string, Reader> fields;
    std::map<std::string, OpBinder> ops;
    // Fields a file must give (null does not count): a component placed without one is refused.
    std::set<std::string> required;
    // Fields that refer to objects or components, readable back as the objects they name (scripts
    // tap widgets by a view's field: "Ui.Levels._levels[4]").
    std::map<std::string, std::function<std::vector<Handle<GameObject>>(Component&)>> references;
    // Finds this type's component on an object.
    std::function<Component*(GameObject&)> find;
};

template <class T>
class TypeBuilder;

// Every component type that scene files may use, with its fields and operations. The loader and
// the asset validator both work from it.
class ComponentRegistry {
public:
    template <class T>
    TypeBuilder<T> Register(const std::string& name);

    const ComponentType* Find(const std::string& name) const {
        auto it = _byName.find(name);
        return it == _byName.end() ? nullptr : it->second.get();
    }
    const ComponentType* Find(std::type_index t) const {
        auto it = _byType.find(t);
        return it == _byType.end() ? nullptr : it->second;
    }
    std::vector<std::string> Names() const;

private:
    std::map<std::string, std::shared_ptr<ComponentType>> _byName;
    std::unordered_map<std::type_index, ComponentType*> _byType;
};

namespace Detail {
template <class F>
struct IsHandle : std::false_type {};
template <class U>
struct IsHandle<Handle<U>> : std::true_type {};
template <class F>
struct IsHandleVector : std::false_type {};
template <class U>
struct IsHandleVector<std::vector<Handle<U>>> : std::true_type {};

inline Handle<GameObject> ObjectOf(const Handle<GameObject>& h) { return h; }
template <class U>
Handle<GameObject> ObjectOf(const Handle<U>& h) {
    auto p = h.Lock();
    if (!p) return {};
    if constexpr (std::is_base_of_v<Component, U>) return p->gameObject().Self();
    else if (auto c = dynamic_cast<Component*>(p.get())) return c->gameObject().Self();
    return {};
}
template <class U>
std::vector<Handle<GameObject>> Objects(const Handle<U>& h) { return {ObjectOf(h)}; }
template <class U>
std::vector<Handle<GameObject>> Objects(const std::vector<Handle<U>>& v) {
    std::vector<Handle<GameObject>> out;
    for (auto& h : v) out.push_back(ObjectOf(h));
    return out;
}

template <class T, class... A, size_t... I>
std::function<void(Component&)> BindOp(void (T::*fn)(A...), const nlohmann::json& args, LoadContext& ctx,
                                       std::index_sequence<I...>) {
    CheckArgs(args, sizeof...(A), ctx);
    auto values = std::make_shared<std::tuple<std::decay_t<A>...>>();
    (FieldCodec<std::decay_t<A>>::Read(Element(args, I), std::get<I>(*values), ctx), ...);
    return [fn, values](Component& c) { (static_cast<T&>(c).*fn)(std::get<I>(*values)...); };
}
} // namespace Detail

template <class T>
class TypeBuilder {
public:
    TypeBuilder(ComponentType& t) : _t(t) {}

    template <class F>
    TypeBuilder& Field(const std::string& name, F T::*member) {
        _t.fields[name] = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
        };
        if constexpr (Detail::IsHandle<F>::value || Detail::IsHandleVector<F>::value)
            _t.references[name] = [member](Component& c) {
                return Detail::Objects(static_cast<T&>(c).*member);
            };
        return *this;
    }
    // Marks fields the file must give, not null: a component without them is refused at load.
    template <class... N>
    TypeBuilder& Required(const N&... names) {
        (_t.required.insert(std::string(names)), ...);
        return *this;
    }
    // A field with a custom reader (for derived state or validation).
    TypeBuilder& Field(const std::string& name, std::function<void(T&, const nlohmann::json&, LoadContext&)> read) {
        _t.fields[name] = [read](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            read(static_cast<T&>(c), j, ctx);
        };
        return *this;
    }
    template <class... A>
    TypeBuilder& Op(const std::string& name, void (T::*fn)(A...)) {
        _t.ops[name] = [fn](const nlohmann::json& args, LoadContext& ctx) {
            return Detail::BindOp<T, A...>(fn, args, ctx, std::index_sequence_for<A...>{});
        };
        return *this;
    }
    // Operations returning a value are callable too; the result is dropped.
    template <class R, class... A>
        requires(!std::is_void_v<R>)
    TypeBuilder& Op(const std::string& name, R (T::*fn)(A...)) {
        _t.ops[name] = [fn](const nlohmann::json& args, LoadContext& ctx) {
            Detail::CheckArgs(args, sizeof...(A), ctx);
            auto values = std::make_shared<std::tuple<std::decay_t<A>...>>();
            ReadAll(args, *values, ctx, std::index_sequence_for<A...>{});
            return std::function<void(Component&)>([fn, values](Component& c) {
                std::apply([&](auto&... v) { (void)(static_cast<T&>(c).*fn)(v...); }, *values);
            });
        };
        return *this;
    }
    // Takes the fields and operations of an already registered base type.
    template <class B>
    TypeBuilder& Base(const ComponentRegistry& reg) {
        static_assert(std::is_base_of_v<B, T>);
        const ComponentType* b = reg.Find(std::type_index(typeid(B)));
        if (!b) throw std::logic_error("Base type registered after '" + _t.name + "'");
        for (auto& [k, v] : b->fields) _t.fields.emplace(k, v);
        for (auto& [k, v] : b->ops) _t.ops.emplace(k, v);
        _t.required.insert(b->required.begin(), b->required.end());
        return *this;
    }

private:
    template <class Tup, size_t... I>
    static void ReadAll(const nlohmann::json& args, Tup& t, LoadContext& ctx, std::index_sequence<I...>) {
        (FieldCodec<std::tuple_element_t<I, Tup>>::Read(Detail::Element(args, I), std::get<I>(t), ctx), ...);
    }
    ComponentType& _t;
};

template <class T>
TypeBuilder<T> ComponentRegistry::Register(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>);
    if (_byName.count(name)) throw std::logic_error("Component type '" + name + "' registered twice");
    auto t = std::make_shared<ComponentType>();
    t->name = name;
    t->type = std::type_index(typeid(T));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        t->create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    t->find = [](GameObject& g) -> Component* { return g.GetComponent<T>().Get(); };
    _byName[name] = t;
    _byType[t->type] = t.get();
    return TypeBuilder<T>(*t);
}

} // namespace Platform
