#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/assets/Sprite.h"
#include "services/bridge/INativeBridge.h"

namespace Kestrel::NativeAdvertising {

// One native ad as the phone side gives it ("title", "description", "image" URL), with what this
// side learns about it.
struct NativeAdvertiseData {
    std::string title, description, image;
    int Id = 0;
    std::int64_t Timestamp = 0; // when fetched: UTC seconds since 1601
    bool Clicked = false;
    bool Visible = false;
    std::shared_ptr<Platform::Sprite> Texture;

    // The JSON of one ad; fields that are missing or not texts read as empty. None when the text is
    // not a JSON object.
    static std::shared_ptr<NativeAdvertiseData> FromJson(const std::string& text);
};

struct NativeAdvertiseDataList {
    std::vector<std::shared_ptr<NativeAdvertiseData>> List;
    // {"List": [...]}; entries that are not objects are skipped.
    static NativeAdvertiseDataList FromJson(const std::string& text);
};

// The phone's native-ad class, with a small rotating cache of fetched ads that expire.
class NativeSdk {
public:
    static constexpr int Cache = 5;
    static constexpr std::int64_t TimeToLive = 150;
    static constexpr const char* SdkClassName = "kestrel.sdk.Native";

    using Now = std::function<std::int64_t()>; // seconds since 1601
    explicit NativeSdk(std::shared_ptr<Rarivarir::Bridge::INativeBridge> bridge = {}, Now now = {});

    void Initialize();
    bool IsInitialized();
    bool IsAvailable();
    int Available();
    std::shared_ptr<NativeAdvertiseData> Get();
    std::shared_ptr<NativeAdvertiseData> GetNew();
    void Refresh();
    void Click(int index);
    void ItVisible(int index);
    std::int64_t GetTimestamp() const { return _now(); }

    int Held() const { return static_cast<int>(_advertise.size()); }

private:
    std::shared_ptr<Rarivarir::Bridge::INativeBridge> _bridge;
    Now _now;
    std::int64_t _lastRequest = -1;
    std::vector<std::shared_ptr<NativeAdvertiseData>> _advertise;
    int _last = 0;
    int _used = 0;
    int _available = -1;
};

} // namespace Kestrel::NativeAdvertising
