#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include "platform/serial/Registry.h"

namespace Platform {

class Container;
class Scene;

// A parsed scene file; its members are in SceneTemplate.h.
struct SceneTemplate;
// The file a template was read from, for messages (without the JSON header SceneTemplate.h needs).
const std::string& TemplateFile(const SceneTemplate& t);

// Reads scene files and instantiates them. Format (one object):
//   {"name": "Drawer", "active": true, "position": [x, y, z], "rotation": degrees, "scale": [x, y, z] or s,
//    "layer": 0, "components": [{"type": "ItemInput", "_item": "key_brass", ...}], "children": [ ... ]}
// Component members other than "type" are fields named as the type registered them. References are
// object paths from the file's root ("" is the root itself). Nothing in a file is trusted: every
// problem is a LoadError naming the file, the object path and the field.
class SceneLoader {
public:
    explicit SceneLoader(ComponentRegistry& registry) : _registry(registry) {}

    static std::shared_ptr<const SceneTemplate> ReadFile(const std::string& path);
    static std::shared_ptr<const SceneTemplate> FromJson(const std::string& name, nlohmann::json doc);

    // Builds the tree under parent (or as a root), resolves references, injects every component
    // through the container (when given) and only then activates it, so Awake sees its injections.
    std::shared_ptr<GameObject> Instantiate(Scene& scene, const SceneTemplate& t, GameObject* parent,
                                            Container* container) const;

    // Builds the tree (references resolved) but leaves its root inactive and nothing woken, for
    // scenes whose container is composed after their objects exist: inject, then Activate.
    std::shared_ptr<GameObject> InstantiateInactive(Scene& scene, const SceneTemplate& t) const;
    // Injects every component of the tree through the container, then gives the root its
    // authored active flag (waking it).
    static void Activate(GameObject& root, const SceneTemplate& t, Container* container);

    // Reads the whole file as Instantiate would, without waking anything; throws the first problem.
    void Validate(const SceneTemplate& t) const;

    // Checks installed into every load (see LoadContext::checks).
    void SetCheck(const std::string& kind, std::function<void(const std::string&, LoadContext&)> check) {
        _checks[kind] = std::move(check);
    }

    ComponentRegistry& Registry() const { return _registry; }

private:
    std::shared_ptr<GameObject> Build(Scene& scene, const SceneTemplate& t, GameObject* parent,
                                      Container* container, bool wake) const;
    void BuildObject(Scene& scene, const nlohmann::json& j, GameObject& g, LoadContext& ctx, bool isRoot) const;

    ComponentRegistry& _registry;
    std::map<std::string, std::function<void(const std::string&, LoadContext&)>> _checks;
};

} // namespace Platform
