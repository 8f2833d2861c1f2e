#pragma once
#include "objects/values/AbstractValue.h"
#include "platform/tween/AnimationCurve.h"

namespace Tessel::Components {

// A value that follows a wave over time: each frame it reads its signal curve at the phase of the
// current cycle, then advances its time. With a number of cycles it stops after them and keeps its
// last output. Runs while enabled; disabling its object pauses it.
class SignalGenerator : public AbstractValue {
public:
    double Value() const override { return _value; }
    void SetValue(double value) override { _value = value; }

    // The loop curve read at the fractional part of time / duration. A loop curve without keys is
    // the phase itself. A duration of 0 or less has no cycles: the generator holds phase 0.
    float Progress() const;
    // Every cycle asked for has run (never with 0 cycles).
    bool Finished() const;
    // Seconds run so far.
    float Elapsed() const { return _time; }

    void Update() override;

    void SetSignal(Platform::AnimationCurve signal) { _signal = std::move(signal); }
    void SetLoop(Platform::AnimationCurve loop) { _loop = std::move(loop); }
    void SetDuration(float seconds) { _duration = seconds; }
    void SetCycles(int cycles) { _cycles = cycles; }

    // "SignalGenerator": "_guid", "_signal", "_loop", "_duration", "_cycles".
    static void RegisterType(Platform::ComponentRegistry& registry);

private:
    Platform::AnimationCurve _signal;
    Platform::AnimationCurve _loop; // no keys: the straight line from (0, 0) to (1, 1)
    float _duration = 1;
    int _cycles = 0;
    float _time = 0;
    double _value = 0;
};

} // namespace Tessel::Components
