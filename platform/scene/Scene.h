#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"

namespace Platform {

// Owns the root objects and drives the component lifecycle. Destruction is deferred to the end of
// the frame (ProcessDestroyed); from then on handles to the destroyed objects read as none.
// An exception thrown by one component's step is logged as an Exception with a trace and the
// frame goes on with the next component.
class Scene {
public:
    explicit Scene(Clock& clock) : _clock(clock) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Clock& Time() const { return _clock; }

    // A new active object, a root unless parent is given.
    std::shared_ptr<GameObject> CreateObject(const std::string& name, GameObject* parent = nullptr);

    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys at once (tests and scene teardown); OnDisable/OnDestroy run now.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    // Runs every pending destruction; called by the frame loop after the frame's logic.
    void ProcessDestroyed();

    // Keeps a root object through UnloadScene.
    void DontDestroyOnLoad(GameObject& root);
    // Destroys every root not kept by DontDestroyOnLoad (the scene switch).
    void UnloadScene();

    const std::vector<std::shared_ptr<GameObject>>& Roots() const { return _roots; }
    // "Root/child/grandchild"; nullptr when absent.
    GameObject* Find(const std::string& path) const;
    // Calls OnMessage on the components of the root object with that name; false if there is none.
    bool SendMessageTo(const std::string& objectName, const std::string& method, const std::string& arg);

    template <class T>
    Handle<T> FindObjectOfType(bool includeInactive = false) const {
        for (auto& r : _roots)
            if (auto h = r->GetComponentInChildren<T>(includeInactive)) return h;
        return {};
    }
    template <class T>
    std::vector<Handle<T>> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<Handle<T>> out;
        for (auto& r : _roots)
            for (auto& h : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(h);
        return out;
    }

    // Start (first time) then Update for every active, enabled component, in tree order.
    void Update();
    // Start for every active, enabled component that has not started: those made or enabled after
    // this frame's Update, so that the frame that first draws them draws them started (a label
    // showing its text, a sprite in its first state). Their first Update is the next frame's.
    void StartPending();

    // Runs fn, logging an escaping exception as the engine does for component steps.
    static void Guard(const char* step, const Component* c, const std::function<void()>& fn);

private:
    friend class GameObject;
    friend class Component;
    // A component not started yet became active and enabled: StartPending has work to do.
    void NoteUnstarted() { _unstarted = true; }
    void AddRoot(const std::shared_ptr<GameObject>& g) { _roots.push_back(g); }
    void RemoveRoot(GameObject* g);
    void DestroyNow(GameObject& g);
    void DestroyNow(Component& c);
    std::vector<std::weak_ptr<Component>> ActiveComponents() const;
    void Start(const std::vector<std::weak_ptr<Component>>& all);

    Clock& _clock;
    std::vector<std::shared_ptr<GameObject>> _roots;
    std::vector<std::weak_ptr<GameObject>> _pendingObjects;
    std::vector<std::weak_ptr<Component>> _pendingComponents;
    bool _unstarted = false; // a component may be waiting for its Start (see NoteUnstarted)
};

} // namespace Platform
