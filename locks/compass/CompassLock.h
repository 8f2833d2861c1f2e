#pragma once
#include <functional>
#include <vector>
#include "locks/compass/CompassPoint.h"
#include "locks/puzzles/PuzzleView.h"

namespace Vaultry::Ui {

// The compass lock's window: a ball on a board of compass points. Tapping a point next to the
// ball's rolls it there in half a second. Each point shows its letter and its own colour; the
// point under the ball is ringed.
//
// View file: {"type": "Ui.CompassLock", "_ball": "Board/Ball", "_points": ["Board/N", ...],
//             "_startPoint": "Board/C", "_marker": "Board/Marker", "_background": "Veil",
//             "_back": ..., "_glow": ..., "_ballSound": "Sounds/Roll", "_winSound": "Sounds/Win"}
class CompassLock : public PuzzleView {
public:
    using Point = Platform::Handle<Components::CompassPoint>;

    // An arrival missed while the window was closed is reported to onReady at once, so that a
    // lock closed mid-roll does not stay waiting for its ball.
    void Listen(std::function<void(Point)> onPoint, std::function<void()> onBack, std::function<void()> onReady);
    void Unlisten() override;

    // Rolls the ball to a point of the board (local x, y) over duration seconds, playing the ball
    // sound at once; onReady follows the arrival. A duration of 0 jumps.
    void MoveBall(Platform::Vec2 point, float duration);
    // The ball straight back to the start point.
    void ResetBall();
    void PlayWinSound();

    const Point& StartPoint() const { return _startPoint; }
    // "Ui.CompassLock".
    static void RegisterType(Platform::ComponentRegistry& registry);

    Platform::Handle<Platform::GameObject> _ball, _marker;
    std::vector<Point> _points;
    Point _startPoint;
    Platform::Handle<Common::QuestSound> _ballSound, _winSound;
    std::function<void()> _onReady;

private:
    void Arrived();
    bool _missedReady = false; // the ball arrived while nothing listened (the window was closed)
};

} // namespace Vaultry::Ui
