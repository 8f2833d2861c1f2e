#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/core/Math.h"
#include "platform/render/ScreenRect.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Clickable.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

class Fonts;
class Sprite;
class UiCanvas;

// The pointer's primary button in one frame (Input's button 0).
struct PointerState {
    Vec2 position;         // screen pixels, y up
    bool pressed = false;  // went down this frame
    bool held = false;
    bool released = false; // went up this frame
};

enum class UiScaleMode {
    Fit,        // the whole 1080 x 1920 reference fits the window, letterboxed like the room camera
    MatchWidth, // the reference width fills the window's width; the canvas height follows the window
};

// The root of the user interface: a component on the scene object that holds every view. UI space
// is the root's own space in reference pixels, origin at the centre of the screen, y up; the
// canvas is 1080 x 1920 reference pixels (in Fit mode) scaled to the window.
//
// Per frame the frame loop calls ProcessPointer right after reading input, and Draw after the room
// has been drawn. Objects are drawn in tree order (a parent before its children, siblings in
// order), so later objects lie on top; hit tests look from the top down.
class UiRoot : public Component {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    // Screen (window output) size in pixels; the frame loop keeps it equal to the window's.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return _screenW; }
    int ScreenHeight() const { return _screenH; }
    UiScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(UiScaleMode mode);

    // Screen pixels per reference pixel.
    float Scale() const;
    // The reference pixels the root's rectangle covers.
    Vec2 CanvasSize() const;
    // Where the canvas lies on the screen, in screen pixels.
    ScreenRect Viewport() const;

    // Conversions between UI space (reference pixels) and screen pixels (y up).
    Vec2 ReferenceToScreen(Vec2 ui) const;
    Vec2 ScreenToReference(Vec2 screen) const;
    // A point of an object's own space in UI space, and back.
    Vec2 ToUiSpace(const GameObject& object, Vec2 local) const;
    Vec2 FromUiSpace(const GameObject& object, Vec2 ui) const;

    // A widget's rectangle on screen: its centre (where a script taps it) and its bounding box.
    // An object without a rectangle has an empty one at its position.
    Vec2 ScreenCenter(const GameObject& widget) const;
    ScreenRect ScreenBounds(const GameObject& widget) const;
    // The unrotated rectangle of a local rect on screen, centred where it lands, with the angle it
    // is turned by and whether it is mirrored: what the graphics draw.
    struct ScreenQuad {
        ScreenRect rect;
        float rotation = 0;
        bool flipX = false, flipY = false;
    };
    ScreenQuad ToScreenQuad(const GameObject& object, const UiRect& local) const;

    // The active object below the root with that name (depth first, in draw order), or at that
    // path below the root ("Game/Pause"); none when absent or inactive.
    Handle<GameObject> FindWidget(const std::string& nameOrPath) const;

    // Hit testing. A widget is hit where its rectangle contains the point, inside the clip region
    // of every clipping panel above it, when it is active and a raycast target (a graphic marked
    // so, or an object with a pointer handler) and no group above it lets the pointer through.
    // RaycastAll lists the hits top-most first.
    std::vector<Handle<GameObject>> RaycastAll(Vec2 screen) const;
    Handle<GameObject> Raycast(Vec2 screen) const;
    bool IsPointerOverUi(Vec2 screen) const { return static_cast<bool>(Raycast(screen)); }
    // The handler that a press at this point goes to: the nearest enabled pointer handler on or
    // above the top-most hit, unless a group above it is not interactable.
    Handle<IPointerHandler> PickHandler(Vec2 screen) const;
    // Delivers this frame's press, release and click.
    void ProcessPointer(const PointerState& pointer);
    // Build the state from Input (UiInput.h): ProcessPointer(PointerFrom(input)).

    // Draws the subtree; in Fit mode everything is clipped to the viewport.
    void Draw(UiCanvas& canvas);

    // Sprites by resource path for UI images ("UI/button_wide"); UseAssets (UiInput.h) wires it
    // to the game's assets. Returns none for unknown paths.
    using SpriteSource = std::function<std::shared_ptr<Sprite>(const std::string& path)>;
    void SetSpriteSource(SpriteSource source) { _spriteSource = std::move(source); }
    std::shared_ptr<Sprite> FindSprite(const std::string& path) const;

    // Fonts for labels; the DejaVu set is opened on first use unless others were given.
    void SetFonts(std::shared_ptr<Fonts> fonts) { _fonts = std::move(fonts); }
    Fonts* GetFonts();

    void Awake() override;

private:
    void SyncRect();
    bool IsHit(const GameObject& g, Vec2 ui) const;
    void CollectHits(const GameObject& g, Vec2 ui, std::vector<Handle<GameObject>>& out) const;
    void DrawNode(const GameObject& g, UiCanvas& canvas, float alpha, Fonts* fonts);

    int _screenW = 540, _screenH = 960;
    UiScaleMode _scaleMode = UiScaleMode::Fit;
    SpriteSource _spriteSource;
    std::shared_ptr<Fonts> _fonts;
    bool _fontsTried = false;
    Handle<IPointerHandler> _pressed;
    Vec2 _pressPosition;
};

} // namespace Platform
