/*
 * The view half switches scene objects on and off and binds buttons; the controller half supplies
 * the actions and decides what is shown. The offer button opens the confirmation panel, and Yes
 * there starts a video. Its result either reveals the localized hint for the current room or opens
 * the panel saying that none is available. Button and video callbacks hold the controller weakly,
 * so a late one does nothing once it is gone. One flag keeps a second video from being requested
 * before the first has answered.
 */
#include "hints/tips/Tips.h"
#include <cstdio>
#include <stdexcept>
#include "hints/tips/TipsData.h"
#include "localization/LocalizationManager.h"
#include "locks/widgets/PushButton.h"
#include "platform/di/SignalBus.h"
#include "platform/serial/Registry.h"
#include "rooms/helpers/RoomController.h"
#include "services/advertising/AdvertiseManager.h"
#include "shell/gui/NavigationSignal.h"

namespace Vaultry::Ui {

namespace {
// Like the helpers below, it skips a handle that no longer resolves, so a view with a part absent
// or destroyed keeps working.
void Bind(const Platform::Handle<Widgets::PushButton>& button, std::function<void()> action) {
    if (auto b = button.Lock()) b->Listen(std::move(action));
}
void Unbind(const Platform::Handle<Widgets::PushButton>& button) {
    if (auto b = button.Lock()) b->Unlisten();
}
void SetActive(const Platform::Handle<Platform::GameObject>& object, bool active) {
    if (auto o = object.Lock()) o->SetActive(active);
}
// An object that is gone counts as inactive.
bool Active(const Platform::Handle<Platform::GameObject>& object) {
    auto o = object.Lock();
    return o && o->ActiveSelf();
}
} // namespace

void Tips::Listen(std::function<void()> onGet, std::function<void()> onClose, std::function<void()> onNoInet,
                  std::function<void()> showWarning, std::function<void()> hideWarning,
                  std::function<void()> closeWarning) {
    // The offer button only opens the warning; onGet belongs to Yes, so no video starts without
    // confirmation.
    Bind(_getTip, std::move(showWarning));
    Bind(_closeButton, std::move(onClose));
    Bind(_noInetButton, std::move(onNoInet));
    Bind(_closeWarning, std::move(closeWarning));
    Bind(_noButton, std::move(hideWarning));
    Bind(_yesButton, std::move(onGet));
}

void Tips::Unlisten() {
    // Has to name the same six buttons that Listen binds, or one would keep its callback.
    for (auto* b : {&_getTip, &_closeButton, &_noInetButton, &_closeWarning, &_noButton, &_yesButton}) Unbind(*b);
}

void Tips::SetGetTipText(const std::string& text) {
    if (auto l = _getTipText.Lock()) l->SetText(text);
}

// Together with Reset it keeps the offer and the hint exclusive: each switches one on and the
// other off.
void Tips::ShowTip(const std::string& text) {
    SetActive(_tipTextObject, true);
    SetActive(_getTipsObject, false);
    if (auto l = _tipText.Lock()) l->SetText(text);
}

// Leaves the warning and no-video panels as they are; they have their own switches.
void Tips::Reset() {
    SetActive(_tipTextObject, false);
    SetActive(_getTipsObject, true);
    if (auto l = _tipText.Lock()) l->SetText("");
}

void Tips::ShowNoInet(bool show) { SetActive(_noInet, show); }
void Tips::ShowWarning(bool show) { SetActive(_warningPanel, show); }

bool Tips::TipShown() const { return Active(_tipTextObject); }
bool Tips::WarningShown() const { return Active(_warningPanel); }
bool Tips::NoInetShown() const { return Active(_noInet); }

void Tips::RegisterType(Platform::ComponentRegistry& reg) {
    // The names are plain strings, so renaming a member does not change the name it is registered
    // under.
    reg.Register<Tips>("Ui.Tips")
        .Base<Kestrel::Gui::Prefab>(reg)
        .Field("_getTipsObject", &Tips::_getTipsObject)
        .Field("_tipTextObject", &Tips::_tipTextObject)
        .Field("_tipText", &Tips::_tipText)
        .Field("_getTip", &Tips::_getTip)
        .Field("_getTipText", &Tips::_getTipText)
        .Field("_closeButton", &Tips::_closeButton)
        .Field("_warningPanel", &Tips::_warningPanel)
        .Field("_yesButton", &Tips::_yesButton)
        .Field("_noButton", &Tips::_noButton)
        .Field("_closeWarning", &Tips::_closeWarning)
        .Field("_noInet", &Tips::_noInet)
        .Field("_noInetButton", &Tips::_noInetButton);
}

} // namespace Vaultry::Ui

