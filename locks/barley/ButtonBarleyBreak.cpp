/*
 * Turns a square number into a place on the board and slides the tile there with a tween, passing
 * clicks on to whoever bound them. The tween service is optional and held weakly: without it the
 * tile jumps straight to its square and never counts as moving.
 */
#include "locks/barley/ButtonBarleyBreak.h"
#include "locks/barley/BarleyBoard.h"
#include "locks/widgets/Button.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/serial/Registry.h"
#include "platform/tween/Tweens.h"

namespace Vaultry::Components {

using Gameplay::BarleyBoard;

void ButtonBarleyBreak::Listen(std::function<void(int)> callback, int i) {
    if (auto b = GetComponent<Widgets::Button>().Lock()) b->Listen([callback, i] { callback(i); });
}

void ButtonBarleyBreak::Unlisten() {
    if (auto b = GetComponent<Widgets::Button>().Lock()) b->Unlisten();
}

// Squares count left to right, then down. With 4 squares a row and 156 units between them, square
// 6 is column 2, row 1, so it lies at (312, -156, 0).
Platform::Vec3 ButtonBarleyBreak::SquarePosition(int number) {
    return {static_cast<float>(number % BarleyBoard::Size) * BarleyBoard::Spacing,
            -static_cast<float>(number / BarleyBoard::Size) * BarleyBoard::Spacing, 0};
}

void ButtonBarleyBreak::SetPosition(int number) {
    const Platform::Vec3 to = SquarePosition(number);
    const Platform::Vec3 at = gameObject().LocalPosition();
    // A layout places every tile, so those already standing on their square start no tween and do
    // not count as moving.
    if (at.x == to.x && at.y == to.y && at.z == to.z) return;
    auto tweens = _tweens.lock();
    if (!tweens) {
        gameObject().SetLocalPosition(to);
        return;
    }
    // An earlier slide is dropped first, or two tweens would pull the same tile towards different
    // squares.
    tweens->KillAll(gameObject());
    _slide = tweens->MoveLocalTo(gameObject().Self(), to, BarleyBoard::MoveSeconds).SetEase(Platform::Ease::InOutQuad);
}

bool ButtonBarleyBreak::Moving() const {
    auto tweens = _tweens.lock();
    return tweens && _slide && tweens->IsActive(_slide);
}

void ButtonBarleyBreak::Inject(Platform::Container& container) {
    if (auto tweens = container.TryResolve<Platform::Tweens>()) _tweens = tweens;
}

void ButtonBarleyBreak::RegisterType(Platform::ComponentRegistry& reg) {
    reg.Register<ButtonBarleyBreak>("ButtonBarleyBreak").Field("_number", &ButtonBarleyBreak::_number);
}

} // namespace Vaultry::Components
