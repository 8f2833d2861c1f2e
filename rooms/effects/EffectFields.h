#pragma once
#include <cmath>
#include "platform/core/JsonText.h"
#include <functional>
#include <string>
#include <nlohmann/json.hpp>
#include "objects/state/CurveCodec.h"
#include "platform/serial/Registry.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace Vaultry::Effects {

// Field readers shared by the room effects: each reads one member and refuses values that would
// leave the effect without a defined behaviour.
template <class T>
using Reader = std::function<void(T&, const nlohmann::json&, Platform::LoadContext&)>;

// An easing curve; one written in the file must have keys (leave the field out for the default ease).
template <class T>
Reader<T> KeyedCurve(Platform::AnimationCurve T::*member) {
    return [member](T& t, const nlohmann::json& j, Platform::LoadContext& ctx) {
        Platform::FieldCodec<Platform::AnimationCurve>::Read(j, t.*member, ctx);
        if ((t.*member).Empty()) ctx.Fail("a curve needs at least one key (leave the field out for the default ease)");
    };
}

// Seconds: never negative; with positive, never zero either.
template <class T>
Reader<T> Seconds(float T::*member, bool positive) {
    return [member, positive](T& t, const nlohmann::json& j, Platform::LoadContext& ctx) {
        float v = 0;
        Platform::FieldCodec<float>::Read(j, v, ctx);
        if (!std::isfinite(v) || v < 0 || (positive && v == 0))
            ctx.Fail(std::string("expected a number of seconds ") + (positive ? "above 0" : "of 0 or more") + ", got " + Platform::JsonText(j));
        t.*member = v;
    };
}

// A sound by resource path ("scream"), loaded when the component is injected.
template <class T>
Reader<T> SoundPath(std::string T::*member) {
    return [member](T& t, const nlohmann::json& j, Platform::LoadContext& ctx) {
        if (j.is_null()) {
            (t.*member).clear();
            return;
        }
        if (!j.is_string()) ctx.Fail("expected a sound path, got " + Platform::JsonTypeName(j));
        t.*member = j.get<std::string>();
        ctx.Check("sound", t.*member);
    };
}

// A standard easing by name ("OutQuad").
template <class T>
Reader<T> EaseName(Platform::Ease T::*member) {
    return [member](T& t, const nlohmann::json& j, Platform::LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected an ease name such as \"OutQuad\", got " + Platform::JsonTypeName(j));
        auto e = Platform::ParseEase(j.get<std::string>());
        if (!e) ctx.Fail("unknown ease \"" + j.get<std::string>() + "\"");
        t.*member = *e;
    };
}

} // namespace Vaultry::Effects
