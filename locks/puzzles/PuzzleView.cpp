/*
 * Runs the solved highlight and the back controls for puzzle pop-ups. Celebrate turns the glow on
 * and lets a tween act as its timer, while a counter tells the newest highlight from older ones.
 */
#include "locks/puzzles/PuzzleView.h"
#include "locks/widgets/Button.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "shell/audio/QuestSound.h"

namespace Vaultry::Ui {

void PuzzleView::Celebrate(std::function<void()> then) {
    if (auto glow = _glow.Lock()) glow->SetActive(true);
    // A second call within 0.8 seconds raises the count to 2, so the first timer, holding 1,
    // returns early and its then is not called.
    const int mine = ++_celebrations;
    auto finish = [self = Self<PuzzleView>(), mine, then] {
        auto view = self.Lock();
        if (!view || view->_celebrations != mine) return; // a newer highlight took over
        if (auto glow = view->_glow.Lock()) glow->SetActive(false);
        view->_celebrations = 0;
        if (then) then();
    };
    auto tweens = Tweens();
    // Without a tween engine the highlight ends at once, but then still runs, so a caller waiting
    // to close is not left hanging.
    if (!tweens) {
        finish();
        return;
    }
    tweens->Run(Platform::Handle<Platform::Object>(Self<PuzzleView>()), CelebrateSeconds, [](float) {})
        .OnComplete(finish);
}

bool PuzzleView::Celebrating() const { return _celebrations != 0; }

void PuzzleView::Inject(Platform::Container& container) {
    // An engine set earlier through SetTweens stays in place when the container has none.
    if (auto tweens = container.TryResolve<Platform::Tweens>()) _tweens = tweens;
}

void PuzzleView::ListenBack(const std::function<void()>& onBack) {
    if (auto b = _background.Lock()) b->Listen(onBack);
    if (auto b = _back.Lock()) b->Listen(onBack);
}

void PuzzleView::UnlistenBack() {
    if (auto b = _background.Lock()) b->Unlisten();
    if (auto b = _back.Lock()) b->Unlisten();
}

void Play(const Platform::Handle<Common::QuestSound>& sound) {
    if (auto s = sound.Lock()) s->PlaySound();
}

} // namespace Vaultry::Ui
