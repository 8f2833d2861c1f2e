/*
 * Gives each reachability value its name as static text; a value outside the enum falls past the
 * switch and reads as NotReachable.
 */
#include "platform/net/NetworkStatus.h"

namespace Platform {

const char* ToString(NetworkReachability r) {
    switch (r) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

} // namespace Platform
