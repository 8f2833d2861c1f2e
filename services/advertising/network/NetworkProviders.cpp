/*
 * Implements the network's providers: callers' requests go to the SDK, and the listener's events
 * come back through OnStateChange and OnShowResult. Each full-screen provider keeps at most one
 * preload and one show callback and answers it once. The banner provider keeps no state of its
 * own.
 */
#include "services/advertising/network/NetworkProviders.h"
#include "platform/log/Log.h"

namespace Advertising::Network {

using Enums::AdState;
using Enums::Result;

NetworkFullscreenAdvertiseProvider::NetworkFullscreenAdvertiseProvider(std::shared_ptr<INetworkSdk> sdk, int adType,
                                                                       bool autopreload, std::function<bool()> isOnline)
    : _sdk(std::move(sdk)), _adType(adType), _autopreload(autopreload), _isOnline(std::move(isOnline)),
      _currentState(autopreload ? AdState::Loading : AdState::Idle) {}

void NetworkFullscreenAdvertiseProvider::Show(Interfaces::ResultCallback onShowResult) {
    Platform::Log::Info(std::string("Show: ") + Enums::ToString(_currentState));
    if (_currentState != AdState::Ready) {
        if (onShowResult) onShowResult(Result::NoAdvertise);
        return;
    }
    // Leaves Ready before the SDK is called, so a second Show gets NoAdvertise until another
    // advert loads.
    _currentState = AdState::Idle;
    _onShowResult = std::move(onShowResult);
    _sdk->Show(_adType);
}

void NetworkFullscreenAdvertiseProvider::Preload(Interfaces::ResultCallback onPreloadResult) {
    Platform::Log::Info(std::string("Preload _currentState: ") + Enums::ToString(_currentState));
    // Tested before the network, so a call during a load gets GlobalError even when offline, and
    // the waiting callback is not replaced.
    if (_autopreload || _currentState == AdState::Loading || _currentState == AdState::Ready) {
        if (onPreloadResult) onPreloadResult(Result::GlobalError);
        return;
    }
    if (_isOnline && !_isOnline()) {
        if (onPreloadResult) onPreloadResult(Result::NoInternet);
        return;
    }
    // Callback and state are set before Cache, so an answer given during that call is not
    // overwritten by Loading.
    _preloadAction = std::move(onPreloadResult);
    _currentState = AdState::Loading;
    _sdk->Cache(_adType);
}

// Asks the SDK directly, while Show goes by _currentState, which changes only with events and
// requests.
bool NetworkFullscreenAdvertiseProvider::IsReady() const { return _sdk->IsLoaded(_adType); }

void NetworkFullscreenAdvertiseProvider::OnStateChange(AdState state) {
    Platform::Log::Info(std::string("OnStateChange _currentState: ") + Enums::ToString(state));
    _currentState = state;
    if (_preloadAction) {
        // Taken out and cleared before the call, so the callback may start a new Preload without
        // its fresh callback being lost.
        auto callback = std::move(_preloadAction);
        _preloadAction = nullptr;
        callback(state == AdState::Ready ? Result::Success : Result::NoAdvertise);
    }
}

void NetworkFullscreenAdvertiseProvider::OnShowResult(Result result) {
    Platform::Log::Info(std::string("OnStateChange result: ") + Enums::ToString(result));
    // Only the first result after a Show is delivered; later ones find the member empty.
    if (_onShowResult) {
        auto callback = std::move(_onShowResult);
        _onShowResult = nullptr;
        callback(result);
    }
}

void NetworkBannerProvider::Show(Enums::BannerPosition position, std::int32_t) {
    if (position == Enums::BannerPosition::HorizontalTopCenter) _sdk->Show(NetworkAdType::BannerTop);
    else if (position == Enums::BannerPosition::HorizontalBottomCenter) _sdk->Show(NetworkAdType::BannerBottom);
}

void NetworkBannerProvider::Hide() { _sdk->Hide(NetworkAdType::Banner); }
// Same as Hide: the SDK is kept, so a later Show still works.
void NetworkBannerProvider::Destroy() { _sdk->Hide(NetworkAdType::Banner); }

} // namespace Advertising::Network
