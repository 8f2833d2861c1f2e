/*
 * Holds a row of cells, calls listeners on request and carries the cells to and from JSON in a
 * preference store. Changing a cell notifies nobody by itself; whoever changes it calls Fire
 * afterwards. Save stores the text ToJson builds, and Load reads the same shape back.
 */
#include "backpack/containers/Container.h"
#include "platform/core/JsonText.h"
#include <algorithm>
#include <nlohmann/json.hpp>
#include "backpack/things/ThingsJson.h"
#include "platform/prefs/Prefs.h"

namespace Backpack {

// A negative size gives no cells. The save key follows from the uid: "Main" is stored under
// "Container[Main].Data".
Container::Container(const Settings& settings)
    : Cells(static_cast<std::size_t>(std::max(0, settings.Size))),
      _uid(settings.Uid),
      _saveKey("Container[" + settings.Uid + "].Data") {}

Cell* Container::Selected() {
    for (auto& c : Cells)
        if (c.Selected) return &c;
    return nullptr;
}

// The cast is harmless because the other overload only reads the cells.
const Cell* Container::Selected() const { return const_cast<Container*>(this)->Selected(); }

Cell* Container::Find(const ThingType& thing) {
    for (auto& c : Cells)
        if (c.Contains(thing)) return &c;
    return nullptr;
}

void Container::Clear() {
    for (auto& c : Cells) c.Reset();
}

void Container::Listen(const Listener& listener) {
    if (!listener) return;
    // Dropping expired entries here keeps the list from growing as owners go away; the loop below
    // then makes a second Listen with the same pointer do nothing.
    std::erase_if(_listeners, [](const auto& w) { return w.expired(); });
    for (const auto& w : _listeners)
        if (w.lock() == listener) return;
    _listeners.push_back(listener);
}

void Container::Unlisten(const Listener& listener) {
    std::erase_if(_listeners, [&](const auto& w) { return w.expired() || w.lock() == listener; });
}

// The locked pointer keeps a callback alive for the length of its call. Expired entries are
// skipped and stay until the next Listen or Unlisten.
void Container::Fire() {
    // Index loop: a misbehaving listener that (un)subscribes cannot invalidate the iteration.
    for (std::size_t i = 0; i < _listeners.size(); ++i)
        if (auto l = _listeners[i].lock()) (*l)();
}

std::string Container::ToJson() const {
    // ordered_json writes members in the order they are added, so the text keeps a fixed layout.
    nlohmann::ordered_json doc;
    doc["Uid"] = _uid;
    auto& cells = doc["Cells"] = nlohmann::ordered_json::array();
    for (const auto& c : Cells) {
        nlohmann::ordered_json cell;
        cell["_thing"] = c.Thing() ? Json::Write(*c.Thing()) : nlohmann::ordered_json(nullptr);
        cell["_quantity"] = c.Quantity();
        cell["Selected"] = c.Selected;
        cells.push_back(std::move(cell));
    }
    return Platform::JsonText(doc, 2);
}

void Container::Save(Platform::IPrefs& prefs) const {
    prefs.SetString(_saveKey, ToJson());
    prefs.Flush();
}

void Container::Load(const Platform::IPrefs& prefs) {
    const std::string text = prefs.GetString(_saveKey, Empty);
    if (text == Empty) return;
    const nlohmann::json doc = Platform::ParseJson(text);

    Json::ObjectReader r(doc, _saveKey, "");
    r.AllowOnly({"Uid", "Cells"});
    if (r.Has("Uid")) r.String("Uid");
    const auto& stored = r.Array("Cells");
    // The stored array sets the number of cells, not Settings::Size: 5 stored cells make Length()
    // 5. Filling a separate vector keeps Cells intact if a later entry throws.
    std::vector<Cell> cells(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        Json::ObjectReader cr(stored[i], _saveKey, r.PathOf("Cells", i));
        cr.AllowOnly({"_thing", "_quantity", "Selected"});
        const auto& thing = cr.Required("_thing");
        const int quantity = cr.Int("_quantity");
        cells[i].Selected = cr.Bool("Selected");
        // The selection mark has been taken by now, so an empty cell can come back selected; its
        // stored quantity is ignored.
        if (thing.is_null()) continue; // empty cell: no thing, 0 units
        if (quantity < 1) cr.Fail(cr.PathOf("_quantity"), "must be at least 1 in a cell holding a thing");
        cells[i]._thing = Json::ReadItem(thing, _saveKey, cr.PathOf("_thing"));
        cells[i]._quantity = quantity;
    }
    // Earlier pointers and references to cells are invalid after this, and listeners are not
    // called.
    Cells = std::move(cells);
}

} // namespace Backpack
