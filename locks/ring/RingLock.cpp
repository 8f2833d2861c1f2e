/*
 * Runs the ring puzzle on screen: a tap turns one ring a quarter, and the lock is solved when all
 * three stand at zero. Listen passes taps out to the caller, which is expected to send the ring
 * back through RotateRing. When the turn ends, SetReady checks the match and then admits the next
 * turn. The _ready flag keeps turns from overlapping, and ResetRings restores both the angles and
 * that flag.
 */
#include "locks/ring/RingLock.h"
#include "locks/widgets/Button.h"
#include "platform/scene/GameObject.h"
#include "shell/audio/QuestSound.h"
#include "locks/framework/WrongAnswer.h"
#include "locks/ring/RingDial.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"

namespace Vaultry::Ui {

using Gameplay::RingDial;
using Platform::GameObject;
using Platform::Handle;

namespace {
Handle<GameObject> ObjectOf(const Handle<Widgets::Button>& b) {
    auto button = b.Lock();
    return button ? button->gameObject().Self() : Handle<GameObject>();
}
} // namespace

// The order outer, middle, inner is shared with the start angles in ResetRings and with _lamps, so
// all three must change together.
std::vector<Handle<GameObject>> RingLock::Rings() const {
    return {ObjectOf(_outerRing), ObjectOf(_middleRing), ObjectOf(_innerRing)};
}

void RingLock::Listen(std::function<void(Handle<GameObject>)> onRing, std::function<void()> onMatch,
                      std::function<void()> onBack) {
    for (auto* ring : {&_outerRing, &_middleRing, &_innerRing})
        if (auto b = ring->Lock()) b->Listen([onRing, object = ObjectOf(*ring)] { onRing(object); });
    ListenBack(onBack);
    _onMatch = std::move(onMatch);
}

void RingLock::Unlisten() {
    for (auto* ring : {&_outerRing, &_middleRing, &_innerRing})
        if (auto b = ring->Lock()) b->Unlisten();
    UnlistenBack();
}

void RingLock::Drop() {
    Unlisten();
    // Unlisten alone keeps the match callback, so a turn still running can report a solution;
    // dropping it here prevents that.
    _onMatch = nullptr;
}

void RingLock::RotateRing(const Handle<GameObject>& ring) {
    if (_solved || !_ready) return;
    auto g = ring.Lock();
    if (!g) return;
    _ready = false;
    const float to = RingDial::AfterTurn(g->RotationZ());
    auto arrived = [self = Self<RingLock>(), ring] {
        auto view = self.Lock();
        if (!view) return;
        // Keep the stored angle in the reported range so that turns never pile up.
        if (auto r = ring.Lock()) r->SetLocalRotationZ(RingDial::Reported(r->LocalRotationZ()));
        view->SetReady();
    };
    if (auto tweens = Tweens()) {
        // Converts the world target to a local angle by taking off the parent's share: world 270
        // and local 180 mean a parent at 90, so the target 180 becomes 90 locally.
        tweens->RotateTo(ring, to - (g->RotationZ() - g->LocalRotationZ()), RingDial::TurnSeconds)
            .SetEase(Platform::Ease::InOutQuad)
            .OnComplete(arrived);
        Play(_skrip);
    } else {
        Play(_skrip);
        g->SetRotationZ(to);
        arrived();
    }
}

void RingLock::SetReady() {
    // Checked while _ready is still false, so a tap made from within the match callback starts no
    // turn.
    CheckMatch();
    _ready = true;
}

void RingLock::CheckMatch() {
    ShowLamps();
    bool allZero = true;
    for (auto& r : Rings()) {
        auto g = r.Lock();
        // A missing ring counts as not at zero, so the lock cannot be solved without it.
        allZero = allZero && g && RingDial::AtZero(g->RotationZ());
    }
    if (allZero) {
        Platform::DebugLog::Write("Solved!");
        if (_onMatch) {
            // Called through a copy, because the callback may end in Drop, which would destroy the
            // stored function while it runs.
            auto onMatch = _onMatch;
            onMatch();
        }
        return;
    }
    // Sent after each turn that leaves the lock unsolved. From 90, -90 and 180 the shortest
    // solution takes 1 + 3 + 2 = 6 turns, so five reports precede it.
    Gameplay::WrongAnswer::Send("RingLock_input_password", "Error", true);
}

void RingLock::ResetRings() {
    const float starts[3] = {_startOuterRotation, _startMiddleRotation, _startInnerRotation};
    auto rings = Rings();
    for (size_t i = 0; i < rings.size(); ++i)
        if (auto g = rings[i].Lock()) {
            // A turn still running would otherwise carry the ring away from its start angle.
            if (auto tweens = Tweens()) tweens->KillAll(*g);
            g->SetLocalRotationZ(starts[i]);
        }
    // A turn cut short above must not leave the rings locked.
    _ready = true;
    ShowLamps();
}

void RingLock::PlayWinSound() {
    Play(_win);
    Celebrate();
}

void RingLock::Start() { ShowLamps(); }

void RingLock::ShowLamps() {
    auto rings = Rings();
    // Stops at the shorter list, so a view file may supply fewer lamps than rings.
    for (size_t i = 0; i < rings.size() && i < _lamps.size(); ++i) {
        auto ring = rings[i].Lock();
        if (auto lamp = _lamps[i].Lock()) lamp->SetActive(ring && RingDial::AtZero(ring->RotationZ()));
    }
}

void RingLock::RegisterType(Platform::ComponentRegistry& reg) {
    auto b = reg.Register<RingLock>("Ui.RingLock");
    b.Base<Kestrel::Gui::Prefab>(reg)
        .Field("_outerRing", &RingLock::_outerRing)
        .Field("_middleRing", &RingLock::_middleRing)
        .Field("_innerRing", &RingLock::_innerRing)
        .Field("_lamps", &RingLock::_lamps)
        .Field("_startOuterRotation", &RingLock::_startOuterRotation)
        .Field("_startMiddleRotation", &RingLock::_startMiddleRotation)
        .Field("_startInnerRotation", &RingLock::_startInnerRotation)
        .Field("_skrip", &RingLock::_skrip)
        .Field("_win", &RingLock::_win);
    SharedFields(b);
}

} // namespace Vaultry::Ui
