#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace Platform {

class Scene;

// A node of the scene tree: name, active flag, layer, transform, components and children.
// Parents own their children; the scene owns the roots. Positions are in the parent's space;
// rotation is in degrees (only z matters in this 2D world).
class GameObject : public Object, public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string n) { _name = std::move(n); }
    int Layer() const { return _layer; }
    void SetLayer(int l) { _layer = l; }
    Scene& scene() const { return *_scene; }
    Handle<GameObject> Self() { return Handle<GameObject>(shared_from_this()); }

    // Activation.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy.
    GameObject* Parent() const { return _parent; }
    const std::vector<std::shared_ptr<GameObject>>& Children() const { return _children; }
    // Moves this object under parent (nullptr: becomes a root). With worldPositionStays the world
    // transform is kept, else the local one.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    // Path below this object, "a/b/c"; "" or "." is the object itself.
    GameObject* Find(const std::string& path) const;
    // Path from the root of the tree, for messages.
    std::string Path() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    // Transform.
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) { _localPosition = p; }
    Vec3 LocalEuler() const { return _localEuler; }
    void SetLocalEuler(Vec3 e) { _localEuler = e; }
    float LocalRotationZ() const { return _localEuler.z; }
    void SetLocalRotationZ(float deg) { _localEuler.z = deg; }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) { _localScale = s; }
    Vec3 Position() const;           // world
    void SetPosition(Vec3 world);
    float RotationZ() const;         // world, degrees
    void SetRotationZ(float worldDeg);
    Vec3 LossyScale() const;
    Vec2 TransformPoint(Vec2 local) const;       // local -> world
    Vec2 InverseTransformPoint(Vec2 world) const; // world -> local

    // Components.
    template <class T, class... A>
    std::shared_ptr<T> AddComponent(A&&... args) {
        auto c = std::make_shared<T>(std::forward<A>(args)...);
        Attach(c);
        return c;
    }
    void Attach(const std::shared_ptr<Component>& c);
    const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }

    template <class T>
    Handle<T> GetComponent() const {
        for (auto& c : _components)
            if (!c->IsDestroyed())
                if (auto t = std::dynamic_pointer_cast<T>(c)) return Handle<T>(t);
        return {};
    }
    template <class T>
    std::vector<Handle<T>> GetComponents() const {
        std::vector<Handle<T>> out;
        for (auto& c : _components)
            if (!c->IsDestroyed())
                if (auto t = std::dynamic_pointer_cast<T>(c)) out.emplace_back(t);
        return out;
    }
    // Depth-first, this object first. Inactive objects are skipped unless includeInactive.
    template <class T>
    Handle<T> GetComponentInChildren(bool includeInactive = false) const {
        Handle<T> found;
        Visit([&](const GameObject& g) {
            if (found) return false;
            if (!includeInactive && !g.ActiveInHierarchy()) return false;
            found = g.GetComponent<T>();
            return !found;
        });
        return found;
    }
    template <class T>
    std::vector<Handle<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Handle<T>> out;
        Visit([&](const GameObject& g) {
            if (!includeInactive && !g.ActiveInHierarchy()) return false;
            for (auto& h : g.GetComponents<T>()) out.push_back(h);
            return true;
        });
        return out;
    }
    template <class T>
    Handle<T> GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->_parent)
            if (auto h = g->GetComponent<T>()) return h;
        return {};
    }

    // Calls OnMessage(method, arg) on every component of this object.
    void SendMessage(const std::string& method, const std::string& arg = {});

    // Depth-first walk; the visitor returns false to skip an object's children.
    void Visit(const std::function<bool(const GameObject&)>& visitor) const;

private:
    friend class Scene;
    void RemoveChild(GameObject* child);
    void PropagateActivation(bool nowActive);
    void MarkDestroyed();

    Scene* _scene;
    std::string _name;
    int _layer = 0;
    bool _activeSelf = true;
    GameObject* _parent = nullptr; // parents outlive their children
    std::vector<std::shared_ptr<GameObject>> _children;
    std::vector<std::shared_ptr<Component>> _components;
    Vec3 _localPosition{0, 0, 0};
    Vec3 _localEuler{0, 0, 0};
    Vec3 _localScale{1, 1, 1};
    bool _persistent = false;
};

template <class T>
Handle<T> Component::GetComponent() const {
    return _owner->GetComponent<T>();
}

} // namespace Platform
