#pragma once
#include <cstdint>

namespace Advertising::Enums {

enum class Result : std::int32_t { Success = 0, NoInternet = 1, NoAdvertise = 2, Fail = 3, GlobalError = 4 };
enum class AdState : std::int32_t { Idle = 0, Loading = 1, Ready = 2, NotReady = 3 };
enum class BannerPosition : std::int32_t {
    HorizontalTopCenter = 0,
    HorizontalBottomCenter = 1,
    VerticalLeftCenter = 2,
    VerticalRightCenter = 3
};
enum class AdvertiseType : std::int32_t { Banner = 0, Interstitital = 1, Video = 2, Native = 3 };

const char* ToString(Result r);
const char* ToString(AdState s);

} // namespace Advertising::Enums

namespace Advertising {

// Flags for a controller: a set bit makes the providers of that kind preload by themselves.
struct AutoPreload {
    static constexpr int Interstitial = 1;
    static constexpr int Video = 2;
};

} // namespace Advertising
