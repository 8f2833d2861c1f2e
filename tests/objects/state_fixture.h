/*
 * Builds a small live scene for the state tests. The constructor writes sprite files to a scratch
 * folder, registers the component types and builds the container; Load then turns a JSON array of
 * children into objects below root. Object, Get, Value and Shown look things up by path from that
 * root, so Load has to come before them. Time moves in Room only through Frame, which lets a test
 * decide exactly how many updates have run.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "../platform/helpers/TempDir.h"
#include "objects/state/Registration.h"
#include "objects/values/ValueCache.h"
#include "objects/values/ValueTypes.h"
#include "platform/assets/Assets.h"
#include "platform/core/JsonText.h"
#include "platform/di/Container.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/serial/SceneLoader.h"

namespace StateTest {

// A room built from a scene file through the loader, with the value and state types registered,
// sprites from a scratch asset folder and a clock stepped by hand.
struct Room {
    TestHelpers::TempDir dir{"vaultry-state"};
    std::shared_ptr<Platform::Assets> assets;
    // Declared above scene, which takes it by reference; members are constructed in declaration
    // order and destroyed in reverse.
    Platform::Clock clock;
    Platform::Scene scene{clock};
    Platform::ComponentRegistry registry;
    std::unique_ptr<Platform::SceneLoader> loader;
    Platform::Container container;
    std::shared_ptr<Platform::GameObject> root;

    Room() {
        for (const char* name : {"a", "b", "c", "on", "off", "other"}) {
            std::filesystem::create_directories(dir / "sprites/state");
            // The temporary stream closes at the end of this statement, so the file is complete
            // before the assets read it. The sprite path "state/a" resolves to
            // sprites/state/a.svg.
            std::ofstream(dir / ("sprites/state/" + std::string(name) + ".svg"))
                << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100"/></svg>)";
        }
        assets = std::make_shared<Platform::Assets>(dir.Path());
        Tessel::RegisterValueTypes(registry);
        RegisterStateComponents(registry);
        registry.Register<Platform::SpriteRenderer>("SpriteRenderer");
        loader = std::make_unique<Platform::SceneLoader>(registry);
        container.Bind<Platform::Assets>().FromInstance(assets);
        container.Build();
    }
    ~Room() {
        // Loops over a copy of the list, so destroying a root cannot disturb the iteration.
        for (auto r : std::vector<std::shared_ptr<Platform::GameObject>>(scene.Roots())) scene.DestroyImmediate(*r);
    }

    // The room's children, as a JSON array of objects.
    Platform::GameObject& Load(const std::string& children) {
        nlohmann::json doc = {{"name", "Room"}, {"children", Platform::ParseJson(children)}};
        root = loader->Instantiate(scene, *Platform::SceneLoader::FromJson("room.json", doc), nullptr, &container);
        return *root;
    }
    Platform::GameObject& Object(const std::string& path) {
        auto* g = root->Find(path);
        // Throwing fails the test with the path in the message, where a null pointer would crash
        // the whole run.
        if (!g) throw std::logic_error("no object " + path);
        return *g;
    }
    template <class T>
    T& Get(const std::string& path) {
        auto h = Object(path).GetComponent<T>();
        if (!h) throw std::logic_error("no such component on " + path);
        return *h;
    }
    Tessel::Components::ValueCache& Value(const std::string& path) { return Get<Tessel::Components::ValueCache>(path); }

    // The clock moves first so that components see the new time in Update; objects marked for
    // destruction go last, once the update is over.
    void Frame(float seconds = 1.0f / 60) {
        clock.Advance(seconds);
        scene.Update();
        scene.ProcessDestroyed();
    }
    std::shared_ptr<Platform::Sprite> Sprite(const std::string& name) { return assets->LoadSprite("state/" + name); }
    // Gives the last part of the sprite's path, so "state/b" reads "b"; "none" means the renderer
    // has no sprite.
    std::string Shown(const std::string& rendererPath) {
        auto s = Get<Platform::SpriteRenderer>(rendererPath).GetSprite();
        return s ? s->Name() : "none";
    }
};

} // namespace StateTest
