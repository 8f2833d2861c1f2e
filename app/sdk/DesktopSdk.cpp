/*
 * Makes one SDK host the process-wide native backend for this object's lifetime and combines the
 * host's reachability with an optional platform check.
 */
#include "app/sdk/DesktopSdk.h"

namespace Vaultry::App {

// _messages is declared before _host, so the queue exists when it is passed to Create.
DesktopSdk::DesktopSdk(const Platform::Native::Desktop::HostSettings& settings, const std::filesystem::path& dataDir,
                       const std::filesystem::path& assetDir, Platform::Clock& clock)
    : _messages(std::make_shared<Platform::Native::MessageQueue>()),
      _host(Platform::Native::Desktop::SdkHost::Create(settings, dataDir, assetDir, clock, _messages)) {
    Platform::Native::Runtime::Install(_host);
}

DesktopSdk::~DesktopSdk() {
    // Clears the backend only while it is still this host; one installed since then stays in
    // place.
    if (Platform::Native::Runtime::Backend() == _host) Platform::Native::Runtime::Install(nullptr);
}

bool DesktopSdk::NetworkReachable(const std::function<bool()>& platformReachable) const {
    return _host->NetworkReachable() && (!platformReachable || platformReachable());
}

Advertising::AdSDK::AdSDKController::Context DesktopSdk::AdContext(Platform::Scene& scene, Platform::Scheduler& scheduler,
                                                                   std::function<bool()> platformReachable) const {
    // Held weakly, so the callback neither keeps the host alive nor touches a destroyed one: once
    // the host is gone it reports unreachable.
    std::weak_ptr<Platform::Native::Desktop::SdkHost> host = _host;
    return {&scene, &scheduler, [host, platformReachable = std::move(platformReachable)] {
                auto h = host.lock();
                return h && h->NetworkReachable() && (!platformReachable || platformReachable());
            }};
}

} // namespace Vaultry::App
