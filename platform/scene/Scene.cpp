/*
 * Runs the scene tree: activation, parenting, transforms, destruction and the per-frame calls to
 * components. A change of active state flows down through PropagateActivation, which wakes,
 * enables or disables components; Update then starts what has not started and updates the rest.
 * Component callbacks go through Scene::Guard, so a standard exception in one is logged and the
 * others still run. Callbacks may change the tree, so loops that run them walk copies of the lists
 * and check flags again. Destroy only queues an object or component; ProcessDestroyed must run for
 * it to go.
 */
#include "platform/scene/Scene.h"
#include <algorithm>
#include <cmath>
#include <exception>
#include "platform/core/TypeName.h"
#include "platform/log/Log.h"

namespace Platform {

// ---- Component ----

Scene& Component::scene() const { return _owner->scene(); }
const Clock& Component::Time() const { return _owner->scene().Time(); }

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _owner && _owner->ActiveInHierarchy();
}

// typeid on *this gives the most derived class, so a component that does not override this is
// labelled with its own class name.
std::string Component::TypeLabel() const { return ShortTypeName(Demangle(typeid(*this).name())); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // While the object is inactive or the component not yet awake, only the flag changes;
    // PropagateActivation reads it later, which keeps OnEnable from running before Awake.
    if (!_owner || !_owner->ActiveInHierarchy() || !_awoken) return;
    if (enabled && !_enabledCalled) CallOnEnable();
    else if (!enabled && _enabledCalled) CallOnDisable();
}

// The flag is set before the callback, so OnEnable may itself call SetEnabled(false) and get its
// OnDisable. It also stays set if OnEnable throws, since Guard catches that, and OnDisable still
// follows.
void Component::CallOnEnable() {
    _enabledCalled = true;
    if (!_started) _owner->scene().NoteUnstarted();
    Scene::Guard("OnEnable", this, [&] { OnEnable(); });
}

void Component::CallOnDisable() {
    // Cleared first, so a nested disable from inside OnDisable does not call it a second time.
    _enabledCalled = false;
    Scene::Guard("OnDisable", this, [&] { OnDisable(); });
}

// ---- GameObject ----

GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {}
GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* g = this; g; g = g->_parent)
        if (!g->_activeSelf) return false;
    // Ancestors need no such check here, because MarkDestroyed flags the whole subtree.
    return !_destroyed;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Under an inactive parent the effective state does not change, so only the flag is stored;
    // the callbacks come when the parent is activated.
    bool parentActive = !_parent || _parent->ActiveInHierarchy();
    _activeSelf = active;
    if (parentActive && !_destroyed) PropagateActivation(active);
}

// Handles this object's components before its children. Both lists are copied because callbacks
// may add or remove entries.
void GameObject::PropagateActivation(bool nowActive) {
    auto self = shared_from_this(); // a callback may detach us
    auto comps = _components;
    for (auto& c : comps) {
        if (c->_destroyed) continue;
        if (nowActive) {
            // Awake runs once, and also for a disabled component; only OnEnable depends on the
            // enabled flag.
            if (!c->_awoken) {
                c->_awoken = true;
                Scene::Guard("Awake", c.get(), [&] { c->Awake(); });
            }
            // Activity is tested again because Awake, or an earlier component's callback, may have
            // switched the object off.
            if (c->_enabled && !c->_enabledCalled && _activeSelf && ActiveInHierarchy()) c->CallOnEnable();
        } else if (c->_enabledCalled) {
            c->CallOnDisable();
        }
    }
    auto kids = _children;
    // A child that is itself switched off stays as it was, along with its subtree. The parent test
    // skips children that a callback has moved elsewhere.
    for (auto& k : kids)
        if (k->_activeSelf && k->_parent == this) k->PropagateActivation(nowActive);
}

