#pragma once

namespace Vaultry::Gameplay {

// The arithmetic of the ring lock's dial: angles about z in degrees, reported as the engine reports
// Euler angles (0 up to but excluding 360).
struct RingDial {
    static constexpr float TurnDegrees = 90;   // one tap turns a ring a quarter, clockwise on screen
    static constexpr float TurnSeconds = 1.0f;
    static constexpr float ZeroTolerance = 0.1f;
    // The start angles: the outer ring needs one turn, the middle three and the inner two.
    static constexpr float StartOuter = 90, StartMiddle = -90, StartInner = 180;

    // Any angle as reported: 450 -> 90, -90 -> 270, 360 -> 0.
    static float Reported(float degrees);
    // Where one turn takes a ring standing at degrees.
    static float AfterTurn(float degrees) { return degrees - TurnDegrees; }
    // The zero test on the reported angle: just under 360 (359.95) is not zero.
    static bool AtZero(float degrees);
    // Turns still needed to bring a ring back to zero (0 to 3).
    static int TurnsToZero(float degrees);
};

} // namespace Vaultry::Gameplay
