/*
 * Appends to the compass code within a fixed window: "NESW" plus "N" at length 4 gives "ESWN".
 */
#include "locks/compass/CompassCode.h"

namespace Vaultry::Gameplay {

std::string CompassCode::Append(std::string code, const std::string& character, size_t length) {
    // Length 0 is handled apart because length - 1 would wrap around to a huge unsigned value.
    const size_t keep = length > 0 ? length - 1 : 0;
    if (code.size() > keep) code.erase(0, code.size() - keep);
    return code + character;
}

} // namespace Vaultry::Gameplay
