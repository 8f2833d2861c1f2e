#pragma once
#include "platform/time/Clock.h"

namespace Kestrel::Utils {

// A period measured on the clock's real time since start-up.
class Countdown {
public:
    explicit Countdown(const Platform::Clock& clock, float period = 0) : _clock(clock), _period(period) {}

    float Period() const { return _period; }
    void SetPeriod(float period) { _period = period; }

    float Remains() const;
    bool Finished() const;
    // Reports finished at once.
    void Finish() { _start = -static_cast<double>(_period); }
    void Reset() { _start = _clock.RealTime(); }

private:
    const Platform::Clock& _clock;
    float _period;
    double _start = 0;
};

} // namespace Kestrel::Utils
