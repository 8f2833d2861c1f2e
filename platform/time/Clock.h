#pragma once
#include <algorithm>

namespace Platform {

// The game's clock. The frame loop advances it once per frame with the frame's real (or simulated)
// duration; game time is that duration times TimeScale (0 holds game time, e.g. while an advert shows).
class Clock {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;

    void Advance(float unscaledDelta) {
        _unscaledDelta = std::max(0.0f, unscaledDelta);
        _delta = _unscaledDelta * _timeScale;
        _time += _delta;
        _realTime += _unscaledDelta;
        ++_frame;
    }

    float DeltaTime() const { return _delta; }
    float UnscaledDeltaTime() const { return _unscaledDelta; }
    double Time() const { return _time; }         // game time since start
    double RealTime() const { return _realTime; } // unscaled time since start
    long FrameCount() const { return _frame; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float s) { _timeScale = std::max(0.0f, s); }

private:
    float _delta = 0, _unscaledDelta = 0, _timeScale = 1;
    double _time = 0, _realTime = 0;
    long _frame = 0;
};

} // namespace Platform
