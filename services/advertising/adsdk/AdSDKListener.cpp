/*
 * Receives the native SDK's messages on one scene object and hands their text to the video or
 * interstitial hook, if one is set. Awake decides which instance stays.
 */
#include "services/advertising/adsdk/AdSDKListener.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace Advertising::AdSDK {

Platform::Handle<AdSDKListener>& AdSDKListener::InstanceRef() {
    static Platform::Handle<AdSDKListener> instance;
    return instance;
}

Platform::Handle<AdSDKListener> AdSDKListener::Instance() { return InstanceRef(); }

void AdSDKListener::Awake() {
    auto live = InstanceRef().Get();
    // A second listener removes its own object and returns early, so the handle still points to
    // the first one and its hooks.
    if (live && live != this) {
        scene().Destroy(gameObject());
        return;
    }
    InstanceRef() = Self<AdSDKListener>();
    gameObject().SetName(ObjectName);
    if (!gameObject().Parent()) scene().DontDestroyOnLoad(gameObject());
}

void AdSDKListener::OnMessage(const std::string& method, const std::string& arg) {
    // Other method names are dropped silently; the state text passes through unchecked.
    if (method == "VIDEO") VIDEO(arg);
    else if (method == "INTERSTITIAL") INTERSTITIAL(arg);
}

void AdSDKListener::VIDEO(const std::string& state) {
    // Logged before the hook is tested, so a message leaves a trace even when nobody listens.
    Platform::Log::Info("AdSDK\nVideo: " + state);
    if (OnVideoStateChange) OnVideoStateChange(state);
}

void AdSDKListener::INTERSTITIAL(const std::string& state) {
    Platform::Log::Info("AdSDK\nInterstitial: " + state);
    if (OnInterstitalStateChange) OnInterstitalStateChange(state);
}

} // namespace Advertising::AdSDK
