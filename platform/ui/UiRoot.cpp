/*
 * Maps a reference canvas to the window and walks the object tree to draw it, find widgets and
 * route the pointer. Drawing and hit testing share the same conversions and both visit parents
 * before children; the hit list is then reversed to put the top-most object first. A press stores
 * its handler for the later release, so ProcessPointer has to see the frames in order. The root's
 * own rectangle depends on screen size and scale mode, so a change to either has to sync it.
 */
#include "platform/ui/UiRoot.h"
#include <algorithm>
#include <cmath>
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiPanel.h"

namespace Platform {

namespace {

// shared_from_this() on a const object yields a pointer to const, which the cast undoes. The
// object must already be owned by a shared_ptr.
Handle<GameObject> HandleOf(const GameObject& g) {
    return Handle<GameObject>(std::const_pointer_cast<GameObject>(g.shared_from_this()));
}

// A zero divisor returns the first value unchanged, which keeps infinities and NaN out of the
// quads.
float SafeDiv(float a, float b) { return b == 0 ? a : a / b; }

} // namespace

void UiRoot::Awake() { SyncRect(); }

// Adds the rectangle if it is missing and overwrites changes made to it elsewhere. The centred
// pivot puts the middle of the canvas at UI point (0, 0).
void UiRoot::SyncRect() {
    auto rect = gameObject().GetComponent<RectTransform>();
    if (!rect) rect = gameObject().AddComponent<RectTransform>();
    rect->SetStretch(false);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSize(CanvasSize());
}

void UiRoot::SetScreenSize(int width, int height) {
    // At least 1, because the scale comes from these sizes and other methods divide by it.
    _screenW = std::max(1, width);
    _screenH = std::max(1, height);
    SyncRect();
}

void UiRoot::SetScaleMode(UiScaleMode mode) {
    _scaleMode = mode;
    SyncRect();
}

float UiRoot::Scale() const {
    // A 540 x 1200 window gives 0.5 by width and 0.625 by height; Fit takes the smaller, so the
    // whole canvas stays visible.
    float sx = _screenW / kReferenceWidth;
    if (_scaleMode == UiScaleMode::MatchWidth) return sx;
    return std::min(sx, _screenH / kReferenceHeight);
}

Vec2 UiRoot::CanvasSize() const {
    // The same 540 x 1200 window gets a canvas height of 1200 / 0.5 = 2400 reference pixels.
    if (_scaleMode == UiScaleMode::MatchWidth) return {kReferenceWidth, _screenH / Scale()};
    return {kReferenceWidth, kReferenceHeight};
}

ScreenRect UiRoot::Viewport() const {
    Vec2 size = CanvasSize() * Scale();
    // In Fit mode that window shows the canvas at 540 x 960, with (1200 - 960) / 2 = 120 pixels
    // left below and above.
    return {(_screenW - size.x) / 2, (_screenH - size.y) / 2, size.x, size.y};
}

Vec2 UiRoot::ReferenceToScreen(Vec2 ui) const {
    float s = Scale();
    return {_screenW / 2.0f + ui.x * s, _screenH / 2.0f + ui.y * s};
}

Vec2 UiRoot::ScreenToReference(Vec2 screen) const {
    float s = Scale();
    return {(screen.x - _screenW / 2.0f) / s, (screen.y - _screenH / 2.0f) / s};
}

Vec2 UiRoot::ToUiSpace(const GameObject& object, Vec2 local) const {
    // The root's own space already is UI space, so no trip through world space is needed.
    if (&object == &gameObject()) return local;
    return gameObject().InverseTransformPoint(object.TransformPoint(local));
}

Vec2 UiRoot::FromUiSpace(const GameObject& object, Vec2 ui) const {
    if (&object == &gameObject()) return ui;
    return object.InverseTransformPoint(gameObject().TransformPoint(ui));
}

UiRoot::ScreenQuad UiRoot::ToScreenQuad(const GameObject& object, const UiRect& local) const {
    ScreenQuad q;
    Vec2 center = ReferenceToScreen(ToUiSpace(object, local.Center()));
    Vec3 os = object.LossyScale(), rs = gameObject().LossyScale();
    // Scale is taken relative to the root, since Scale() alone stands for the step from UI space
    // to the screen.
    float sx = SafeDiv(os.x, rs.x), sy = SafeDiv(os.y, rs.y);
    float s = Scale();
    // The size uses the scale without its sign, which goes to the flip flags: a relative x scale
    // of -2 doubles the width and sets flipX.
    q.rect = ScreenRect::FromCenter(center, {local.w * std::fabs(sx) * s, local.h * std::fabs(sy) * s});
    q.rotation = object.RotationZ() - gameObject().RotationZ();
    q.flipX = sx < 0;
    q.flipY = sy < 0;
    return q;
}

Vec2 UiRoot::ScreenCenter(const GameObject& widget) const {
    auto rect = widget.GetComponent<RectTransform>();
    Vec2 local = rect ? rect->LocalRect().Center() : Vec2{};
    return ReferenceToScreen(ToUiSpace(widget, local));
}

ScreenRect UiRoot::ScreenBounds(const GameObject& widget) const {
    auto rect = widget.GetComponent<RectTransform>();
    UiRect r = rect ? rect->LocalRect() : UiRect{};
    // Under rotation any corner can be the outermost, so all four are converted before the box is
    // taken.
    Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 c : corners) {
        Vec2 p = ReferenceToScreen(ToUiSpace(widget, c));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Handle<GameObject> UiRoot::FindWidget(const std::string& nameOrPath) const {
    if (nameOrPath.find('/') != std::string::npos) {
        GameObject* g = gameObject().Find(nameOrPath);
        return g && g->ActiveInHierarchy() ? HandleOf(*g) : Handle<GameObject>();
    }
    Handle<GameObject> found;
    gameObject().Visit([&](const GameObject& g) {
        // Once something is found, later visits return at once, so the first match stands. The
        // root itself is never a match.
        if (found || !g.ActiveInHierarchy()) return false;
        if (&g != &gameObject() && g.Name() == nameOrPath) found = HandleOf(g);
        return !found;
    });
    return found;
}

bool UiRoot::IsHit(const GameObject& g, Vec2 ui) const {
    auto rect = g.GetComponent<RectTransform>();
    if (!rect) return false;
    bool target = false;
    for (auto& c : g.Components()) {
        if (c->IsDestroyed() || !c->Enabled()) continue;
        // A graphic that is also a pointer handler counts only by its raycast flag, because the
        // handler test is in the else branch.
        if (auto graphic = dynamic_cast<const UiGraphic*>(c.get())) target = target || graphic->RaycastTarget();
        else if (dynamic_cast<const IPointerHandler*>(c.get())) target = true;
    }
    return target && rect->LocalRect().Contains(FromUiSpace(g, ui));
}

void UiRoot::CollectHits(const GameObject& g, Vec2 ui, std::vector<Handle<GameObject>>& out) const {
    if (!g.ActiveSelf() || g.IsDestroyed()) return;
    // Returning drops the children too, as they are reached only through the recursion below.
    for (auto& group : g.GetComponents<UiGroup>())
        if (group->Enabled() && !group->BlocksRaycasts()) return;
    for (auto& panel : g.GetComponents<UiPanel>())
        if (panel->Enabled() && !panel->ContainsLocal(FromUiSpace(g, ui))) return; // clipped away
    if (IsHit(g, ui)) out.push_back(HandleOf(g));
    for (auto& child : g.Children()) CollectHits(*child, ui, out);
}

std::vector<Handle<GameObject>> UiRoot::RaycastAll(Vec2 screen) const {
    std::vector<Handle<GameObject>> hits;
    if (!IsActiveAndEnabled()) return hits;
    // The bars around the canvas take no hits, just as Draw clips them away.
    if (_scaleMode == UiScaleMode::Fit && !Viewport().Contains(screen)) return hits;
    CollectHits(gameObject(), ScreenToReference(screen), hits);
    std::reverse(hits.begin(), hits.end()); // drawn last = on top
    return hits;
}

Handle<GameObject> UiRoot::Raycast(Vec2 screen) const {
    auto hits = RaycastAll(screen);
    return hits.empty() ? Handle<GameObject>() : hits.front();
}

// Climbs from the top-most hit only, so widgets beneath it get nothing even when no handler is
// found. The climb continues to the root after a handler is found, because a higher group that is
// not interactable still cancels it.
Handle<IPointerHandler> UiRoot::PickHandler(Vec2 screen) const {
    auto top = Raycast(screen);
    if (!top) return {};
    Handle<IPointerHandler> handler;
    for (const GameObject* g = top.Get(); g; g = g->Parent()) {
        for (auto& group : g->GetComponents<UiGroup>())
            if (group->Enabled() && !group->Interactable()) return {};
        if (!handler)
            for (auto& c : g->Components())
                if (!c->IsDestroyed() && c->Enabled())
                    if (auto h = std::dynamic_pointer_cast<IPointerHandler>(c)) {
                        handler = Handle<IPointerHandler>(h);
                        break;
                    }
        if (g == &gameObject()) break;
    }
    return handler;
}

void UiRoot::ProcessPointer(const PointerState& pointer) {
    auto guard = [](const char* step, const std::shared_ptr<IPointerHandler>& h, const std::function<void()>& fn) {
        Scene::Guard(step, dynamic_cast<const Component*>(h.get()), fn);
    };
    if (pointer.pressed) {
        // Replaces any earlier press, even with none, so a release goes only to what the latest
        // press landed on.
        _pressed = PickHandler(pointer.position);
        _pressPosition = pointer.position;
        if (auto h = _pressed.Lock()) {
            PointerEvent e{pointer.position, _pressPosition};
            guard("OnPointerDown", h, [&] { h->OnPointerDown(e); });
        }
    }
    if (pointer.released) {
        // The shared pointer keeps the handler's memory alive while its callbacks run, even if
        // they destroy its object.
        auto h = _pressed.Lock();
        _pressed.Reset();
        if (!h) return;
        PointerEvent e{pointer.position, _pressPosition};
        guard("OnPointerUp", h, [&] { h->OnPointerUp(e); });
        // Picked again after OnPointerUp, so the click needs the same handler under the release
        // point and is dropped if that callback disabled it.
        if (PickHandler(pointer.position).Get() == h.get()) guard("OnPointerClick", h, [&] { h->OnPointerClick(e); });
    }
}

void UiRoot::Draw(UiCanvas& canvas) {
    if (!IsActiveAndEnabled()) return;
    Fonts* fonts = GetFonts();
    bool clip = _scaleMode == UiScaleMode::Fit;
    if (clip) canvas.PushClip(Viewport());
    DrawNode(gameObject(), canvas, 1.0f, fonts);
    if (clip) canvas.PopClip();
}

void UiRoot::DrawNode(const GameObject& g, UiCanvas& canvas, float alpha, Fonts* fonts) {
    if (!g.ActiveSelf() || g.IsDestroyed()) return;
    // alpha is a by-value parameter, so the product reaches this subtree but not siblings: groups
    // of 0.5 inside 0.5 give 0.25.
    for (auto& group : g.GetComponents<UiGroup>())
        if (group->Enabled()) alpha *= group->GetAlpha();
    // Leaves before any clip is pushed, so there is nothing to pop.
    if (alpha <= 0) return;

    // Counts this object's clips so that the same number is popped after its children. They also
    // bound the object's own graphics, which are drawn after the push.
    int pushed = 0;
    for (auto& panel : g.GetComponents<UiPanel>()) {
        if (!panel->Enabled() || !panel->Clipping()) continue;
        UiRect r = panel->ClipRect();
        Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
        Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        // The canvas takes upright clip rectangles, so a turned region is clipped to its bounding
        // box.
        for (Vec2 c : corners) {
            Vec2 p = ReferenceToScreen(ToUiSpace(g, c));
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        canvas.PushClip({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
        ++pushed;
    }

    UiDrawContext context{canvas, *this, fonts};
    for (auto& graphic : g.GetComponents<UiGraphic>()) {
        if (!graphic->Enabled() || graphic->GetColor().a * alpha <= 0) continue;
        // Holds the graphic for the whole call, so its own Draw cannot free it.
        auto gr = graphic.Lock();
        Scene::Guard("Draw", gr.get(), [&] { gr->Draw(context, alpha); });
    }
    auto children = g.Children(); // a draw must not be able to invalidate the walk
    for (auto& child : children) DrawNode(*child, canvas, alpha, fonts);

    while (pushed-- > 0) canvas.PopClip();
}

std::shared_ptr<Sprite> UiRoot::FindSprite(const std::string& path) const {
    // Calling an empty std::function throws, so a missing source is answered like an unknown path.
    return _spriteSource ? _spriteSource(path) : nullptr;
}

Fonts* UiRoot::GetFonts() {
    if (!_fonts && !_fontsTried) {
        // Set before the attempt, so a failure is logged once and not retried at each draw. Fonts
        // set later are still returned.
        _fontsTried = true;
        auto fonts = std::make_shared<Fonts>();
        if (fonts->Ready()) _fonts = fonts;
        else Log::Error("UI fonts could not be opened: labels stay empty");
    }
    return _fonts.get();
}

} // namespace Platform
