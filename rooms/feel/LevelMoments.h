#pragma once
#include <functional>
#include <memory>
#include <string>
#include "platform/di/Container.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "rooms/helpers/LevelMoments.h"
#include "shell/gui/Prefab.h"

namespace Platform {
class Assets;
class Camera;
class Tweens;
class UiRoot;
} // namespace Platform
namespace Common {
class AudioPlayer;
}
namespace Vaultry::Widgets {
class Button;
}

namespace Vaultry::Ui {

// The overlay of the moments between levels, above every screen: light from the door, the level
// number and "complete". Texts are set from the localization table's keys.
class LevelComplete : public Platform::Component {
public:
    Platform::Handle<Platform::UiGroup> _group;
    Platform::Handle<Platform::UiImage> _light, _glow;
    Platform::Handle<Platform::UiLabel> _title, _subtitle;
};

// The closing screen after the last level: thanks, the rooms escaped, back to the menu. While it
// shows it takes every tap; only its button does anything, once it has faded in.
class Ending : public Platform::Component {
public:
    Platform::Handle<Platform::UiGroup> _group;
    Platform::Handle<Platform::UiLabel> _title, _count, _rooms, _menuLabel;
    Platform::Handle<Widgets::Button> _menu;
};

// The view file's root: holds both overlays. A view of its own so that it can stand above the
// screens opened after it.
class Moments : public Kestrel::Gui::Prefab {
public:
    void Unlisten() override {}
    Platform::Handle<LevelComplete> _complete;
    Platform::Handle<Ending> _ending;
};

} // namespace Vaultry::Ui

namespace Vaultry::Feel {

class LevelMoments : public Helpers::ILevelMoments, public std::enable_shared_from_this<LevelMoments> {
public:
    // The moment lies over the room controller's own fade, so it changes none of its timing: the
    // doorway lights up and the number pops in while the room fades to black (half a second),
    // then all of it fades away over the first FadeAwaySeconds of the next room's fade-in.
    static constexpr float FadeAwaySeconds = 0.6f;
    // However the level ends (left for the menu during the fade, no next room), the moment is gone
    // this long after it began; and at once when the game screen is hidden (the pause window).
    static constexpr float LongestSeconds = 1.4f;
    static constexpr float EndingFadeSeconds = 0.6f;

    struct Dependencies {
        Platform::Tweens* tweens = nullptr;
        Platform::Camera* camera = nullptr;
        Platform::Assets* assets = nullptr; // optional: the chime
        std::function<Platform::Handle<Platform::UiRoot>()> uiRoot;
        std::function<Platform::Handle<Ui::Moments>()> view;
        std::function<Platform::Handle<Platform::SpriteRenderer>()> door; // the backdrop's door
        std::function<bool()> gameShown; // the game screen is visible (none: always)
        Platform::Handle<Common::AudioPlayer> audio;
        std::function<std::string(const std::string& key)> texts; // none: the keys' English texts
        std::string chime = "success";
        int levels = 30;
    };

    explicit LevelMoments(Dependencies d);

    void Complete(int index) override;
    void Closing(int index) override;
    void LevelLoaded(int index) override;
    bool Holding() const override { return _holding; }
    // Makes the view now (it is made on first use otherwise), while nothing else is happening.
    void WarmUp() { _d.view(); }

    bool CompleteShowing() const;
    bool EndingShowing() const;
    // Hides the closing screen (its button).
    void CloseEnding();

private:
    std::string Text(const std::string& key, const std::string& english) const;
    void Raise(Ui::Moments& view);
    void PlaceLight(Ui::LevelComplete& complete);
    void Chime();
    void FadeAway(int moment);

    Dependencies _d;
    int _moment = 0; // counts moments, so a late step of an earlier one does nothing
    bool _holding = false;
    Platform::TweenId _fadingAway;
};

} // namespace Vaultry::Feel
