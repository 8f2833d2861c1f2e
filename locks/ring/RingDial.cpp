#include "locks/ring/RingDial.h"
#include <cmath>

namespace Vaultry::Gameplay {

float RingDial::Reported(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f; // fmod of a tiny negative can round up to 360
    return r;
}

bool RingDial::AtZero(float degrees) { return std::fabs(Reported(degrees)) < ZeroTolerance; }

int RingDial::TurnsToZero(float degrees) {
    return static_cast<int>(std::lround(Reported(degrees) / TurnDegrees)) % 4;
}

} // namespace Vaultry::Gameplay
