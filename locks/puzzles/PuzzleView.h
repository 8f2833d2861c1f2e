#pragma once
#include <functional>
#include <memory>
#include "platform/scene/Handle.h"
#include "platform/serial/Registry.h"
#include "shell/gui/Prefab.h"

namespace Platform {
class GameObject;
class Tweens;
} // namespace Platform
namespace Common {
class QuestSound;
}
namespace Vaultry::Widgets {
class Button;
}

namespace Vaultry::Ui {

// What the pop-up views of the ring, wires, compass, door and sliding-tile locks share: the
// background that closes the window, a visible back control doing the same, the short highlight
// shown once the lock is solved, and the tween engine their moves run on.
class PuzzleView : public Kestrel::Gui::Prefab {
public:
    // How long the solved highlight stays before a self-closing lock closes.
    static constexpr float CelebrateSeconds = 0.8f;

    // Shows the highlight; after CelebrateSeconds hides it again and calls then (if given). The
    // timer belongs to this view: a destroyed view calls nothing.
    void Celebrate(std::function<void()> then = nullptr);
    bool Celebrating() const;

    void Inject(Platform::Container& container) override;
    void SetTweens(std::shared_ptr<Platform::Tweens> tweens) { _tweens = tweens; }

    Platform::Handle<Widgets::Button> _background, _back;
    Platform::Handle<Platform::GameObject> _glow;

protected:
    // Binds the background and the back control to onBack; unbinds them.
    void ListenBack(const std::function<void()>& onBack);
    void UnlistenBack();
    std::shared_ptr<Platform::Tweens> Tweens() const { return _tweens.lock(); }

    // The shared fields of a view's file: "_background", "_back" and "_glow".
    template <class T>
    static Platform::TypeBuilder<T>& SharedFields(Platform::TypeBuilder<T>& b) {
        using Button = Platform::Handle<Widgets::Button>;
        return b.Field("_background", static_cast<Button T::*>(&PuzzleView::_background))
            .Field("_back", static_cast<Button T::*>(&PuzzleView::_back))
            .Field("_glow", static_cast<Platform::Handle<Platform::GameObject> T::*>(&PuzzleView::_glow));
    }

private:
    std::weak_ptr<Platform::Tweens> _tweens;
    int _celebrations = 0;
};

// Plays a sound component if it is there.
void Play(const Platform::Handle<Common::QuestSound>& sound);

} // namespace Vaultry::Ui
