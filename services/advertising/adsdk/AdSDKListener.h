#pragma once
#include <functional>
#include <string>
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace Advertising::AdSDK {

// The one live receiver of the native advertising SDK's messages: the root object "ADSDK", kept
// through scene loads. The SDK sends "VIDEO" or "INTERSTITIAL" with "READY", "FAIL", "REWARD" or "SHOWED".
class AdSDKListener : public Platform::Component {
public:
    static constexpr const char* ObjectName = "ADSDK";

    // The live instance, or none.
    static Platform::Handle<AdSDKListener> Instance();

    std::function<void(const std::string&)> OnVideoStateChange;
    std::function<void(const std::string&)> OnInterstitalStateChange;

    // Becomes the instance as soon as it is added (so that no message can miss it), or, when
    // another instance lives, destroys its own object.
    void Awake() override;
    void OnMessage(const std::string& method, const std::string& arg) override;
    std::string TypeLabel() const override { return "AdSDKListener"; }

    void VIDEO(const std::string& state);
    void INTERSTITIAL(const std::string& state);

private:
    static Platform::Handle<AdSDKListener>& InstanceRef();
};

} // namespace Advertising::AdSDK
