/*
 * Plays a curve as a repeating signal: elapsed time becomes a phase, the loop curve reshapes it,
 * and the signal curve turns it into the value.
 */
#include "objects/state/SignalGenerator.h"
#include <cmath>
#include "objects/state/CurveCodec.h"
#include "platform/time/Clock.h"
#include "platform/serial/Registry.h"

namespace Tessel::Components {

float SignalGenerator::Progress() const {
    float phase = 0;
    if (_duration > 0) {
        float cycles = _time / _duration;
        // Dropping the whole cycles keeps the phase below 1: 2.5 seconds at a duration of 2 is
        // 1.25 cycles, phase 0.25.
        phase = cycles - std::floor(cycles);
    }
    return _loop.Empty() ? phase : _loop.Evaluate(phase);
}

bool SignalGenerator::Finished() const {
    if (_cycles == 0 || _duration <= 0) return false;
    return std::floor(_time / _duration) >= _cycles;
}

void SignalGenerator::Update() {
    if (Finished()) return;
    // Read before time advances, so the first frame outputs phase 0.
    _value = _signal.Evaluate(Progress());
    if (_duration > 0) _time += Time().DeltaTime();
}

void SignalGenerator::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<SignalGenerator>("SignalGenerator")
        .Base<AbstractValue>(registry)
        .Field("_signal", &SignalGenerator::_signal)
        .Field("_loop", &SignalGenerator::_loop)
        .Field("_duration", &SignalGenerator::_duration)
        .Field("_cycles", &SignalGenerator::_cycles);
}

} // namespace Tessel::Components
