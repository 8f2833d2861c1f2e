#include "locks/compass/CompassCode.h"

namespace Vaultry::Gameplay {

std::string CompassCode::Append(std::string code, const std::string& character, size_t length) {
    if (!code.empty() && code.size() >= length) code.erase(0, 1);
    return code + character;
}

} // namespace Vaultry::Gameplay