void GameObject::Attach(const std::shared_ptr<Component>& c) {
    // The owner is set before any callback, since Awake may reach for its object or scene. On an
    // inactive object Awake waits for PropagateActivation.
    c->_owner = this;
    _components.push_back(c);
    if (ActiveInHierarchy()) {
        c->_awoken = true;
        Scene::Guard("Awake", c.get(), [&] { c->Awake(); });
        if (c->_enabled && !c->_destroyed && ActiveInHierarchy()) c->CallOnEnable();
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Walks up from the new parent; meeting this object there would close a loop and make every
    // upward walk endless.
    for (GameObject* p = parent; p; p = p->_parent)
        if (p == this) throw std::logic_error("Cannot parent '" + _name + "' under its own descendant");
    // World values depend on the parent chain, so they are read before _parent changes.
    Vec3 worldPos = Position();
    float worldRot = RotationZ();
    Vec3 worldScale = LossyScale();
    bool wasActive = ActiveInHierarchy();
    // Leaving the old list may drop the last owning reference, so this one keeps the object alive
    // until the new list holds it.
    auto self = shared_from_this();
    if (_parent) _parent->RemoveChild(this);
    else _scene->RemoveRoot(this);
    _parent = parent;
    if (parent) parent->_children.push_back(self);
    else _scene->AddRoot(self);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotationZ(worldRot);
        Vec3 ps = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        // Under a parent of scale 2, a world scale of 6 becomes a local 3. A parent scale of 0
        // cannot be divided out, so the world value is used as it is.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    bool nowActive = ActiveInHierarchy();
    // Moving between two active parents, or two inactive ones, causes no callbacks.
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

void GameObject::RemoveChild(GameObject* child) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](auto& c) { return c.get() == child; });
    if (it != _children.end()) _children.erase(it);
}

// Follows the path one name at a time, taking the first living child that matches and ending with
// null when none does. Empty parts and "." stay in place, so "a//./b" finds the same object as
// "a/b".
GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* cur = this;
    size_t pos = 0;
    // Position equal to the length is allowed: for "a/" the last part is empty and the result is
    // a.
    while (pos <= path.size() && cur) {
        size_t slash = path.find('/', pos);
        std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        if (!part.empty() && part != ".") {
            const GameObject* next = nullptr;
            for (auto& c : cur->_children)
                if (c->_name == part && !c->_destroyed) {
                    next = c.get();
                    break;
                }
            cur = next;
        }
        if (slash == std::string::npos) break;
        pos = slash + 1;
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

int GameObject::SiblingIndex() const {
    const auto& list = _parent ? _parent->_children : _scene->Roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The index counts after the object is taken out. Moving A to 2 in A, B, C, D leaves B, C, D and
// gives B, C, A, D; an index past the end puts it last.
void GameObject::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    int cur = SiblingIndex();
    if (cur < 0) return;
    auto self = list[cur];
    list.erase(list.begin() + cur);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, self);
}

// Counterclockwise with y up: (1, 0) turned by 90 degrees becomes (0, 1).
static Vec2 Rotate(Vec2 v, float deg) {
    float r = deg * kPi / 180.0f, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Scale, then rotation, then offset, then the same in each ancestor. With scale 2, rotation 90 and
// position (10, 5), the point (1, 0) goes to (2, 0), (0, 2) and (10, 7).
Vec2 GameObject::TransformPoint(Vec2 local) const {
    Vec2 p{local.x * _localScale.x, local.y * _localScale.y};
    p = Rotate(p, _localEuler.z);
    p = p + _localPosition.XY();
    return _parent ? _parent->TransformPoint(p) : p;
}

// Undoes TransformPoint in the opposite order, starting at the root: (10, 7) goes back through (0,
// 2) and (2, 0) to (1, 0). An axis with scale 0 has no inverse and yields 0.
Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
    Vec2 p = _parent ? _parent->InverseTransformPoint(world) : world;
    p = p - _localPosition.XY();
    p = Rotate(p, -_localEuler.z);
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(p.x, _localScale.x), div(p.y, _localScale.y)};
}

Vec3 GameObject::Position() const {
    if (!_parent) return _localPosition;
    Vec2 xy = _parent->TransformPoint(_localPosition.XY());
    // Depth simply adds up along the parents; their scale and rotation do not affect z.
    return {xy.x, xy.y, _parent->Position().z + _localPosition.z};
}

