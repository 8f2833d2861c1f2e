/*
 * Drives an object's local position, rotation or scale from a value. The shared Update finds the
 * provider and target and hands the value to the derived Apply, which decides how the axis is
 * used.
 */
#include "objects/state/StateTransforms.h"
#include <cstdio>
#include "platform/log/Log.h"
#include "platform/serial/Registry.h"

namespace Tessel::Components {

namespace {
// Keeps what is there where the axis is 0, else value x axis.
Platform::Vec3 Replace(Platform::Vec3 current, Platform::Vec3 axis, float value) {
    // A value of 90 with axis (0, 0, 1) turns (10, 20, 30) into (10, 20, 90); axis (0, 0, 2) would
    // give 180 for z.
    if (axis.x != 0) current.x = value * axis.x;
    if (axis.y != 0) current.y = value * axis.y;
    if (axis.z != 0) current.z = value * axis.z;
    return current;
}
} // namespace

void StateTransform::Update() {
    auto provider = _provider.Lock();
    auto target = _target.Lock();
    if (!provider || !target) return;
    Apply(*target, static_cast<float>(provider->Value()));
}

// Value 2 on axis (0, 1, 0) puts the target at (0, 2, 0), whatever its x and z were.
void StatePosition::Apply(Platform::GameObject& target, float value) { target.SetLocalPosition(_axis * value); }

void StateRotation::Apply(Platform::GameObject& target, float value) {
    target.SetLocalEuler(Replace(target.LocalEuler(), _axis, value));
}

void StateScale::Apply(Platform::GameObject& target, float value) {
    Platform::Vec3 current = target.LocalScale();
    Platform::Vec3 scale = Replace(current, _axis, value);
    // Logged when it changes: a scale held still would otherwise fill the log every frame.
    if (scale == current) return;
    char line[96];
    // snprintf cuts a text longer than the buffer, so huge scales only shorten the log line.
    std::snprintf(line, sizeof line, "(%.2f, %.2f, %.2f)", scale.x, scale.y, scale.z);
    Platform::Log::Info(line);
    target.SetLocalScale(scale);
}

void StatePosition::RegisterType(Platform::ComponentRegistry& registry) {
    // Fields adds the members inherited from StateTransform, cast to members of the derived type
    // that the builder is for.
    auto b = registry.Register<StatePosition>("StatePosition");
    Fields<StatePosition>(b);
}

void StateRotation::RegisterType(Platform::ComponentRegistry& registry) {
    auto b = registry.Register<StateRotation>("StateRotation");
    Fields<StateRotation>(b);
}

void StateScale::RegisterType(Platform::ComponentRegistry& registry) {
    auto b = registry.Register<StateScale>("StateScale");
    Fields<StateScale>(b);
}

} // namespace Tessel::Components
