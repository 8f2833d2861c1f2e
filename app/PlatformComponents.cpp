/*
 * Tells a ComponentRegistry which platform components can be built from JSON and how their fields
 * are filled. Each registered field pairs a key with a function that decodes the JSON value
 * through FieldCodec and passes it to the component's own setter. Sprites take a longer way, from
 * a path in the JSON through Assets to a loaded picture. Values rejected here are reported through
 * the LoadContext of the load in progress.
 */
#include "app/PlatformComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Clickable.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include <nlohmann/json.hpp>

namespace Vaultry::App {

using nlohmann::json;
using namespace Platform;

namespace {
// Decodes one JSON value into a fresh, value-initialised T, so the setters below can take the
// result directly. The codec for T decides which JSON it accepts and reports problems through ctx.
template <class T>
T Read(const json& j, LoadContext& ctx) {
    T v{};
    FieldCodec<T>::Read(j, v, ctx);
    return v;
}
// JSON null means "no sprite" and gives a null pointer, which callers must expect. Any other value
// is read as a path. There is no return after the catch block, so this relies on ctx.Fail not
// returning.
std::shared_ptr<Sprite> LoadSprite(Assets& assets, const json& j, LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    auto path = Read<std::string>(j, ctx);
    try {
        return assets.LoadSprite(path);
    } catch (const std::exception& e) {
        // Passes a failure to load the picture on through the context, like any other bad field
        // value. The path is decoded outside the try, so an error from that step is not reported a
        // second time.
        ctx.Fail(e.what());
    }
}
} // namespace

// Call this before loading data that names these components. The strings are the keys used in that
// data, so renaming one here means changing the files that use it.
void RegisterPlatformComponents(ComponentRegistry& reg, Assets& assets) {
    // The sprite functions copy this pointer and run later, when components are loaded, so assets
    // must outlive every load made through the registry.
    Assets* a = &assets;
    reg.Register<SpriteRenderer>("SpriteRenderer")
        .Field("_sprite", std::function<void(SpriteRenderer&, const json&, LoadContext&)>(
                              [a](SpriteRenderer& r, const json& j, LoadContext& c) { r.SetSprite(LoadSprite(*a, j, c)); }))
        .Field("_color", std::function<void(SpriteRenderer&, const json&, LoadContext&)>(
                             [](SpriteRenderer& r, const json& j, LoadContext& c) { r.SetColor(Read<Color>(j, c)); }))
        .Field("_sortingOrder", std::function<void(SpriteRenderer&, const json&, LoadContext&)>(
                                    [](SpriteRenderer& r, const json& j, LoadContext& c) { r.SetSortingOrder(Read<int>(j, c)); }))
        .Field("_flipX", std::function<void(SpriteRenderer&, const json&, LoadContext&)>(
                             [](SpriteRenderer& r, const json& j, LoadContext& c) { r.SetFlipX(Read<bool>(j, c)); }))
        .Field("_flipY", std::function<void(SpriteRenderer&, const json&, LoadContext&)>(
                             [](SpriteRenderer& r, const json& j, LoadContext& c) { r.SetFlipY(Read<bool>(j, c)); }));

    using BoxF = std::function<void(BoxCollider2D&, const json&, LoadContext&)>;
    // The alias only spells out the function type that Field is given for this component; the
    // other components below follow the same pattern.
    reg.Register<BoxCollider2D>("BoxCollider2D")
        .Field("_size", BoxF([](BoxCollider2D& b, const json& j, LoadContext& c) { b.SetSize(Read<Vec2>(j, c)); }))
        .Field("_offset", BoxF([](BoxCollider2D& b, const json& j, LoadContext& c) { b.SetOffset(Read<Vec2>(j, c)); }));
    using CircleF = std::function<void(CircleCollider2D&, const json&, LoadContext&)>;
    reg.Register<CircleCollider2D>("CircleCollider2D")
        .Field("_radius", CircleF([](CircleCollider2D& b, const json& j, LoadContext& c) { b.SetRadius(Read<float>(j, c)); }))
        .Field("_offset", CircleF([](CircleCollider2D& b, const json& j, LoadContext& c) { b.SetOffset(Read<Vec2>(j, c)); }));
    using PolyF = std::function<void(PolygonCollider2D&, const json&, LoadContext&)>;
    // The outline is replaced as a whole from one list of points. Neither the number of points nor
    // their order is checked here.
    reg.Register<PolygonCollider2D>("PolygonCollider2D")
        .Field("_points", PolyF([](PolygonCollider2D& b, const json& j, LoadContext& c) {
            b.SetPoints(Read<std::vector<Vec2>>(j, c));
        }))
        .Field("_offset", PolyF([](PolygonCollider2D& b, const json& j, LoadContext& c) { b.SetOffset(Read<Vec2>(j, c)); }));

    using RectF = std::function<void(RectTransform&, const json&, LoadContext&)>;
    reg.Register<RectTransform>("RectTransform")
        .Field("_size", RectF([](RectTransform& r, const json& j, LoadContext& c) { r.SetSize(Read<Vec2>(j, c)); }))
        .Field("_pivot", RectF([](RectTransform& r, const json& j, LoadContext& c) { r.SetPivot(Read<Vec2>(j, c)); }))
        .Field("_stretch", RectF([](RectTransform& r, const json& j, LoadContext& c) { r.SetStretch(Read<bool>(j, c)); }));

    using ImageF = std::function<void(UiImage&, const json&, LoadContext&)>;
    reg.Register<UiImage>("UiImage")
        .Field("_sprite", ImageF([a](UiImage& i, const json& j, LoadContext& c) {
            // A null sprite is skipped and the image keeps what it had, unlike SpriteRenderer
            // above, whose setter is called with the null pointer.
            auto s = LoadSprite(*a, j, c);
            if (s) i.SetSprite(s);
        }))
        .Field("_color", ImageF([](UiImage& i, const json& j, LoadContext& c) { i.SetColor(Read<Color>(j, c)); }))
        .Field("_preserveAspect", ImageF([](UiImage& i, const json& j, LoadContext& c) { i.SetPreserveAspect(Read<bool>(j, c)); }))
        .Field("_raycastTarget", ImageF([](UiImage& i, const json& j, LoadContext& c) { i.SetRaycastTarget(Read<bool>(j, c)); }));

    using LabelF = std::function<void(UiLabel&, const json&, LoadContext&)>;
    reg.Register<UiLabel>("UiLabel")
        .Field("_text", LabelF([](UiLabel& l, const json& j, LoadContext& c) { l.SetText(Read<std::string>(j, c)); }))
        .Field("_fontSize", LabelF([](UiLabel& l, const json& j, LoadContext& c) { l.SetFontSize(Read<float>(j, c)); }))
        .Field("_bold", LabelF([](UiLabel& l, const json& j, LoadContext& c) { l.SetBold(Read<bool>(j, c)); }))
        .Field("_wrap", LabelF([](UiLabel& l, const json& j, LoadContext& c) { l.SetWrap(Read<bool>(j, c)); }))
        .Field("_color", LabelF([](UiLabel& l, const json& j, LoadContext& c) { l.SetColor(Read<Color>(j, c)); }))
        .Field("_alignment", LabelF([](UiLabel& l, const json& j, LoadContext& c) {
            // The match is exact and case-sensitive, so "Left" is reported as an error instead of
            // falling back to a default alignment.
            auto s = Read<std::string>(j, c);
            if (s == "left") l.SetAlignment(TextAlign::Left);
            else if (s == "center") l.SetAlignment(TextAlign::Center);
            else if (s == "right") l.SetAlignment(TextAlign::Right);
            else c.Fail("expected \"left\", \"center\" or \"right\", got \"" + s + "\"");
        }));

    using PanelF = std::function<void(UiPanel&, const json&, LoadContext&)>;
    reg.Register<UiPanel>("UiPanel")
        .Field("_clipping", PanelF([](UiPanel& p, const json& j, LoadContext& c) { p.SetClipping(Read<bool>(j, c)); }))
        .Field("_clipRegion", PanelF([](UiPanel& p, const json& j, LoadContext& c) {
            // Four numbers in a fixed order: [0, 10, 200, 50] is a region centred on (0, 10), 200
            // wide and 50 high. The length test has to come first and Fail must not return,
            // because a shorter list would be indexed past its end.
            auto v = Read<std::vector<float>>(j, c);
            if (v.size() != 4) c.Fail("expected [centre x, centre y, width, height]");
            p.SetClipRegion({v[0], v[1], v[2], v[3]});
        }));

    using GroupF = std::function<void(UiGroup&, const json&, LoadContext&)>;
    // The alpha is handed on as read, with no range check at this point.
    reg.Register<UiGroup>("UiGroup")
        .Field("_alpha", GroupF([](UiGroup& g, const json& j, LoadContext& c) { g.SetAlpha(Read<float>(j, c)); }))
        .Field("_interactable", GroupF([](UiGroup& g, const json& j, LoadContext& c) { g.SetInteractable(Read<bool>(j, c)); }));

    // A speaker for room components that play on a source of their own (the lamp's scare).
    reg.Register<AudioSource>("AudioSource");
    // Clickable and UiRoot are registered without fields, like AudioSource: data can name the
    // component, but this code gives it no values to set.
    reg.Register<Clickable>("Clickable");
    reg.Register<UiRoot>("UiRoot");
}

} // namespace Vaultry::App
