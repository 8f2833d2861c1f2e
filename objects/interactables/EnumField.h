/*
 * Builds a reader that turns a JSON string or integer into an enum value by its position in a list
 * of names. The names must therefore stand in the enumerators' numeric order, from 0 and without
 * gaps. The returned function owns the list.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "platform/serial/Registry.h"

namespace Tessel::Components {

// Reads an enumeration field authored as its number (0, 1, ...) or its name ("Toggle"); anything
// outside the enumeration stops loading.
template <class T, class E, E T::*Member>
std::function<void(T&, const nlohmann::json&, Platform::LoadContext&)> EnumField(std::vector<std::string> names) {
    return [names = std::move(names)](T& c, const nlohmann::json& j, Platform::LoadContext& ctx) {
        std::string all;
        // For a button's kind this gives "0 Click, 1 Toggle, 2 Push", the hint used in the failure
        // texts.
        for (size_t i = 0; i < names.size(); ++i) all += (i ? ", " : "") + std::to_string(i) + " " + names[i];
        if (j.is_string()) {
            // The match is exact, so "toggle" does not find "Toggle".
            for (size_t i = 0; i < names.size(); ++i)
                if (j.get<std::string>() == names[i]) {
                    c.*Member = static_cast<E>(i);
                    return;
                }
            ctx.Fail("unknown value \"" + j.get<std::string>() + "\" (expected " + all + ")");
        }
        if (!j.is_number_integer()) ctx.Fail("expected an integer or a name (" + all + "), got " + Platform::JsonTypeName(j));
        long long v = j.get<long long>();
        // Compared as a wide integer before the cast: with three names 0 to 2 pass, while -1 and 3
        // fail.
        if (v < 0 || v >= static_cast<long long>(names.size()))
            ctx.Fail("value " + std::to_string(v) + " is out of range (expected " + all + ")");
        c.*Member = static_cast<E>(v);
    };
}

} // namespace Tessel::Components
