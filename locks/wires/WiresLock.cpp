#include "locks/wires/WiresLock.h"
#include "locks/widgets/Button.h"
#include "platform/scene/GameObject.h"
#include "shell/audio/QuestSound.h"
#include "platform/log/Log.h"

namespace Vaultry::Ui {

using Platform::GameObject;
using Platform::Handle;

namespace {
constexpr WiresLock::WireColor Colours[] = {WiresLock::WireColor::Red, WiresLock::WireColor::Blue,
                                            WiresLock::WireColor::Green, WiresLock::WireColor::Yellow};

void SetActive(const Handle<GameObject>& g, bool on) {
    if (auto o = g.Lock()) o->SetActive(on);
}
void SetActive(const Handle<Widgets::Button>& b, bool on) {
    if (auto o = b.Lock()) o->gameObject().SetActive(on);
}
} // namespace

WiresLock::Parts WiresLock::Of(WireColor color) {
    switch (Gameplay::CheckedColor(color)) {
    case WireColor::Red: return {&_redHole, &_redWire, &_redWireOn, &_redWireSelect};
    case WireColor::Blue: return {&_blueHole, &_blueWire, &_blueWireOn, &_blueWireSelect};
    case WireColor::Green: return {&_greenHole, &_greenWire, &_greenWireOn, &_greenWireSelect};
    case WireColor::Yellow: return {&_yellowHole, &_yellowWire, &_yellowWireOn, &_yellowWireSelect};
    case WireColor::None: break;
    }
    return {nullptr, nullptr, nullptr, nullptr};
}

void WiresLock::Listen(std::function<void(WireColor)> onHole, std::function<void(WireColor)> onWire,
                       std::function<void()> onBack) {
    for (WireColor c : Colours) {
        Parts p = Of(c);
        if (auto b = p.hole->Lock()) b->Listen([onHole, c] { onHole(c); });
        if (auto b = p.wire->Lock()) b->Listen([onWire, c] { onWire(c); });
    }
    ListenBack(onBack);
}

void WiresLock::Unlisten() {
    for (WireColor c : Colours) {
        Parts p = Of(c);
        if (auto b = p.hole->Lock()) b->Unlisten();
        if (auto b = p.wire->Lock()) b->Unlisten();
    }
    UnlistenBack();
}

void WiresLock::SelectWire(WireColor color) {
    if (Gameplay::CheckedColor(color) == WireColor::None) return;
    for (WireColor c : Colours) SetActive(*Of(c).select, c == color);
    Platform::Log::Info(Gameplay::WireColorName(color));
}

void WiresLock::EnableWire(WireColor color) {
    if (Gameplay::CheckedColor(color) == WireColor::None) return;
    Parts p = Of(color);
    SetActive(*p.wire, false);
    SetActive(*p.on, true);
    SetActive(*p.select, false);
}

void WiresLock::ResetWires() {
    for (WireColor c : Colours) {
        Parts p = Of(c);
        SetActive(*p.wire, true);
        SetActive(*p.on, false);
    }
}

void WiresLock::ClearSelection() {
    for (WireColor c : Colours) SetActive(*Of(c).select, false);
}

void WiresLock::PlayWiresSound() { Play(_wiresOn); }

void WiresLock::PlayWinSound() {
    Play(_win);
    Celebrate();
}

void WiresLock::RegisterType(Platform::ComponentRegistry& reg) {
    auto b = reg.Register<WiresLock>("Ui.WiresLock");
    b.Base<Kestrel::Gui::Prefab>(reg)
        .Field("_redHole", &WiresLock::_redHole)
        .Field("_blueHole", &WiresLock::_blueHole)
        .Field("_greenHole", &WiresLock::_greenHole)
        .Field("_yellowHole", &WiresLock::_yellowHole)
        .Field("_redWire", &WiresLock::_redWire)
        .Field("_blueWire", &WiresLock::_blueWire)
        .Field("_greenWire", &WiresLock::_greenWire)
        .Field("_yellowWire", &WiresLock::_yellowWire)
        .Field("_redWireOn", &WiresLock::_redWireOn)
        .Field("_blueWireOn", &WiresLock::_blueWireOn)
        .Field("_greenWireOn", &WiresLock::_greenWireOn)
        .Field("_yellowWireOn", &WiresLock::_yellowWireOn)
        .Field("_redWireSelect", &WiresLock::_redWireSelect)
        .Field("_blueWireSelect", &WiresLock::_blueWireSelect)
        .Field("_greenWireSelect", &WiresLock::_greenWireSelect)
        .Field("_yellowWireSelect", &WiresLock::_yellowWireSelect)
        .Field("_wiresOn", &WiresLock::_wiresOn)
        .Field("_win", &WiresLock::_win);
    SharedFields(b);
}

} // namespace Vaultry::Ui
