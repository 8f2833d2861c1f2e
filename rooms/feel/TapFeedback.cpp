/*
 * Turns tap signals and direct calls into sounds and short tweens. Shakes and pulses go through
 * Begin, which hands out the one Motion an object may have of each kind; the tween callbacks share
 * its applied value, so whoever ends the motion can take its offset off. A pick-up or a
 * combination makes a temporary object, destroyed when its tween completes, and also pulses the
 * cell through PlainTap. Initialize starts the subscriptions and Dispose ends them.
 */
#include "rooms/feel/TapFeedback.h"
#include <algorithm>
#include <cmath>
#include "backpack/containers/CellContainer.h"
#include "backpack/containers/Signals.h"
#include "objects/Signals.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRoot.h"
#include "rooms/screen/Cell.h"
#include "rooms/screen/Game.h"
#include "shell/audio/AudioPlayer.h"

namespace Vaultry::Feel {

using Platform::GameObject;
using Platform::Handle;
using Platform::Vec3;

namespace {
constexpr float kPi = 3.14159265f;

bool ShowsSomething(const GameObject& g) {
    for (auto& r : const_cast<GameObject&>(g).GetComponentsInChildren<Platform::SpriteRenderer>(false))
        if (r->GetSprite()) return true;
    return false;
}
} // namespace

TapFeedback::TapFeedback(Dependencies d) : _d(std::move(d)) {
    // Only these four are required. Assets, audio, view, uiRoot and inventory are checked where
    // they are used, and a missing one skips the part that needs it.
    if (!_d.signals || !_d.tweens || !_d.scene || !_d.camera)
        throw std::invalid_argument("TapFeedback needs the signals, tweens, scene and camera");
}

TapFeedback::~TapFeedback() { Dispose(); }

// A signal the bus has not declared is passed over, so the other answers still work. The handlers
// capture a plain this, which holds because Dispose, also run by the destructor, disconnects them.
// Each call adds subscriptions, so call it once between Disposes.
void TapFeedback::Initialize() {
    auto& s = *_d.signals;
    if (s.IsDeclared<Tessel::Signals::OnRefused>())
        _connections.push_back(s.Subscribe<Tessel::Signals::OnRefused>(
            [this](const Tessel::Signals::OnRefused& e) { Refused(e.Target); }));
    if (s.IsDeclared<Tessel::Signals::OnPlainTap>())
        _connections.push_back(s.Subscribe<Tessel::Signals::OnPlainTap>(
            [this](const Tessel::Signals::OnPlainTap& e) { PlainTap(e.Target, e.Sound, e.Highlight); }));
    if (s.IsDeclared<Backpack::Signals::OnPickUp>())
        _connections.push_back(s.Subscribe<Backpack::Signals::OnPickUp>(
            [this](const Backpack::Signals::OnPickUp& e) { PickedUp(e.Thing, e.Position); }));
}

void TapFeedback::Dispose() {
    for (auto& c : _connections) c.Disconnect();
    _connections.clear();
}

void TapFeedback::Play(const std::string& sound) {
    if (sound.empty() || !_d.assets) return;
    auto player = _d.audio.Lock();
    if (!player) return;
    try {
        player->Play(_d.assets->Load<Platform::SoundClip>(sound));
    } catch (const std::exception& e) {
        Platform::Log::Error("Feedback sound '" + sound + "': " + e.what());
    }
}

void TapFeedback::Prune() {
    // This runs only from Begin, so a motion that has ended stays in the list until the next one
    // starts.
    std::erase_if(_motions, [this](const Motion& m) { return !m.object || !_d.tweens->IsActive(m.tween); });
}

namespace {
// Applies a shake's shift x (world units, sideways) or a pulse's factor k, replacing the last one.
void Shift(GameObject& g, float& applied, float x) {
    // Moves by the difference only, so movement from elsewhere is kept: with 0.10 applied and x at
    // 0.16 the object moves 0.06.
    Vec3 p = g.LocalPosition();
    p.x += x - applied;
    g.SetLocalPosition(p);
    applied = x;
}
void Pulse(GameObject& g, float& applied, float k) {
    Vec3 s = g.LocalScale();
    // Scaling by the ratio keeps other scaling intact: a base of 2 at factor 1.05 stands at 2.1,
    // and a k of 1.07 brings it to 2.14. applied must not be 0, which is why a pulse rests at 1.
    const float by = k / applied;
    g.SetLocalScale({s.x * by, s.y * by, s.z});
    applied = k;
}
} // namespace

// Returns null for a dead object. The pointer is into _motions and holds only until the list
// changes, so callers set the tween at once and give their callbacks the shared applied value, not
// the Motion. The kind is part of the match, so a shake and a pulse can run on one object
// together.
TapFeedback::Motion* TapFeedback::Begin(const Handle<GameObject>& object, bool scale) {
    Prune();
    auto g = object.Lock();
    if (!g) return nullptr;
    for (auto& m : _motions)
        if (m.object.Get() == g.get() && m.scale == scale) {
            _d.tweens->Kill(m.tween);
            if (scale) Pulse(*g, *m.applied, 1);
            else Shift(*g, *m.applied, 0);
            m.tween = {};
            return &m;
        }
    _motions.push_back(Motion{object, {}, std::make_shared<float>(scale ? 1.0f : 0.0f), scale});
    return &_motions.back();
}

Handle<GameObject> TapFeedback::ShakeTargetFor(const Handle<GameObject>& target) {
    auto g = target.Lock();
    // The room's own root holds everything: shaking it would shake the whole room.
    for (GameObject* o = g.get(); o && o->Parent(); o = o->Parent())
        if (ShowsSomething(*o)) return o->Self();
    // Reached when nothing below the root shows a sprite, and also with a dead target, which Begin
    // then turns down.
    return target;
}

void TapFeedback::Refused(const Handle<GameObject>& target) {
    Play(_d.wrongSound);
    Handle<GameObject> object = ShakeTargetFor(target);
    Motion* m = Begin(object, false);
    if (!m) return;
    auto applied = m->applied;
    // The sine makes four full turns while (1 - p) shrinks it: the first peak, near p = 1/16, is
    // 0.18 * 15/16, about 0.17 units, and p = 1 gives 0.
    m->tween = _d.tweens
                   ->Run(Handle<Platform::Object>(object), ShakeSeconds,
                         [object, applied](float p) {
                             // Four swings that die away: a head shake, not a vibration.
                             if (auto g = object.Lock()) Shift(*g, *applied, ShakeAmplitude * std::sin(p * 2 * kPi * 4) * (1 - p));
                         })
                   .SetEase(Platform::Ease::Linear)
                   .OnComplete([object, applied] {
                       if (auto g = object.Lock()) Shift(*g, *applied, 0);
                   });
}

void TapFeedback::PlainTap(const Handle<GameObject>& target, const std::string& sound, bool highlight) {
    Play(sound);
    if (!highlight) return;
    Motion* m = Begin(target, true);
    if (!m) return;
    auto applied = m->applied;
    m->tween = _d.tweens
                   ->Run(Handle<Platform::Object>(target), PulseSeconds,
                         [target, applied](float p) {
                             // Half a sine wave: factor 1 at the start, 1.07 at p = 0.5 and back
                             // to 1.
                             if (auto g = target.Lock()) Pulse(*g, *applied, 1 + 0.07f * std::sin(p * kPi));
                         })
                   .SetEase(Platform::Ease::Linear)
                   .OnComplete([target, applied] {
                       if (auto g = target.Lock()) Pulse(*g, *applied, 1);
                   });
}

// Gives an empty handle without a view or for an index outside the cells, including the -1 that
// PickedUp passes when no cell holds the thing.
Handle<GameObject> TapFeedback::CellObject(int index) const {
    if (!_d.view) return {};
    auto view = _d.view().Lock();
    if (!view || index < 0 || index >= static_cast<int>(view->_cells.size())) return {};
    auto cell = view->_cells[static_cast<size_t>(index)].Lock();
    return cell ? cell->gameObject().Self() : Handle<GameObject>();
}

void TapFeedback::PickedUp(const Backpack::ThingType& thing, Vec3 worldPosition) {
    if (!_d.inventory || !_d.uiRoot) return;
    const auto& cells = _d.inventory->Container().Cells;
    int index = -1;
    for (size_t i = 0; i < cells.size() && index < 0; ++i)
        if (cells[i].Contains(thing)) index = static_cast<int>(i);
    auto cellObject = CellObject(index).Lock();
    auto root = _d.uiRoot().Lock();
    auto view = _d.view ? _d.view().Lock() : nullptr;
    // A thing found in no cell leaves here through the empty cellObject, so the index used below
    // is a valid one.
    if (!cellObject || !root || !view || !view->gameObject().ActiveInHierarchy()) return;
    const std::string icon = cells[static_cast<size_t>(index)].Thing()->Icon;

    // From where the thing lay, in the view's space (the view covers the root at its origin).
    Vec3 screen = _d.camera->WorldToScreen(worldPosition);
    // Both ends are put in the view's own space because the flyer is made as its child.
    Platform::Vec2 from = root->FromUiSpace(view->gameObject(), root->ScreenToReference({screen.x, screen.y}));
    Platform::Vec2 to = root->FromUiSpace(view->gameObject(), root->ToUiSpace(*cellObject, {0, 0}));

    if (auto cell = view->_cells[static_cast<size_t>(index)].Lock()) cell->HideIconFor(FlightSeconds);
    auto flyer = _d.scene->CreateObject("PickUpFlight", &view->gameObject());
    flyer->SetLocalPosition({from.x, from.y, 0});
    auto rect = flyer->AddComponent<Platform::RectTransform>();
    rect->SetSize({150, 150});
    auto image = flyer->AddComponent<Platform::UiImage>();
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    image->SetSprite(icon);
    Handle<GameObject> f = flyer->Self();
    Handle<GameObject> cell = cellObject->Self();
    Platform::Scene* scene = _d.scene;
    _d.tweens
        ->Run(Handle<Platform::Object>(f), FlightSeconds,
              [f, from, to](float p) {
                  auto g = f.Lock();
                  if (!g) return;
                  // A short arc up and over into the cell, shrinking to the cell's icon size.
                  float x = from.x + (to.x - from.x) * p;
                  float y = from.y + (to.y - from.y) * p + 160 * std::sin(p * kPi);
                  g->SetLocalPosition({x, y, 0});
                  // Goes from 1.25 down to 0.8, so the 150-unit picture arrives 120 units wide.
                  float s = 1.25f - 0.45f * p;
                  g->SetLocalScale({s, s, 1});
              })
        .SetEase(Platform::Ease::InOutSine)
        .OnComplete([self = weak_from_this(), f, cell, scene] {
            // The scene is touched only while the flyer still exists. The pulse after it needs
            // this object to be held by a shared_ptr and still alive.
            if (auto g = f.Lock()) scene->Destroy(*g);
            if (auto feedback = self.lock()) feedback->PlainTap(cell, "", true);
        });
}

void TapFeedback::Combined(int index) {
    Play(_d.combineSound);
    auto cellObject = CellObject(index).Lock();
    if (!cellObject) return;
    // A child of the cell, so the cell's pulse scales the flash too.
    auto flash = _d.scene->CreateObject("CombineFlash", cellObject.get());
    flash->AddComponent<Platform::RectTransform>()->SetSize({170, 170});
    auto image = flash->AddComponent<Platform::UiImage>();
    image->SetRaycastTarget(false);
    image->SetColor({1.0f, 0.95f, 0.7f, 0.85f});
    Handle<GameObject> f = flash->Self();
    Platform::Scene* scene = _d.scene;
    _d.tweens->FadeTo(Handle<Platform::UiImage>(image), 0.0f, FlashSeconds)
        .SetEase(Platform::Ease::OutQuad)
        .OnComplete([f, scene] {
            if (auto g = f.Lock()) scene->Destroy(*g);
        });
    PlainTap(cellObject->Self(), "", true);
}

// Counts shakes and pulses, and checks each tween again because Prune may not have run since it
// ended.
int TapFeedback::Running() const {
    int n = 0;
    for (auto& m : _motions)
        if (m.object && _d.tweens->IsActive(m.tween)) ++n;
    return n;
}

} // namespace Vaultry::Feel
