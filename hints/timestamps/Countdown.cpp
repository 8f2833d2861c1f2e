/*
 * Subtracts elapsed real time from the period, stopping at zero; a remainder below 0.01 counts as
 * finished.
 */
#include "hints/timestamps/Countdown.h"
#include <algorithm>
#include <cmath>

namespace Kestrel::Utils {

float Countdown::Remains() const {
    return static_cast<float>(std::max(static_cast<double>(_period) - (_clock.RealTime() - _start), 0.0));
}

bool Countdown::Finished() const { return std::fabs(Remains()) < 0.01f; }

} // namespace Kestrel::Utils
