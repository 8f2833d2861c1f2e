#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include "platform/native/MessageQueue.h"
#include "platform/native/desktop/SdkHost.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Tasks.h"
#include "platform/time/Clock.h"
#include "services/advertising/adsdk/AdSDKController.h"

namespace Vaultry::App {

// The phone side of the desktop build: the SDK host with its message queue, installed as the
// process's native runtime for as long as this object lives.
class DesktopSdk {
public:
    DesktopSdk(const Platform::Native::Desktop::HostSettings& settings, const std::filesystem::path& dataDir,
               const std::filesystem::path& assetDir, Platform::Clock& clock);
    ~DesktopSdk();
    DesktopSdk(const DesktopSdk&) = delete;
    DesktopSdk& operator=(const DesktopSdk&) = delete;

    // Start of the frame: the host's messages reach their scene objects ("ADSDK").
    void DeliverMessages(Platform::Scene& scene) { _messages->Deliver(scene); }
    // Once per frame after the clock moved: loads finish, adverts end.
    void Update() { _host->Update(); }

    // What to draw: the banner strip and the full-screen advert with its countdown.
    Platform::Native::Desktop::HostView View() const { return _host->View(); }
    // False under --ads offline; otherwise what the platform's own reachability says.
    bool NetworkReachable(const std::function<bool()>& platformReachable = {}) const;

    // The advertising controller's context over this host's reachability.
    Advertising::AdSDK::AdSDKController::Context AdContext(Platform::Scene& scene, Platform::Scheduler& scheduler,
                                                           std::function<bool()> platformReachable = {}) const;

    const std::shared_ptr<Platform::Native::Desktop::SdkHost>& Host() const { return _host; }

private:
    std::shared_ptr<Platform::Native::MessageQueue> _messages;
    std::shared_ptr<Platform::Native::Desktop::SdkHost> _host;
};

} // namespace Vaultry::App
