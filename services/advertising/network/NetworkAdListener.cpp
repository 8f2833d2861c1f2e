/*
 * Translates the SDK's advert callbacks into the game's states and results and passes them to four
 * hooks, which the controller fills. A callback whose hook is empty is dropped.
 */
#include "services/advertising/network/NetworkAdListener.h"
#include "platform/scene/Scene.h"

namespace Advertising::Network {

using Enums::AdState;
using Enums::Result;

Platform::Handle<NetworkAdListener>& NetworkAdListener::InstanceRef() {
    static Platform::Handle<NetworkAdListener> instance;
    return instance;
}

Platform::Handle<NetworkAdListener> NetworkAdListener::Instance() { return InstanceRef(); }

void NetworkAdListener::Awake() {
    auto live = InstanceRef().Get();
    // The first live instance wins; a later one removes its own object before it can replace the
    // handle.
    if (live && live != this) {
        scene().Destroy(gameObject());
        return;
    }
    InstanceRef() = Self<NetworkAdListener>();
    gameObject().SetName(ObjectName);
    if (!gameObject().Parent()) scene().DontDestroyOnLoad(gameObject());
}

void NetworkAdListener::OnApplicationFocus(bool hasFocus) {
    // There is no SDK until SetSdk has run, so an earlier focus change does nothing.
    if (hasFocus && _sdk) _sdk->OnResume();
}

void NetworkAdListener::OnRewardedVideoLoaded(bool) {
    if (OnVideoStateChange) OnVideoStateChange(AdState::Ready);
}
void NetworkAdListener::OnRewardedVideoFailedToLoad() {
    if (OnVideoStateChange) OnVideoStateChange(AdState::NotReady);
}
void NetworkAdListener::OnRewardedVideoFinished(double, const std::string&) {
    if (OnVideoResult) OnVideoResult(Result::Success);
}
// Reports Fail whatever the flag says. After a finished video the provider's callback was already
// used up by Success, so this Fail finds nothing to answer; it counts when the video closes
// without finishing.
void NetworkAdListener::OnRewardedVideoClosed(bool) {
    if (OnVideoResult) OnVideoResult(Result::Fail);
}

void NetworkAdListener::OnInterstitialLoaded(bool) {
    if (OnInterstitialStateChange) OnInterstitialStateChange(AdState::Ready);
}
void NetworkAdListener::OnInterstitialFailedToLoad() {
    if (OnInterstitialStateChange) OnInterstitialStateChange(AdState::NotReady);
}
void NetworkAdListener::OnInterstitialClosed() {
    if (OnInterstitialResult) OnInterstitialResult(Result::Success);
}

} // namespace Advertising::Network
