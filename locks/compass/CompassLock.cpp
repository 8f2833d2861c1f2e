/*
 * Turns taps on the board's points into callbacks and rolls the ball on request. A tap reaches the
 * listener, which may call MoveBall; the roll, tweened or immediate, ends in Arrived, which moves
 * the marker and calls _onReady. If nothing listens by then, _missedReady holds the arrival for
 * the next Listen.
 */
#include "locks/compass/CompassLock.h"
#include "locks/widgets/Button.h"
#include "platform/scene/GameObject.h"
#include "shell/audio/QuestSound.h"
#include "platform/tween/Tweens.h"

namespace Vaultry::Ui {

using Platform::GameObject;
using Platform::Handle;

void CompassLock::Listen(std::function<void(Point)> onPoint, std::function<void()> onBack,
                         std::function<void()> onReady) {
    _onReady = std::move(onReady);
    ListenBack(onBack);
    for (auto& p : _points) {
        auto point = p.Lock();
        if (!point) continue;
        if (auto b = point->GetComponent<Widgets::Button>().Lock()) b->Listen([onPoint, p] { onPoint(p); });
    }
    if (_missedReady && _onReady) {
        _missedReady = false;
        // Calling a copy keeps the function alive if it leads to Unlisten, which empties _onReady.
        auto ready = _onReady;
        ready();
    }
}

void CompassLock::Unlisten() {
    UnlistenBack();
    for (auto& p : _points)
        if (auto point = p.Lock())
            if (auto b = point->GetComponent<Widgets::Button>().Lock()) b->Unlisten();
    _onReady = nullptr;
}

void CompassLock::MoveBall(Platform::Vec2 point, float duration) {
    auto ball = _ball.Lock();
    if (!ball) return;
    const Platform::Vec3 to{point.x, point.y, 0};
    auto tweens = Tweens();
    // An older roll is stopped first, or it would keep pulling the ball toward its own target.
    if (tweens) tweens->KillAll(*ball);
    Play(_ballSound);
    if (tweens && duration > 0) {
        // The completion holds a handle to the view and locks it, so a roll that outlasts the view
        // does nothing.
        tweens->MoveLocalTo(_ball, to, duration).SetEase(Platform::Ease::InOutQuad).OnComplete([self = Self<CompassLock>()] {
            if (auto v = self.Lock()) v->Arrived();
        });
    } else {
        // Without tweens or with no duration, Arrived runs before MoveBall returns, so callers
        // must have their state ready beforehand.
        ball->SetLocalPosition(to);
        Arrived();
    }
}

void CompassLock::Arrived() {
    if (auto ball = _ball.Lock())
        if (auto marker = _marker.Lock()) marker->SetLocalPosition(ball->LocalPosition());
    if (!_onReady) {
        _missedReady = true;
        return;
    }
    _missedReady = false;
    auto onReady = _onReady;
    onReady();
}

// Goes through MoveBall, so a reset also stops a running roll, plays the ball sound and reports an
// arrival.
void CompassLock::ResetBall() {
    auto start = _startPoint.Lock();
    if (!start) return;
    const auto p = start->gameObject().LocalPosition();
    MoveBall({p.x, p.y}, 0);
}

void CompassLock::PlayWinSound() { Play(_winSound); }

void CompassLock::RegisterType(Platform::ComponentRegistry& reg) {
    auto b = reg.Register<CompassLock>("Ui.CompassLock");
    b.Base<Kestrel::Gui::Prefab>(reg)
        .Field("_ball", &CompassLock::_ball)
        .Field("_marker", &CompassLock::_marker)
        .Field("_points", &CompassLock::_points)
        .Field("_startPoint", &CompassLock::_startPoint)
        .Field("_ballSound", &CompassLock::_ballSound)
        .Field("_winSound", &CompassLock::_winSound);
    SharedFields(b);
}

} // namespace Vaultry::Ui
