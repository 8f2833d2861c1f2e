/*
 * Drives one full-screen advert over the native bridge and turns the SDK's text messages into a
 * state, a preload answer and a show answer. A preload sends "preloadAd" and waits for "READY" or
 * "FAIL" to reach ListenState; a show sends "showAd" and is answered by the fail or the dismiss
 * timer, whichever expires first. With auto-preload the provider itself asks again after a show or
 * a failure, and refuses callers' preloads.
 */
#include "services/advertising/adsdk/AdSDKFullscreenAdveriseProvider.h"
#include <stdexcept>

namespace Advertising::AdSDK {

using Enums::AdState;
using Enums::Result;

AdSDKFullscreenAdveriseProvider::AdSDKFullscreenAdveriseProvider(
    std::shared_ptr<Rarivarir::Bridge::INativeBridge> bridge, bool autopreload, Platform::Handle<AdSDKListener> sdk,
    Platform::Scheduler& scheduler, std::function<bool()> isOnline)
    : _bridge(std::move(bridge)), _autopreload(autopreload), _sdk(std::move(sdk)), _scheduler(scheduler),
      _isOnline(std::move(isOnline)) {
    auto listener = _sdk.Lock();
    if (!listener) throw std::logic_error("A full-screen advert needs a live advertising listener");
    _timerOwner = listener->gameObject().Self();
}

void AdSDKFullscreenAdveriseProvider::Show(Interfaces::ResultCallback onShowResult) {
    if (_currentState != AdState::Ready) {
        if (onShowResult) onShowResult(Result::NoAdvertise);
        return;
    }
    _currentState = AdState::Idle;
    _onShowResult = std::move(onShowResult);
    // Ties the timers to this show: if show 1 is answered and show 2 begins within five seconds,
    // the fail timer of show 1 carries 1, finds _show at 2 and leaves the new callback alone.
    unsigned show = ++_show;
    StartTimer(FailDelay, [show](auto& self) { self.OnFailTimer(show); });
    if (_autopreload) StartTimer(PreloadAfterShowDelay, [](auto& self) { self.OnPreloadAfterShowTimer(); });
    // Comes last, so that a message arriving during the call finds the callback, show number and
    // timers in place.
    _bridge->Invoke("showAd");
}

void AdSDKFullscreenAdveriseProvider::Preload(Interfaces::ResultCallback onPreloadResult) {
    if (_autopreload) {
        if (onPreloadResult) onPreloadResult(Result::GlobalError);
        return;
    }
    if (_isOnline && !_isOnline()) {
        if (onPreloadResult) onPreloadResult(Result::NoInternet);
        return;
    }
    if (_currentState == AdState::Loading || _currentState == AdState::Ready) {
        // Refused without touching a request that is still waiting for its answer.
        if (onPreloadResult) onPreloadResult(Result::GlobalError);
        return;
    }
    // The state can only be Idle or NotReady here, so InternalPreload does send the request; an
    // answer during that call finds the callback stored.
    _preloadAction = std::move(onPreloadResult);
    InternalPreload();
}

void AdSDKFullscreenAdveriseProvider::ListenState(const std::string& state) {
    // "REWARD" and "SHOWED" leave the state alone and start a dismiss timer of 0.01 or 2 seconds;
    // if both come, the later expiry finds no callback.
    if (state == "READY") SwitchState(AdState::Ready);
    else if (state == "FAIL") SwitchState(AdState::NotReady);
    else if (state == "REWARD") StartTimer(RewardDismissDelay, [show = _show](auto& self) { self.OnDismissTimer(show); });
    else if (state == "SHOWED") StartTimer(ShowedDismissDelay, [show = _show](auto& self) { self.OnDismissTimer(show); });
    else throw std::logic_error("Check Listener");
}

void AdSDKFullscreenAdveriseProvider::SwitchState(AdState state) {
    // Set before the answer, so that a preload callback can call Show at once and find the advert
    // Ready.
    _currentState = state;
    if (state == AdState::NotReady && _autopreload)
        StartTimer(RetryDelay, [](auto& self) { self.OnRetryTimer(); });
    if (_preloadAction) AnswerPreload(state == AdState::Ready ? Result::Success : Result::NoAdvertise);
}

void AdSDKFullscreenAdveriseProvider::InternalPreload() {
    if (_currentState == AdState::Idle || _currentState == AdState::NotReady) {
        _currentState = AdState::Loading;
        _bridge->Invoke("preloadAd");
    } else if (_preloadAction) {
        AnswerPreload(Result::GlobalError);
    }
}

void AdSDKFullscreenAdveriseProvider::StartTimer(float delay,
                                                 std::function<void(AdSDKFullscreenAdveriseProvider&)> expire) {
    std::weak_ptr<AdSDKFullscreenAdveriseProvider> weak = weak_from_this();
    // The weak pointer keeps a waiting timer from prolonging the provider's life; once the
    // provider is gone, expiry does nothing.
    _scheduler.After(_timerOwner, delay, [weak, expire = std::move(expire)] {
        if (auto self = weak.lock()) expire(*self);
    });
}

void AdSDKFullscreenAdveriseProvider::OnFailTimer(unsigned show) {
    if (_onShowResult && show == _show) AnswerShow(Result::Fail);
}

void AdSDKFullscreenAdveriseProvider::OnDismissTimer(unsigned show) {
    if (_onShowResult && show == _show) AnswerShow(Result::Success);
}

void AdSDKFullscreenAdveriseProvider::OnPreloadAfterShowTimer() { InternalPreload(); }

void AdSDKFullscreenAdveriseProvider::OnRetryTimer() {
    // Within the 20 seconds another load may have started or succeeded, so only a state that is
    // still NotReady is retried.
    if (_currentState == AdState::NotReady) InternalPreload();
}

// Callbacks are dropped before they run, so each is answered once even if it calls back in.
void AdSDKFullscreenAdveriseProvider::AnswerShow(Result result) {
    auto callback = std::move(_onShowResult);
    _onShowResult = nullptr;
    if (callback) callback(result);
}

void AdSDKFullscreenAdveriseProvider::AnswerPreload(Result result) {
    auto callback = std::move(_preloadAction);
    _preloadAction = nullptr;
    if (callback) callback(result);
}

} // namespace Advertising::AdSDK
