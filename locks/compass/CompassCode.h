#pragma once
#include <string>

namespace Vaultry::Gameplay {

// The compass lock's code: the characters of the points the ball rolled onto, of which only the
// last password-length count. Comparing it with the password is the trigger's job.
struct CompassCode {
    static constexpr float MoveSeconds = 0.5f;

    // Appends character, first dropping the oldest characters until fewer than length are left.
    // A code longer than the password (kept from a trigger with a longer one) is cut back, so that
    // it can still come to match.
    static std::string Append(std::string code, const std::string& character, size_t length);
};

} // namespace Vaultry::Gameplay
