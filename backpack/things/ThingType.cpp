/*
 * Gives Uid() a lasting empty string to return by reference.
 */
#include "backpack/things/ThingType.h"

namespace Backpack {

const std::string& ThingType::EmptyText() {
    static const std::string empty;
    return empty;
}

} // namespace Backpack
