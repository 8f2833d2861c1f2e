/*
 * Gives results and ad states their names as string literals, which callers must not free; a
 * number outside the enumerators, such as a cast 9, gives "?".
 */
#include "services/advertising/Enums.h"

namespace Advertising::Enums {

const char* ToString(Result r) {
    switch (r) {
    case Result::Success: return "Success";
    case Result::NoInternet: return "NoInternet";
    case Result::NoAdvertise: return "NoAdvertise";
    case Result::Fail: return "Fail";
    case Result::GlobalError: return "GlobalError";
    }
    return "?";
}

const char* ToString(AdState s) {
    switch (s) {
    case AdState::Idle: return "Idle";
    case AdState::Loading: return "Loading";
    case AdState::Ready: return "Ready";
    case AdState::NotReady: return "NotReady";
    }
    return "?";
}

} // namespace Advertising::Enums
