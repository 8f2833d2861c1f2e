#pragma once
#include <functional>
#include <vector>
#include "locks/puzzles/PuzzleView.h"

namespace Vaultry::Ui {

// The ring lock's window: three concentric rings on a dial, each turned a quarter clockwise by a
// tap (one second per turn; taps on any ring meanwhile are ignored). Every ring carries a mark; the
// lock opens when the three marks stand under the dial's pointer, that is when every ring is at
// rotation zero. A lamp beside the pointer lights for each ring standing there, so the state reads
// by mark and by colour.
//
// View file: {"type": "Ui.RingLock", "_outerRing": "Dial/Outer", "_middleRing": ..., "_innerRing": ...,
//             "_background": "Veil", "_back": ..., "_glow": ..., "_skrip": "Sounds/Turn",
//             "_win": "Sounds/Win", "_lamps": ["Dial/Lamps/Outer", ...]}
class RingLock : public PuzzleView {
public:
    // Binds each ring to onRing with that ring's object, the background (and back control) to
    // onBack, and keeps onMatch for the solving turn.
    void Listen(std::function<void(Platform::Handle<Platform::GameObject>)> onRing, std::function<void()> onMatch,
                std::function<void()> onBack);
    void Unlisten() override;

    // Turns a ring a quarter, unless the lock is solved or a ring is turning.
    void RotateRing(const Platform::Handle<Platform::GameObject>& ring);
    // A turn has ended: CheckMatch, then ready again.
    void SetReady();
    // All three at zero: onMatch. Otherwise the wrong-answer report.
    void CheckMatch();
    // The three rings straight back to their start angles.
    void ResetRings();
    void PlayWinSound();

    // Forgets the controller's callbacks (it is going away).
    void Drop();
    void Start() override;

    // "Ui.RingLock".
    static void RegisterType(Platform::ComponentRegistry& registry);

    Platform::Handle<Widgets::Button> _outerRing, _middleRing, _innerRing;
    std::vector<Platform::Handle<Platform::GameObject>> _lamps; // outer, middle, inner: lit at zero
    float _startOuterRotation = 90, _startMiddleRotation = -90, _startInnerRotation = 180;
    Platform::Handle<Common::QuestSound> _skrip, _win;
    std::function<void()> _onMatch;
    bool _solved = false;
    bool _ready = true;

private:
    std::vector<Platform::Handle<Platform::GameObject>> Rings() const;
    void ShowLamps();
};

} // namespace Vaultry::Ui
