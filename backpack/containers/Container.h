#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "backpack/containers/Cell.h"

namespace Platform {
class IPrefs;
}

namespace Backpack {

// A named row of cells, with change listeners and a persisted document under
// "Container[<Uid>].Data":
//   {"Uid": name, "Cells": [{"_thing": <entry>, "_quantity": n, "Selected": b}, ...]}
// where <entry> is the catalogue entry ("_uid", "Kind", "Use", "UseSecondary", "Icon",
// "ItemForBuild", "Infinity", "Parametres") and an empty cell is written with "_thing": null.
class Container {
public:
    struct Settings {
        std::string Uid;
        int Size = 0;
    };

    using Callback = std::function<void()>;
    // Listeners are held weakly: one ends when its owner drops the shared pointer, and the same
    // pointer is what Unlisten removes.
    using Listener = std::shared_ptr<const Callback>;

    static constexpr const char* Empty = "{}";

    explicit Container(const Settings& settings);

    const std::string& Uid() const { return _uid; }
    const std::string& SaveKey() const { return _saveKey; }

    std::vector<Cell> Cells;

    int Length() const { return static_cast<int>(Cells.size()); }
    // The first marked cell, or nullptr.
    Cell* Selected();
    const Cell* Selected() const;
    // The first cell holding thing, or nullptr.
    Cell* Find(const ThingType& thing);

    // Resets every cell; listeners are not told.
    void Clear();

    void Listen(const Listener& listener);
    void Unlisten(const Listener& listener);
    // Calls every live listener in subscription order. Listeners must not (un)subscribe meanwhile.
    void Fire();

    // Replaces Cells by the stored cells unless the stored text is exactly "{}" (or absent).
    // Invalid JSON raises the JSON reader's error, a malformed document raises DataError naming
    // the key and the member; either way the cells stay as they were. The stored "Uid" is not taken.
    void Load(const Platform::IPrefs& prefs);
    // Writes the document pretty-printed under SaveKey(), then flushes the store.
    void Save(Platform::IPrefs& prefs) const;

    std::string ToJson() const;

private:
    std::string _uid;
    std::string _saveKey;
    std::vector<std::weak_ptr<const Callback>> _listeners;
};

} // namespace Backpack
