#pragma once
#include <functional>
#include <memory>
#include <string>
#include "platform/scene/GameObject.h"
#include "platform/tasks/Tasks.h"
#include "services/advertising/Interfaces.h"
#include "services/advertising/adsdk/AdSDKListener.h"
#include "services/bridge/INativeBridge.h"

namespace Advertising::AdSDK {

// A full-screen advert of the native SDK. States: Loading (at creation), Ready on "READY",
// NotReady on "FAIL", Idle once shown. Its timers run on the listener's object and count game
// time, which stands still while the native advert covers the game. Create with std::make_shared.
class AdSDKFullscreenAdveriseProvider : public Interfaces::IAdvertiseProvider,
                                        public std::enable_shared_from_this<AdSDKFullscreenAdveriseProvider> {
public:
    static constexpr float FailDelay = 5.0f;
    static constexpr float RewardDismissDelay = 0.01f;
    static constexpr float ShowedDismissDelay = 2.0f;
    static constexpr float PreloadAfterShowDelay = 5.0f;
    static constexpr float RetryDelay = 20.0f;

    // isOnline: the device's network reachability (empty: always online).
    AdSDKFullscreenAdveriseProvider(std::shared_ptr<Rarivarir::Bridge::INativeBridge> bridge, bool autopreload,
                                    Platform::Handle<AdSDKListener> sdk, Platform::Scheduler& scheduler,
                                    std::function<bool()> isOnline = {});

    void Show(Interfaces::ResultCallback onShowResult) override;
    void Preload(Interfaces::ResultCallback onPreloadResult) override;
    bool IsReady() const override { return _currentState == Enums::AdState::Ready; }
    Enums::AdState GetState() const override { return _currentState; }

    // A message of the SDK; anything but the four known texts raises "Check Listener".
    void ListenState(const std::string& state);
    void SwitchState(Enums::AdState state);

private:
    void InternalPreload();
    void StartTimer(float delay, std::function<void(AdSDKFullscreenAdveriseProvider&)> expire);
    // The fail and dismiss timers answer only the show they were started for.
    void OnFailTimer(unsigned show);
    void OnDismissTimer(unsigned show);
    void OnPreloadAfterShowTimer();
    void OnRetryTimer();
    void AnswerShow(Enums::Result result);
    void AnswerPreload(Enums::Result result);

    std::shared_ptr<Rarivarir::Bridge::INativeBridge> _bridge;
    Enums::AdState _currentState = Enums::AdState::Loading;
    Interfaces::ResultCallback _preloadAction;
    Interfaces::ResultCallback _onShowResult;
    bool _autopreload;
    Platform::Handle<AdSDKListener> _sdk;
    Platform::Handle<Platform::GameObject> _timerOwner;
    Platform::Scheduler& _scheduler;
    std::function<bool()> _isOnline;
    unsigned _show = 0; // counts shows
};

class AdSDKInterstitialProvider : public AdSDKFullscreenAdveriseProvider {
public:
    using AdSDKFullscreenAdveriseProvider::AdSDKFullscreenAdveriseProvider;
};

class AdSDKVideoProvider : public AdSDKFullscreenAdveriseProvider {
public:
    using AdSDKFullscreenAdveriseProvider::AdSDKFullscreenAdveriseProvider;
};

} // namespace Advertising::AdSDK
