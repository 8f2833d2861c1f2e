#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include "../platform/helpers/LogCapture.h"
#include "../platform/helpers/TempDir.h"
#include "app/PlatformComponents.h"
#include "locks/LocksInstaller.h"
#include "locks/Registration.h"
#include "locks/framework/PuzzleController.h"
#include "locks/widgets/Registration.h"
#include "platform/assets/Assets.h"
#include "platform/di/Container.h"
#include "platform/scene/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/serial/SceneLoader.h"
#include "platform/time/Clock.h"
#include "rooms/RoomsInstaller.h"
#include "rooms/signals/QuestSignal.h"
#include "services/analytics/ActionList.h"
#include "services/analytics/AnalyticsSingle.h"
#include "shell/Registration.h"
#include "shell/gui/NavigationSignal.h"

namespace LockTest {

struct RecordingAnalytics : Analytics::IAnalyticsProvider {
    std::vector<std::pair<std::string, std::string>> events; // name, JSON text
    void SendConversion() override {}
    void SendEvent(const std::string& name) override { events.emplace_back(name, ""); }
    void SendEventJson(const std::string& name, const Analytics::Node& node) override {
        events.emplace_back(name, node.ToJson());
    }
};

// A scene, the registry of room files with the lock components, a container whose bus carries the
// game's signals in the composition's order, analytics recorded in memory and the engine log
// captured. Level index 2 is loaded as far as analytics knows (level "003", step "000").
struct LockStage {
    TestHelpers::TempDir dir{"vaultry-locks"};
    TestHelpers::LogCapture log;
    Platform::Clock clock;
    Platform::Scene scene{clock};
    Platform::Assets assets{dir.Path().string()};
    Platform::ComponentRegistry registry;
    Platform::SceneLoader loader{registry};
    Platform::Container container;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    int backs = 0;
    Platform::ScopedConnection backConnection;

    LockStage() {
        Vaultry::App::RegisterPlatformComponents(registry, assets);
        RegisterWidgetComponents(registry);
        RegisterShellComponents(registry);
        RegisterLockComponents(registry);
        auto& bus = container.Signals();
        bus.DeclareSignal<Kestrel::Gui::NavigationSignal::OnBack>();
        Vaultry::Installers::DeclarePasswordSignals(bus);
        Vaultry::Installers::DeclareLevelSignals(bus);
        Vaultry::Installers::DeclareGetLockSignal(bus);
        backConnection = bus.Subscribe<Kestrel::Gui::NavigationSignal::OnBack>([this] { ++backs; });

        Analytics::AnalyticsSingle::Reset();
        Analytics::AnalyticsSingle::Configure(std::make_shared<Platform::MemoryPrefs>(), [a = analytics] { return a; });
        Analytics::ActionList::Discard();
        Analytics::ActionList::Instance().ResetForLevel(2);
    }
    ~LockStage() {
        Analytics::AnalyticsSingle::Reset();
        Analytics::AnalyticsSingle::Configure(nullptr, {});
        Analytics::ActionList::Discard();
        for (auto& r : std::vector<std::shared_ptr<Platform::GameObject>>(scene.Roots())) scene.DestroyImmediate(*r);
        container.Dispose();
    }

    // A room file made of these children, instantiated through the container and run to its first
    // frame (so that its components have started).
    Platform::GameObject& Room(nlohmann::json children) {
        nlohmann::json doc = {{"name", "Room"}, {"children", std::move(children)}};
        auto t = Platform::SceneLoader::FromJson("room.json", doc);
        auto& room = *loader.Instantiate(scene, *t, nullptr, &container);
        Frame();
        return room;
    }
    void Frame() {
        clock.Advance(1.0f / 60);
        scene.Update();
        scene.ProcessDestroyed();
    }
    // Unloads a room as the room controller does: destroyed at the end of the frame.
    void Unload(Platform::GameObject& room) {
        scene.Destroy(room);
        Frame();
    }
    template <class T>
    std::shared_ptr<T> Get(Platform::GameObject& room, const std::string& path) {
        auto g = room.Find(path);
        if (!g) throw std::logic_error("no object " + path);
        auto h = g->GetComponent<T>().Lock();
        if (!h) throw std::logic_error("no such component on " + path);
        return h;
    }
    // The message the loader stops with for a room of these children, or "" when it loads.
    std::string LoadProblem(nlohmann::json children) {
        nlohmann::json doc = {{"name", "Room"}, {"children", std::move(children)}};
        try {
            loader.Validate(*Platform::SceneLoader::FromJson("bad.json", doc));
        } catch (const Platform::LoadError& e) {
            return e.what();
        }
        return "";
    }
    std::vector<std::string> LogTexts() const {
        std::vector<std::string> out;
        for (auto& l : log.Lines()) out.push_back(l.Text);
        return out;
    }
};

// A trigger object: {"name": name, "components": [LockTrigger ..., with an event that shows
// "<name>Open"]}, plus the object it shows.
inline nlohmann::json Trigger(const std::string& name, const std::string& uid, const std::string& kind,
                              const std::string& password) {
    return {{"name", name},
            {"components",
             {{{"type", "LockTrigger"},
               {"_uid", uid},
               {"_dialog", kind},
               {"_password", password},
               {"_event", {{{"target", name + "Open"}, {"call", "SetActive"}, {"args", {true}}}}}}}}};
}
inline nlohmann::json Shown(const std::string& name) { return {{"name", name}, {"active", false}}; }

} // namespace LockTest
