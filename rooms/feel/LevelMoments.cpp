/*
 * Shows two overlays of one view: a level-complete card and an ending with a button that closes
 * it. Complete animates the card and starts a timer; LevelLoaded or the end of that timer sends it
 * to FadeAway. Closing replaces the card with the ending, and its button leads to CloseEnding.
 * Complete and Closing each advance _moment, and the card's late callbacks compare their number
 * with it, so an old timer cannot hide a newer card. Callbacks hold weak_from_this, so the object
 * must be owned by a shared_ptr for them to act.
 */
#include "rooms/feel/LevelMoments.h"
#include <stdexcept>
#include "locks/widgets/Button.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRoot.h"
#include "services/analytics/ActionList.h"
#include "shell/audio/AudioPlayer.h"

namespace Vaultry::Feel {

using Platform::GameObject;
using Platform::Handle;

namespace {
template <class T>
Handle<GameObject> ObjectOf(const Handle<T>& h) {
    auto c = h.Lock();
    return c ? c->gameObject().Self() : Handle<GameObject>();
}
void SetText(const Handle<Platform::UiLabel>& label, const std::string& text) {
    if (auto l = label.Lock()) l->SetText(text);
}
// Only the alpha is rewritten, so the element keeps its tint.
template <class T>
void SetAlpha(const Handle<T>& g, float a) {
    if (auto x = g.Lock()) {
        auto c = x->GetColor();
        c.a = a;
        x->SetColor(c);
    }
}
} // namespace

LevelMoments::LevelMoments(Dependencies d) : _d(std::move(d)) {
    // These two are used without further checks; the other services and functions may be absent
    // and are tested where they are used.
    if (!_d.tweens || !_d.view) throw std::invalid_argument("LevelMoments needs the tweens and its view");
}

std::string LevelMoments::Text(const std::string& key, const std::string& english) const {
    // A missing text function and an empty answer both fall back to the English text.
    std::string t = _d.texts ? _d.texts(key) : std::string();
    return t.empty() ? english : t;
}

void LevelMoments::Raise(Ui::Moments& view) {
    GameObject& g = view.gameObject();
    // With 3 children the index asked for is 3, one past the last, to put the view after its
    // siblings.
    if (GameObject* parent = g.Parent()) g.SetSiblingIndex(static_cast<int>(parent->Children().size()));
    if (!g.ActiveSelf()) g.SetActive(true);
}

void LevelMoments::Chime() {
    if (!_d.assets || _d.chime.empty()) return;
    if (auto player = _d.audio.Lock()) {
        // A clip that fails to load is logged and goes no further, so the overlay still appears
        // without its sound.
        try {
            player->Play(_d.assets->Load<Platform::SoundClip>(_d.chime));
        } catch (const std::exception& e) {
            Platform::Log::Error("Level chime '" + _d.chime + "': " + e.what());
        }
    }
}

void LevelMoments::PlaceLight(Ui::LevelComplete& complete) {
    auto light = complete._light.Lock();
    auto door = _d.door ? _d.door().Lock() : nullptr;
    auto root = _d.uiRoot ? _d.uiRoot().Lock() : nullptr;
    if (!light) return;
    GameObject& g = light->gameObject();
    // Without a door picture, root, camera or parent no position can be worked out, so the light
    // is switched off and not left at an earlier door.
    if (!door || !door->GetSprite() || !root || !_d.camera || !g.Parent()) {
        g.SetActive(false);
        return;
    }
    g.SetActive(true);
    Platform::Vec2 c = door->WorldCenter();
    // The door's centre goes from world to screen, to the root's reference units, to the parent's
    // space, because the local position set below is relative to the parent.
    Platform::Vec3 s = _d.camera->WorldToScreen({c.x, c.y, 0});
    Platform::Vec2 at = root->FromUiSpace(*g.Parent(), root->ScreenToReference({s.x, s.y}));
    g.SetLocalPosition({at.x, at.y, 0});
    // Converts world units to UI units. At 100 pixels per unit and a root scale of 2 this is 50,
    // so a doorway 2 units wide gets a light of 2 * 50 * 1.5 = 150. The lower bound avoids a
    // division by zero.
    const float perUnit = _d.camera->PixelsPerUnit() / std::max(root->Scale(), 1e-4f);
    Platform::Vec2 size = door->WorldSize();
    // A little wider and taller than the doorway: the light spills over its frame.
    if (auto rect = g.GetComponent<Platform::RectTransform>()) rect->SetSize({size.x * perUnit * 1.5f, size.y * perUnit * 1.2f});
}

void LevelMoments::Complete(int index) {
    // Advanced before the view is looked up, so callbacks of the previous moment go stale even
    // when there is no card to show.
    ++_moment;
    _holding = true;
    auto view = _d.view().Lock();
    auto complete = view ? view->_complete.Lock() : nullptr;
    if (!complete) return;
    Raise(*view);
    if (auto ending = ObjectOf(view->_ending).Lock()) ending->SetActive(false);
    GameObject& g = complete->gameObject();
    g.SetActive(true);
    auto& tw = *_d.tweens;
    tw.KillAll(g);
    // A fade-away cut short leaves the group partly transparent, so its tween is stopped and full
    // alpha restored before the card is reused.
    if (auto group = complete->_group.Lock()) {
        tw.KillAll(*group);
        group->SetAlpha(1);
    }

    SetText(complete->_title, Text("Game.Level", "Level") + " " + Analytics::ActionList::LevelNumber(index));
    SetText(complete->_subtitle, Text("Game.Complete", "complete"));
    PlaceLight(*complete);

    // The door opens onto light: a warm glow over the doorway that swells while the room around
    // it goes dark, and a brief warmth over the whole room as it opens.
    if (auto light = complete->_light.Lock()) {
        tw.KillAll(*light);
        SetAlpha(complete->_light, 0);
        light->gameObject().SetLocalScale({0.8f, 0.8f, 1});
        tw.FadeTo(complete->_light, 0.95f, 0.3f).SetEase(Platform::Ease::OutQuad);
        tw.ScaleTo(light->gameObject().Self(), 1.2f, 0.9f).SetEase(Platform::Ease::OutSine);
    }
    if (auto glow = complete->_glow.Lock()) {
        tw.KillAll(*glow);
        SetAlpha(complete->_glow, 0);
        Platform::Tweens* tweens = _d.tweens;
        // The glow peaks at alpha 0.3 after 0.2 seconds and is gone 0.3 seconds later.
        tw.FadeTo(complete->_glow, 0.3f, 0.2f).SetEase(Platform::Ease::OutQuad).OnComplete([glow = complete->_glow, tweens] {
            tweens->FadeTo(glow, 0.0f, 0.3f); // the glow's tween dies with it, and the tweens outlive it
        });
    }
    // Both labels wait 0.1 seconds, so they are opaque at 0.35 and full size at 0.45; OutBack
    // grows them slightly past full size first.
    for (auto label : {complete->_title, complete->_subtitle}) {
        auto l = label.Lock();
        if (!l) continue;
        tw.KillAll(*l);
        SetAlpha(label, 0);
        l->gameObject().SetLocalScale({0.7f, 0.7f, 1});
        tw.FadeTo(label, 1.0f, 0.25f).SetDelay(0.1f);
        tw.ScaleTo(l->gameObject().Self(), 1.0f, 0.35f).SetDelay(0.1f).SetEase(Platform::Ease::OutBack);
    }
    Chime();

    const int id = _moment;
    std::weak_ptr<LevelMoments> self = weak_from_this();
    Handle<GameObject> object = g.Self();
    // This timer has two uses: each step hides the card once the game screen is no longer on top,
    // and its end fades the card away if LevelLoaded has not done so by then.
    tw.Run(g.Self(), LongestSeconds,
           [self, id, object](float) {
               auto moments = self.lock();
               // Nothing is hidden when a newer moment has begun, when there is no function to
               // ask, or while the game is still shown.
               if (!moments || moments->_moment != id || !moments->_d.gameShown || moments->_d.gameShown()) return;
               if (auto o = object.Lock()) o->SetActive(false); // the pause window opened over it
           })
        .OnComplete([self, id] {
            if (auto moments = self.lock()) moments->FadeAway(id);
        });
}

void LevelMoments::LevelLoaded(int) {
    _holding = false;
    // The current number always passes the check in FadeAway, which does nothing if the card is
    // already hidden.
    FadeAway(_moment);
}

void LevelMoments::FadeAway(int id) {
    if (id != _moment) return;
    auto view = _d.view().Lock();
    auto complete = view ? view->_complete.Lock() : nullptr;
    if (!complete || !complete->gameObject().ActiveSelf()) return;
    // The timer and LevelLoaded can both ask for the fade; the kept tween handle stops the second
    // from restarting it.
    if (complete->_group && _d.tweens->IsActive(_fadingAway)) return; // already on its way
    std::weak_ptr<LevelMoments> self = weak_from_this();
    Handle<GameObject> g = complete->gameObject().Self();
    if (!complete->_group) {
        complete->gameObject().SetActive(false);
        return;
    }
    _fadingAway = _d.tweens->FadeTo(complete->_group, 0.0f, FadeAwaySeconds).OnComplete([self, id, g] {
        auto moments = self.lock();
        // Checked again because Complete or Closing may have begun a new moment during the fade,
        // and the object then belongs to that one.
        if (auto o = g.Lock(); o && moments && moments->_moment == id) o->SetActive(false);
    });
}

void LevelMoments::Closing(int index) {
    // Makes the card's pending timer and fade callbacks stale before the card is switched off
    // below.
    ++_moment;
    _holding = false;
    auto view = _d.view().Lock();
    auto ending = view ? view->_ending.Lock() : nullptr;
    if (!ending) return;
    Raise(*view);
    if (auto complete = ObjectOf(view->_complete).Lock()) complete->SetActive(false);
    GameObject& g = ending->gameObject();
    g.SetActive(true);
    SetText(ending->_title, Text("Ending.Thanks", "Thank you for playing!"));
    // The index counts from 0, so index 11 of 12 levels shows 12; a higher index is held at 12.
    SetText(ending->_count, std::to_string(std::min(index + 1, _d.levels)));
    SetText(ending->_rooms, Text("Ending.Rooms", "rooms escaped"));
    SetText(ending->_menuLabel, Text("Ending.Menu", "Back to the menu"));
    // Deaf until it has faded in: a tap meant for the last room does not close it unseen.
    if (auto button = ending->_menu.Lock()) button->Unlisten();
    Chime();
    auto group = ending->_group.Lock();
    std::weak_ptr<LevelMoments> self = weak_from_this();
    Handle<Ui::Ending> handle = ending;
    // Used as the fade's completion or called directly. It locks the ending again, since that may
    // be gone when the fade ends.
    auto listen = [self, handle] {
        auto e = handle.Lock();
        if (!e) return;
        if (auto group = e->_group.Lock()) group->SetInteractable(true);
        if (auto button = e->_menu.Lock())
            button->Listen([self] {
                if (auto moments = self.lock()) moments->CloseEnding();
            });
    };
    // With no group there is no fade to wait for, so the button listens at once.
    if (!group) {
        listen();
        return;
    }
    // Stops a closing fade that is still running: its callback carries no moment number and would
    // switch the reopened ending off.
    _d.tweens->KillAll(*group);
    group->SetAlpha(0);
    group->SetInteractable(false);
    _d.tweens->FadeTo(ending->_group, 1.0f, EndingFadeSeconds).SetEase(Platform::Ease::OutQuad).OnComplete(listen);
}

void LevelMoments::CloseEnding() {
    auto view = _d.view().Lock();
    auto ending = view ? view->_ending.Lock() : nullptr;
    if (!ending || !ending->gameObject().ActiveSelf()) return;
    // Unlistening first keeps further taps during the fade from starting the close again.
    if (auto button = ending->_menu.Lock()) button->Unlisten();
    Handle<GameObject> g = ending->gameObject().Self();
    auto group = ending->_group.Lock();
    // Nothing can be faded without a group, so the ending is hidden directly.
    if (!group) {
        ending->gameObject().SetActive(false);
        return;
    }
    group->SetInteractable(false);
    _d.tweens->FadeTo(ending->_group, 0.0f, 0.3f).OnComplete([g] {
        if (auto o = g.Lock()) o->SetActive(false);
    });
}

bool LevelMoments::CompleteShowing() const {
    auto view = _d.view().Lock();
    auto c = view ? view->_complete.Lock() : nullptr;
    // A card under an inactive parent does not count as showing, while one that is fading away
    // does until its object is switched off.
    return c && c->gameObject().ActiveInHierarchy();
}

bool LevelMoments::EndingShowing() const {
    auto view = _d.view().Lock();
    auto e = view ? view->_ending.Lock() : nullptr;
    return e && e->gameObject().ActiveInHierarchy();
}

} // namespace Vaultry::Feel
