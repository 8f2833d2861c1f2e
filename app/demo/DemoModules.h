#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "app/demo/LoopbackServer.h"
#include "platform/di/SignalBus.h"
#include "platform/net/Http.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiRoot.h"

namespace Platform {
class Fonts;
class RendererCanvas;
class UiLabel;
}
namespace Kestrel::Timestamps {
class RobustTimestamp;
}
namespace Kestrel::Rewards {
class RewardController;
class RewardStopwatch;
}
namespace Push::Local {
class LocalPushManager;
}
namespace Kestrel::Trade {
class Products;
}

namespace Vaultry::App {

class Engine;

// --demo-modules: what a host application would do to bind the shared library's network modules,
// against a server on 127.0.0.1 that this object runs. It serves the time, a promotion manifest
// with pictures and the native ads' pictures; an overlay shows a native banner, two promotion
// tiles, the trusted time, the reward delay and an animated balance.
class DemoModules {
public:
    // Before the phone-side stand-in starts: the server, and the native-ad catalogue it points at
    // (the stand-in's native-ad class reads that file).
    DemoModules(const std::filesystem::path& assetDir, const std::filesystem::path& dataDir);
    ~DemoModules();
    const std::filesystem::path& NativeAdsFile() const { return _nativeAdsFile; }
    // Network reachability follows the stand-in's switch (--ads offline: none).
    void Bind(Engine& engine, std::shared_ptr<Platform::Fonts> fonts, bool offline);
    void Tick(Engine& engine);
    void Draw(Platform::RendererCanvas& canvas);
    // Ends everything that holds the network before the engine goes.
    void Shutdown();

private:
    void Build(Engine& engine, std::shared_ptr<Platform::Fonts> fonts);

    std::filesystem::path _assetDir, _dataDir, _nativeAdsFile;
    std::unique_ptr<LoopbackServer> _server;
    nlohmann::json _settings;
    std::shared_ptr<Platform::DesktopNetworkStatus> _network;
    std::shared_ptr<Platform::Http> _http;
    Platform::SignalBus _signals;
    std::shared_ptr<Kestrel::Timestamps::RobustTimestamp> _time;
    std::shared_ptr<Kestrel::Rewards::RewardStopwatch> _stopwatch;
    std::shared_ptr<Kestrel::Rewards::RewardController> _rewards;
    std::shared_ptr<Push::Local::LocalPushManager> _push;
    std::shared_ptr<Kestrel::Trade::Products> _products;
    Platform::Scene* _scene = nullptr;
    std::vector<Platform::Handle<Platform::GameObject>> _objects;
    Platform::Handle<Platform::UiRoot> _root;
    Platform::Handle<Platform::UiLabel> _status;
    int _internetTime = 0;
    bool _bound = false;
};

} // namespace Vaultry::App