void GameObject::SetPosition(Vec3 world) {
    if (!_parent) {
        _localPosition = world;
        return;
    }
    Vec2 xy = _parent->InverseTransformPoint(world.XY());
    _localPosition = {xy.x, xy.y, world.z - _parent->Position().z};
}

// Angles are summed without wrapping, so 270 under 180 reads as 450.
float GameObject::RotationZ() const { return (_parent ? _parent->RotationZ() : 0.0f) + _localEuler.z; }
void GameObject::SetRotationZ(float worldDeg) {
    _localEuler.z = worldDeg - (_parent ? _parent->RotationZ() : 0.0f);
}

// Multiplies scales axis by axis and ignores rotation, so it is not exact when a rotated object
// sits under an unevenly scaled parent.
Vec3 GameObject::LossyScale() const {
    Vec3 p = _parent ? _parent->LossyScale() : Vec3{1, 1, 1};
    return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
}

void GameObject::SendMessage(const std::string& method, const std::string& arg) {
    auto comps = _components;
    for (auto& c : comps)
        if (!c->_destroyed) Scene::Guard("OnMessage", c.get(), [&] { c->OnMessage(method, arg); });
}

void GameObject::Visit(const std::function<bool(const GameObject&)>& visitor) const {
    if (_destroyed) return;
    if (!visitor(*this)) return;
    auto kids = _children;
    for (auto& k : kids) k->Visit(visitor);
}

// Sets flags without any callbacks; from here on handles to the subtree read as none, even if
// something still keeps the objects in memory.
void GameObject::MarkDestroyed() {
    _destroyed = true;
    for (auto& c : _components) c->_destroyed = true;
    for (auto& k : _children) k->MarkDestroyed();
}

// ---- Scene ----

Scene::~Scene() {
    // DestroyNow removes each object from _roots, so the loop needs its own copy.
    auto roots = _roots;
    for (auto& r : roots) DestroyNow(*r);
    _roots.clear();
}

std::shared_ptr<GameObject> Scene::CreateObject(const std::string& name, GameObject* parent) {
    auto g = std::make_shared<GameObject>(*this, name);
    if (parent) {
        g->_parent = parent;
        parent->_children.push_back(g);
    } else {
        _roots.push_back(g);
    }
    return g;
}

// The queue holds weak references, so queuing something twice, or freeing it before its turn, does
// no harm: the lock fails or DestroyNow sees the flag and returns.
void Scene::Destroy(GameObject& object) { _pendingObjects.push_back(object.weak_from_this()); }
void Scene::Destroy(Component& component) { _pendingComponents.push_back(component.weak_from_this()); }
void Scene::DestroyImmediate(GameObject& object) { DestroyNow(object); }
void Scene::DestroyImmediate(Component& component) { DestroyNow(component); }

void Scene::ProcessDestroyed() {
    // Destroying may queue more (OnDestroy handlers); loop until the queue stays empty.
    while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
        // The batch is moved out so that handlers can queue more without disturbing the loop.
        // Components go before objects, so their OnDestroy still finds the owner in place.
        auto comps = std::move(_pendingComponents);
        _pendingComponents.clear();
        for (auto& w : comps)
            if (auto c = w.lock()) DestroyNow(*c);
        auto objs = std::move(_pendingObjects);
        _pendingObjects.clear();
        for (auto& w : objs)
            if (auto g = w.lock()) DestroyNow(*g);
    }
}

void Scene::DestroyNow(Component& c) {
    if (c._destroyed) return;
    // Erasing from the owner's list may drop the last reference while c is still in use.
    auto keep = c.shared_from_this();
    if (c._enabledCalled) c.CallOnDisable();
    if (c._awoken) Guard("OnDestroy", &c, [&] { c.OnDestroy(); });
    // Set after the callbacks, so handles to the component still resolve inside OnDisable and
    // OnDestroy.
    c._destroyed = true;
    auto& list = c._owner->_components;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; }), list.end());
}

