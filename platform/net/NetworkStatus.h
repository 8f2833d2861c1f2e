#pragma once
#include <atomic>

namespace Platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

const char* ToString(NetworkReachability r);

// How the device can reach the network right now.
class INetworkStatus {
public:
    virtual ~INetworkStatus() = default;
    virtual NetworkReachability Reachability() const = 0;
};

// The desktop answer: a local area network, unless switched offline (the app's offline switch).
class DesktopNetworkStatus : public INetworkStatus {
public:
    explicit DesktopNetworkStatus(bool offline = false) : _offline(offline) {}
    NetworkReachability Reachability() const override {
        return _offline ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    void SetOffline(bool offline) { _offline = offline; }
    bool Offline() const { return _offline; }

private:
    std::atomic<bool> _offline;
};

} // namespace Platform
