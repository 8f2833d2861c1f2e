/*
 * Joins the pins' digits in list order: positions 1, 0, -1 give "210".
 */
#include "locks/door/PinCode.h"

namespace Vaultry::Gameplay {

std::string PinCode::Code(const std::vector<int>& positions) {
    std::string code;
    for (int p : positions) code += Digit(p);
    return code;
}

} // namespace Vaultry::Gameplay