// Disables the subtree from the top down, then runs OnDestroy from the bottom up, then marks
// everything and unlinks it. Marking last lets the hooks still reach one another through handles.
void Scene::DestroyNow(GameObject& g) {
    if (g._destroyed) return;
    auto keep = g.shared_from_this();
    if (g.ActiveInHierarchy()) g.PropagateActivation(false);
    // OnDestroy for every woken component of the subtree, children first.
    std::function<void(GameObject&)> destroyHooks = [&](GameObject& o) {
        auto kids = o._children;
        for (auto& k : kids) destroyHooks(*k);
        auto comps = o._components;
        for (auto& c : comps)
            if (c->_awoken && !c->_destroyed) Guard("OnDestroy", c.get(), [&] { c->OnDestroy(); });
    };
    destroyHooks(g);
    g.MarkDestroyed();
    if (g._parent) g._parent->RemoveChild(&g);
    else RemoveRoot(&g);
    // Someone may hold this object longer than its former parent lives, so the raw pointer is
    // cleared.
    g._parent = nullptr;
}

void Scene::RemoveRoot(GameObject* g) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& r) { return r.get() == g; });
    if (it != _roots.end()) _roots.erase(it);
}

void Scene::DontDestroyOnLoad(GameObject& root) {
    // UnloadScene tests the flag on roots alone, so on a child it would have no effect.
    if (root.Parent()) throw std::logic_error("DontDestroyOnLoad only works for root objects");
    root._persistent = true;
}

void Scene::UnloadScene() {
    auto roots = _roots;
    for (auto& r : roots)
        if (!r->_persistent) DestroyNow(*r);
}

// The first living root with the given name decides: if the rest of the path is not under it, the
// result is null and later roots of the same name are not tried.
GameObject* Scene::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string root = path.substr(0, slash);
    for (auto& r : _roots)
        if (r->Name() == root && !r->IsDestroyed())
            return slash == std::string::npos ? r.get() : r->Find(path.substr(slash + 1));
    return nullptr;
}

// True means the object was found, not that a component handled the message.
bool Scene::SendMessageTo(const std::string& objectName, const std::string& method, const std::string& arg) {
    GameObject* g = Find(objectName);
    if (!g) return false;
    g->SendMessage(method, arg);
    return true;
}

// Takes in disabled components of active objects too, so callers check each entry again. Weak
// references let entries be freed while callbacks run.
std::vector<std::weak_ptr<Component>> Scene::ActiveComponents() const {
    std::vector<std::weak_ptr<Component>> all;
    for (auto& r : _roots)
        r->Visit([&](const GameObject& g) {
            if (!g.ActiveInHierarchy()) return false;
            for (auto& c : g.Components()) all.push_back(c);
            return true;
        });
    return all;
}

void Scene::Start(const std::vector<std::weak_ptr<Component>>& all) {
    _unstarted = false; // set again by what is enabled from here on
    for (auto& w : all) {
        auto c = w.lock();
        if (c && !c->_started && c->IsActiveAndEnabled()) {
            // Set before the call, so a Start that throws is not tried again.
            c->_started = true;
            Guard("Start", c.get(), [&] { c->Start(); });
        }
    }
}

void Scene::StartPending() {
    // The flag saves walking the tree when nothing is waiting to start.
    if (_unstarted) Start(ActiveComponents());
}

// Both passes share one list, so a component added during Start or Update waits until the next
// frame. One already listed but enabled after its turn in the start pass is skipped too, as it has
// not started.
void Scene::Update() {
    auto all = ActiveComponents();
    Start(all);
    for (auto& w : all) {
        auto c = w.lock();
        if (c && c->_started && c->IsActiveAndEnabled()) Guard("Update", c.get(), [&] { c->Update(); });
    }
}

// Catches what derives from std::exception and logs it with the component's type and object path;
// anything else passes to the caller.
void Scene::Guard(const char* step, const Component* c, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        std::string where = c && c->_owner ? c->_owner->Path() : std::string("?");
        std::string type = c ? c->TypeLabel() : std::string("?");
        Log::Exception(std::string(e.what()), "  at " + type + "." + step + " () on '" + where + "'");
    }
}

} // namespace Platform