namespace Vaultry::Ux {

using Advertising::Enums::Result;

// Keeps the address of signals, so the bus has to outlive this object.
Tips::Tips(std::shared_ptr<Ui::Tips> view, Platform::SignalBus& signals,
           std::shared_ptr<Kestrel::Localization::LocalizationManager> localization,
           std::shared_ptr<Helpers::RoomController> roomController, std::shared_ptr<Advertising::AdvertiseManager> adSdk,
           std::shared_ptr<Settings::TipsData> tipsData)
    : UxManager(Platform::Handle<Kestrel::Gui::IUi>(view)), _tipsView(view), _onBack(&signals),
      _localization(std::move(localization)), _roomController(roomController), _adSdk(std::move(adSdk)),
      _tipsData(std::move(tipsData)) {
    // The view and room controller are tested as parameters, which were copied and not moved,
    // while the other two are tested as members because their parameters have been moved from.
    // tipsData is not required.
    if (!view || !_localization || !roomController || !_adSdk)
        throw std::invalid_argument("Ux.Tips needs its view, localization, the room controller and advertising");
}

std::string Tips::HintKey(int levelIndex) {
    // The longest 32-bit number takes 11 characters and a terminator, so the text is never cut.
    char number[16];
    std::snprintf(number, sizeof number, "%02d", levelIndex + 1);
    return std::string("Level") + number;
}

void Tips::Listen() {
    // The view's buttons must not keep the controller alive. The controller has to be owned by a
    // shared_ptr already: otherwise this pointer is empty and every button does nothing.
    std::weak_ptr<Tips> weak = weak_from_this();
    // Wraps a member function in a callback that first locks the weak pointer, which also keeps
    // the object alive while the function runs.
    auto call = [weak](void (Tips::*fn)()) {
        return [weak, fn] {
            if (auto self = weak.lock()) ((*self).*fn)();
        };
    };
    _tipsView->Listen(call(&Tips::OnGetTip), call(&Tips::OnClose), call(&Tips::OnNoInet), call(&Tips::ShowWarning),
                      call(&Tips::HideWarning), call(&Tips::CloseWarning));
    _tipsView->SetGetTipText(_localization->Get("Tips", "Get"));
    int current = _roomController->CurrentRoomIndex();
    // Opening the pop-up again in the same room keeps a revealed hint; a changed room brings the
    // offer back. _level starts at 0, so a first Listen in room 0 leaves the view as it was
    // loaded.
    if (_level != current) {
        _level = current;
        _tipsView->Reset();
    }
}

void Tips::ShowWarning() { _tipsView->ShowWarning(true); }
void Tips::HideWarning() { _tipsView->ShowWarning(false); }
void Tips::CloseWarning() { _tipsView->ShowWarning(false); }
void Tips::OnNoInet() { _tipsView->ShowNoInet(false); }
// Only announces the wish to go back; hiding the pop-up is left to whoever handles the signal.
void Tips::OnClose() { _onBack->Fire<Kestrel::Gui::NavigationSignal::OnBack>(); }

void Tips::OnGetTip() {
    // One video at a time: a second Yes while one plays would be refused and read as "no video".
    if (_waiting) return;
    // Set before Show, because an answer arriving inside that call would clear the flag first and
    // leave it stuck at true afterwards. Nothing but OnShowResult clears it.
    _waiting = true;
    std::weak_ptr<Tips> weak = weak_from_this();
    _adSdk->Controller->Video()->Show([weak](Result result) {
        if (auto self = weak.lock()) self->OnShowResult(result);
    });
}

void Tips::OnShowResult(Result result) {
    // Cleared for every result, so the player can press Yes again after a failure.
    _waiting = false;
    switch (result) {
    case Result::NoAdvertise:
        // The confirmation panel closes first so that the two panels are not shown together.
        _tipsView->ShowWarning(false);
        _tipsView->ShowNoInet(true);
        break;
    case Result::Success:
        _tipsView->ShowWarning(false);
        // The room is read when the video ends, not when it starts. Index 3 looks up "Level04"
        // under "Hint".
        _tipsView->ShowTip(_localization->Get("Hint", HintKey(_roomController->CurrentRoomIndex())));
        _tipsView->SetGetTipText(_localization->Get("Tips", "Get"));
        break;
    default: // no connection, a failed or broken video: the warning stays for another try
        break;
    }
}

} // namespace Vaultry::Ux
