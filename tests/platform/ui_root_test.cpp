/*
 * Checks the UI tree without a real renderer: screen scaling, hit testing, clicks, clipping, draw
 * order and fading. The fixture holds a UiRoot at 540x960, half the 1080x1920 reference size.
 * Tests place widgets in reference units, with the origin at the centre and y upwards, and convert
 * points to screen pixels before handing them to the root. Pointer tests feed press and release
 * events and count handler calls; drawing tests compare the sequence of operations that a
 * recording canvas collected.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/assets/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Clickable.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"

using namespace Platform;

// The tween engine reaches every coloured thing through GetColor/SetColor (GetAlpha/SetAlpha).
static_assert(ColorTweenable<SpriteRenderer>);
static_assert(ColorTweenable<UiImage>);
static_assert(AlphaTweenable<UiGroup>);

namespace {

// Records what the UI draws.
class RecordingCanvas : public UiCanvas {
public:
    struct Op {
        std::string kind; // "sprite", "fill", "texture", "push", "pop"
        ScreenRect rect;
        Color color;
        float rotation = 0;
        std::string sprite;
    };
    // Kept in call order, because the order of draws and clips is itself under test.
    std::vector<Op> ops;

    void DrawSprite(Sprite& s, const ScreenRect& dst, Color tint, float rotation, bool, bool) override {
        ops.push_back({"sprite", dst, tint, rotation, s.Path()});
    }
    void DrawTexture(const Texture&, const ScreenRect& dst, Color tint, float rotation) override {
        ops.push_back({"texture", dst, tint, rotation, {}});
    }
    void FillRect(const ScreenRect& r, Color c) override { ops.push_back({"fill", r, c, 0, {}}); }
    void PushClip(const ScreenRect& r) override { ops.push_back({"push", r, {}, 0, {}}); }
    void PopClip() override { ops.push_back({"pop", {}, {}, 0, {}}); }
    std::shared_ptr<Texture> CreateTexture(SDL_Surface*) override { return nullptr; }

    // Leaves out the clip operations, so a test can count what was drawn without counting the
    // viewport's own push and pop.
    std::vector<Op> Draws() const {
        std::vector<Op> out;
        for (auto& o : ops)
            if (o.kind == "sprite" || o.kind == "fill" || o.kind == "texture") out.push_back(o);
        return out;
    }
};

// The tolerance absorbs rounding from scales such as 1024 / 1920 that a float cannot hold exactly.
void ExpectRect(const ScreenRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.w, w, 1e-3f);
    EXPECT_NEAR(r.h, h, 1e-3f);
}

class UiFixture : public ::testing::Test {
protected:
    Clock clock;
    Scene scene{clock};
    std::shared_ptr<GameObject> uiObject;
    std::shared_ptr<UiRoot> root;

    void SetUp() override {
        uiObject = scene.CreateObject("UI");
        root = uiObject->AddComponent<UiRoot>();
        root->SetScreenSize(540, 960);
    }

    // A widget of the given size (reference px) at a local position, clickable unless told.
    std::shared_ptr<GameObject> Widget(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size,
                                       bool clickable = true) {
        auto g = scene.CreateObject(name, parent ? parent : uiObject.get());
        g->SetLocalPosition(pos);
        g->AddComponent<RectTransform>()->SetSize(size);
        if (clickable) g->AddComponent<Clickable>();
        return g;
    }
    // At the fixture's scale of 0.5, reference (0, 0) becomes screen (270, 480).
    Vec2 At(Vec2 reference) const { return root->ReferenceToScreen(reference); }
    std::string Hit(Vec2 reference) const {
        auto h = root->Raycast(At(reference));
        return h ? h->Name() : std::string("none");
    }
    // The three flags after the position mean went down, is held, and went up. A press sets the
    // first two, a release only the last, and a move with the button down only the middle one.
    void Press(Vec2 reference) { root->ProcessPointer({At(reference), true, true, false}); }
    void Release(Vec2 reference) { root->ProcessPointer({At(reference), false, false, true}); }
    void Tap(Vec2 reference) {
        Press(reference);
        Release(reference);
    }
};

} // namespace

// The scale is the smaller of width / 1080 and height / 1920, so the whole canvas fits. For
// 768x1024 these are 0.711 and 0.533; the second wins, the canvas is 1080 * 0.533 = 576 pixels
// wide, and the remaining 192 split into two bars of 96.
TEST_F(UiFixture, ReferenceAndScreenConversions) {
    struct Case {
        int w, h;
        float scale;
        ScreenRect viewport;
    } cases[] = {
        {540, 960, 0.5f, {0, 0, 540, 960}},
        {768, 1024, 1024.0f / 1920, {96, 0, 576, 1024}},   // 4:3: bars left and right
        {1080, 1200, 1200.0f / 1920, {202.5f, 0, 675, 1200}},
        {1080, 3000, 1.0f, {0, 540, 1080, 1920}},         // taller: bars top and bottom
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        root->SetScreenSize(c.w, c.h);
        EXPECT_NEAR(root->Scale(), c.scale, 1e-6f);
        ScreenRect v = root->Viewport();
        ExpectRect(v, c.viewport.x, c.viewport.y, c.viewport.w, c.viewport.h);
        // The canvas corners land on the viewport's corners, its centre on the screen's centre.
        Vec2 lo = root->ReferenceToScreen({-540, -960}), hi = root->ReferenceToScreen({540, 960});
        EXPECT_NEAR(lo.x, v.x, 1e-3f);
        EXPECT_NEAR(lo.y, v.y, 1e-3f);
        EXPECT_NEAR(hi.x, v.x + v.w, 1e-3f);
        EXPECT_NEAR(hi.y, v.y + v.h, 1e-3f);
        Vec2 mid = root->ReferenceToScreen({0, 0});
        EXPECT_NEAR(mid.x, c.w / 2.0f, 1e-3f);
        EXPECT_NEAR(mid.y, c.h / 2.0f, 1e-3f);
        // The two conversions must undo each other, also when bars shift the origin.
        Vec2 back = root->ScreenToReference(root->ReferenceToScreen({123, -456}));
        EXPECT_NEAR(back.x, 123, 1e-2f);
        EXPECT_NEAR(back.y, -456, 1e-2f);
        // Only the scale follows the screen; in this mode the canvas keeps its reference size.
        EXPECT_EQ(uiObject->GetComponent<RectTransform>()->Size(), (Vec2{1080, 1920}));
    }
    root->SetScreenSize(540, 960);
    // The point is the screen's top left corner, since y grows upwards.
    Vec2 p = root->ScreenToReference({0, 960});
    EXPECT_NEAR(p.x, -540, 1e-3f);
    EXPECT_NEAR(p.y, 960, 1e-3f);
    root->SetScreenSize(768, 1024);
    // With bars, the canvas's left edge lies at x 96 and not at 0.
    p = root->ScreenToReference({96, 1024});
    EXPECT_NEAR(p.x, -540, 1e-3f);
    EXPECT_NEAR(p.y, 960, 1e-3f);
}

// Here only the width sets the scale, 768 / 1080 = 0.711, and the canvas height becomes 1024 /
// 0.711 = 1440. There are no bars, and the top edge is at 720, half of that height.
TEST_F(UiFixture, MatchWidthCanvasFollowsTheWindowHeight) {
    root->SetScaleMode(UiScaleMode::MatchWidth);
    root->SetScreenSize(768, 1024);
    EXPECT_NEAR(root->Scale(), 768.0f / 1080, 1e-6f);
    EXPECT_NEAR(root->CanvasSize().y, 1440, 1e-2f);
    ExpectRect(root->Viewport(), 0, 0, 768, 1024);
    Vec2 top = root->ReferenceToScreen({0, 720});
    EXPECT_NEAR(top.y, 1024, 1e-3f);
    auto full = Widget("full", nullptr, {0, 0}, {10, 10}, false);
    // Stretching overrides the 10x10 given above: the widget takes the canvas's height.
    full->GetComponent<RectTransform>()->SetStretch(true);
    EXPECT_NEAR(full->GetComponent<RectTransform>()->Size().y, 1440, 1e-2f);
}

TEST_F(UiFixture, WidgetCentreInWindowPixels) {
    auto panel = Widget("panel", nullptr, {100, -200}, {400, 400}, false);
    auto button = Widget("button", panel.get(), {50, 40}, {200, 100});
    // At 540x960 (scale 0.5): (150, -160) reference -> (270 + 75, 480 - 80).
    Vec2 c = root->ScreenCenter(*button);
    EXPECT_NEAR(c.x, 345, 1e-3f);
    EXPECT_NEAR(c.y, 400, 1e-3f);
    // The 200x100 button is 100x50 pixels here, so its corner lies 50 left of the centre and 25
    // below it.
    ExpectRect(root->ScreenBounds(*button), 295, 375, 100, 50);

    // The centre of the rectangle, not the pivot: a bottom-left pivot moves the centre.
    button->GetComponent<RectTransform>()->SetPivot({0, 0});
    // With the pivot at the corner, the object's position marks that corner, and the centre moves
    // by half the size on screen: 50 right and 25 up.
    c = root->ScreenCenter(*button);
    EXPECT_NEAR(c.x, 345 + 50, 1e-3f);
    EXPECT_NEAR(c.y, 400 + 25, 1e-3f);

    // Parent scale and the 4:3 window.
    button->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    panel->SetLocalScale({2, 2, 1});
    root->SetScreenSize(768, 1024);
    float s = 1024.0f / 1920;
    // The parent's scale doubles the button's offset of (50, 40) to (100, 80) but leaves the
    // panel's own position alone. The sum is then scaled and added to the screen centre (384,
    // 512).
    c = root->ScreenCenter(*button);
    EXPECT_NEAR(c.x, 384 + (100 + 100) * s, 1e-3f);
    EXPECT_NEAR(c.y, 512 + (-200 + 80) * s, 1e-3f);

    // A widget is found by its bare name at any depth or by its path from the root.
    EXPECT_EQ(root->FindWidget("button").Get(), button.get());
    EXPECT_EQ(root->FindWidget("panel/button").Get(), button.get());
    // Hiding the panel must hide its child from the search as well.
    panel->SetActive(false);
    EXPECT_FALSE(root->FindWidget("button"));
    EXPECT_FALSE(root->FindWidget("missing"));
}

// Along y = 0, a covers x -100 to 100, aChild 0 to 100 and b 50 to 250. All three overlap at x 60,
// while -80, 20 and 230 each single out one answer.
TEST_F(UiFixture, HitTestPicksTheTopMostActiveWidget) {
    auto a = Widget("a", nullptr, {0, 0}, {200, 200});
    auto aChild = Widget("aChild", a.get(), {50, 0}, {100, 100});
    auto b = Widget("b", nullptr, {150, 0}, {200, 200}); // later sibling: drawn over a and its child
    EXPECT_EQ(Hit({-80, 0}), "a");
    EXPECT_EQ(Hit({20, 0}), "aChild") << "a child lies over its parent";
    EXPECT_EQ(Hit({60, 0}), "b") << "a later sibling lies over the earlier one's children";
    EXPECT_EQ(Hit({230, 0}), "b");
    EXPECT_EQ(Hit({400, 0}), "none");

    // The list runs from the topmost widget down, the reverse of the draw order.
    auto hits = root->RaycastAll(At({60, 0}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0]->Name(), "b");
    EXPECT_EQ(hits[1]->Name(), "aChild");
    EXPECT_EQ(hits[2]->Name(), "a");

    b->SetActive(false);
    EXPECT_EQ(Hit({60, 0}), "aChild") << "inactive objects never hit";
    a->SetActive(false);
    EXPECT_EQ(Hit({60, 0}), "none") << "nor do the children of inactive objects";
    a->SetActive(true);
    b->SetActive(true);

    b->SetSiblingIndex(0); // now drawn first, under a
    EXPECT_EQ(Hit({60, 0}), "aChild");
    // At x 230 there is nothing but b, so turning off its handler leaves no target at all.
    b->GetComponent<Clickable>()->SetEnabled(false);
    EXPECT_EQ(Hit({230, 0}), "none") << "a disabled handler does not make a target";
}

// The turned widget reaches 100 up and 50 sideways, which swaps the answers for (0, 80) and (80,
// 0). Scaled by 2 it reaches 200 sideways, so x 180 hits.
TEST_F(UiFixture, HitTestFollowsScaleAndRotation) {
    auto w = Widget("w", nullptr, {0, 0}, {200, 100});
    EXPECT_EQ(Hit({0, 80}), "none");
    w->SetLocalRotationZ(90); // now 100 wide, 200 tall
    EXPECT_EQ(Hit({0, 80}), "w");
    EXPECT_EQ(Hit({80, 0}), "none");
    w->SetLocalRotationZ(0);
    w->SetLocalScale({2, 1, 1});
    EXPECT_EQ(Hit({180, 0}), "w");
}

// The large widget underneath catches any point that the clip takes from the item, which tells a
// clipped hit from a miss.
TEST_F(UiFixture, ClippedAwayPartsAreNotHit) {
    auto under = Widget("under", nullptr, {0, 0}, {1000, 1000});
    auto list = Widget("list", nullptr, {0, 0}, {400, 300}, false);
    auto panel = list->AddComponent<UiPanel>(); // clips to its own rectangle
    auto item = Widget("item", list.get(), {0, 100}, {200, 200}); // spans y 0..200, panel ends at 150
    EXPECT_EQ(Hit({0, 120}), "item");
    EXPECT_EQ(Hit({0, 180}), "under") << "the part outside the panel is clipped away";

    // A clip region given as centre and size, in the panel's space.
    panel->SetClipRegion({0, -50, 400, 300}); // y -200..100
    EXPECT_EQ(panel->GetClipRegion(), (ClipRegion{0, -50, 400, 300}));
    EXPECT_EQ(Hit({0, 50}), "item");
    EXPECT_EQ(Hit({0, 120}), "under");
    // With clipping off, the point that was cut away at first belongs to the item again.
    panel->SetClipping(false);
    EXPECT_EQ(Hit({0, 180}), "item");
}

// The icon and the cover both have an image and no click handler. The difference is the tree: the
// icon is the button's child, so its click travels up to the button, while the cover is a sibling
// and its click ends there.
TEST_F(UiFixture, GraphicsBlockLabelsAndGroupsLetThrough) {
    auto button = Widget("button", nullptr, {0, 0}, {300, 100});
    auto icon = Widget("icon", button.get(), {0, 0}, {50, 50}, false);
    icon->AddComponent<UiImage>();
    // Covers x 70 to 170 and the button reaches 150, so x 140 lies on both.
    auto cover = Widget("cover", nullptr, {120, 0}, {100, 100}, false);
    cover->AddComponent<UiImage>();
    int clicks = 0;
    button->GetComponent<Clickable>()->SetOnClick([&] { ++clicks; });

    Tap({0, 0}); // on the icon: the click bubbles up to the button
    EXPECT_EQ(clicks, 1);
    Tap({140, 0}); // an image over the button blocks it
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Hit({140, 0}), "cover");
    // The image is still drawn but no longer takes part in hit testing, so the tap reaches the
    // button.
    cover->GetComponent<UiImage>()->SetRaycastTarget(false);
    Tap({140, 0});
    EXPECT_EQ(clicks, 2);

    auto group = button->AddComponent<UiGroup>();
    // The two group switches differ: without interaction the widgets are still hit but the click
    // is dropped, whereas without blocking they vanish from the hit test, children included.
    group->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 2) << "a non-interactable group takes no clicks";
    EXPECT_EQ(Hit({0, 0}), "icon") << "but still blocks";
    group->SetInteractable(true);
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(Hit({0, 0}), "none");
}

TEST_F(UiFixture, BindingReplacesThePreviousHandler) {
    auto w = Widget("ok", nullptr, {0, 0}, {100, 100});
    auto click = w->GetComponent<Clickable>();
    std::vector<std::string> calls;
    // Setting a handler replaces the old one and does not add to it; otherwise one tap would
    // record both names.
    click->SetOnClick([&] { calls.push_back("first"); });
    click->SetOnClick([&] { calls.push_back("second"); });
    Tap({0, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    click->ClearOnClick();
    EXPECT_FALSE(click->HasOnClick());
    Tap({0, 0});
    EXPECT_EQ(calls.size(), 1u);

    // A handler that rebinds its control while it runs.
    click->SetOnClick([&] {
        // The handler replaces itself while it is running, so the control must not destroy the
        // function it is still calling. The first tap records "once", and only the second reaches
        // the new handler.
        calls.push_back("once");
        click->SetOnClick([&] { calls.push_back("after"); });
    });
    Tap({0, 0});
    Tap({0, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "once", "after"}));
}

// Widget a covers x -300 to -100 and b covers 100 to 300, which leaves a gap between them for
// releases that hit nothing.
TEST_F(UiFixture, AClickIsAPressAndAReleaseInsideTheSameWidget) {
    auto a = Widget("a", nullptr, {-200, 0}, {200, 200});
    auto b = Widget("b", nullptr, {200, 0}, {200, 200});
    int aClicks = 0, bClicks = 0;
    a->GetComponent<Clickable>()->SetOnClick([&] { ++aClicks; });
    b->GetComponent<Clickable>()->SetOnClick([&] { ++bClicks; });

    Press({-200, 0});
    EXPECT_TRUE(a->GetComponent<Clickable>()->IsPressed());
    EXPECT_EQ(aClicks, 0) << "nothing happens on the press alone";
    // Moving while held must not cancel the press as long as the pointer is still within a.
    root->ProcessPointer({At({-150, 50}), false, true, false}); // held, moved within a
    Release({-150, 50});
    EXPECT_EQ(aClicks, 1);
    EXPECT_FALSE(a->GetComponent<Clickable>()->IsPressed());

    Press({-200, 0});
    Release({0, 400}); // released outside
    Press({0, 400});
    Release({-200, 0}); // pressed outside
    // The release decides together with the press: neither a, which lost the pointer, nor b, which
    // never had the press, may count a click.
    Press({-200, 0});
    Release({200, 0}); // pressed on a, released on b
    EXPECT_EQ(aClicks, 1);
    EXPECT_EQ(bClicks, 0);

    Press({-200, 0});
    // The widget is active again before the count is checked, so what matters is that it was
    // hidden at the moment of release.
    a->SetActive(false); // hidden between press and release
    Release({-200, 0});
    a->SetActive(true);
    EXPECT_EQ(aClicks, 1);

    a->GetComponent<Clickable>()->SetInteractable(false);
    Tap({-200, 0});
    EXPECT_EQ(aClicks, 1);
}

// The root remembers the pressed widget between the two events. That memory must neither keep the
// widget clickable nor be used once the object is gone.
TEST_F(UiFixture, ADestroyedWidgetBetweenPressAndReleaseIsSafe) {
    auto a = Widget("a", nullptr, {0, 0}, {200, 200});
    int clicks = 0;
    a->GetComponent<Clickable>()->SetOnClick([&] { ++clicks; });
    Press({0, 0});
    scene.Destroy(*a);
    // Destruction is carried through and the test drops its own reference too, so that nothing
    // here keeps the widget alive when the release arrives.
    scene.ProcessDestroyed();
    a.reset();
    Release({0, 0});
    EXPECT_EQ(clicks, 0);
}

// Points are given in screen pixels here. The widget is wide enough to span the whole screen, but
// the viewport covers only x 96 to 672, so x 50 lies in a bar and must not hit.
TEST_F(UiFixture, TheLetterboxBarsHoldNoWidgets) {
    root->SetScreenSize(768, 1024);
    auto wide = Widget("wide", nullptr, {0, 0}, {3000, 200});
    EXPECT_TRUE(root->Raycast({200, 512}));
    EXPECT_FALSE(root->Raycast({50, 512})) << "left bar";
}

// The expected six operations are the viewport's push, the background fill, the panel's push, the
// button's sprite and two pops. A fill stands for an image without a sprite, and the inactive
// widget leaves no trace.
TEST_F(UiFixture, DrawsInTreeOrderWithClipsAndGroupAlpha) {
    auto sprite = std::make_shared<Sprite>("UI/button_wide", Vec2{400, 100});
    root->SetSpriteSource([&](const std::string& path) { return path == "UI/button_wide" ? sprite : nullptr; });

    auto back = Widget("back", nullptr, {0, 0}, {1080, 1920}, false);
    back->AddComponent<UiImage>()->SetColor({0, 0, 0, 0.5f});
    auto win = Widget("window", nullptr, {0, 100}, {600, 400}, false);
    auto group = win->AddComponent<UiGroup>();
    group->SetAlpha(0.5f);
    win->AddComponent<UiPanel>();
    auto btn = Widget("btn", win.get(), {0, 0}, {400, 100}, false);
    auto image = btn->AddComponent<UiImage>();
    image->SetSprite("UI/button_wide");
    image->SetColor({1, 0.5f, 1, 0.8f});
    auto hidden = Widget("hidden", nullptr, {0, 0}, {10, 10}, false);
    hidden->AddComponent<UiImage>();
    hidden->SetActive(false);

    RecordingCanvas canvas;
    root->Draw(canvas);
    auto& ops = canvas.ops;
    ASSERT_EQ(ops.size(), 6u);
    EXPECT_EQ(ops[0].kind, "push"); // the viewport
    ExpectRect(ops[0].rect, 0, 0, 540, 960);
    EXPECT_EQ(ops[1].kind, "fill");
    ExpectRect(ops[1].rect, 0, 0, 540, 960);
    EXPECT_EQ(ops[1].color, (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(ops[2].kind, "push"); // the window's panel, in screen pixels
    // The window's centre (0, 100) becomes (270, 530) on screen and its size 300x200, so the
    // corner is at (120, 430).
    ExpectRect(ops[2].rect, 270 - 150, 480 + 50 - 100, 300, 200);
    EXPECT_EQ(ops[3].kind, "sprite");
    EXPECT_EQ(ops[3].sprite, "UI/button_wide");
    ExpectRect(ops[3].rect, 170, 505, 200, 50);
    // 0.8 from the image times 0.5 from the group gives 0.4; the other colour channels pass
    // unchanged.
    EXPECT_NEAR(ops[3].color.a, 0.4f, 1e-6f) << "the group's alpha multiplies the image's";
    EXPECT_EQ(ops[3].color.g, 0.5f);
    EXPECT_EQ(ops[4].kind, "pop");
    EXPECT_EQ(ops[5].kind, "pop");

    // The group hides its panel and button, which leaves only the background's fill.
    group->SetAlpha(0);
    canvas.ops.clear();
    root->Draw(canvas);
    EXPECT_EQ(canvas.Draws().size(), 1u) << "a fully transparent group draws nothing";
}

TEST_F(UiFixture, ImagesTakeNativeSizeKeepAspectAndRotate) {
    auto sprite = std::make_shared<Sprite>("UI/icon", Vec2{240, 120});
    root->SetSpriteSource([&](const std::string& path) { return path == "UI/icon" ? sprite : nullptr; });
    auto icon = Widget("icon", nullptr, {0, 0}, {10, 10}, false);
    auto image = icon->AddComponent<UiImage>();
    image->SetSprite("UI/icon");
    // Replaces the 10x10 given above with the sprite's own size.
    image->SetNativeSize();
    EXPECT_EQ(icon->GetComponent<RectTransform>()->Size(), (Vec2{240, 120}));

    icon->GetComponent<RectTransform>()->SetSize({200, 200});
    image->SetPreserveAspect(true);
    icon->SetLocalRotationZ(30);
    RecordingCanvas canvas;
    root->Draw(canvas);
    auto draws = canvas.Draws();
    ASSERT_EQ(draws.size(), 1u);
    // The rectangle is the unrotated one; the angle is passed separately and left to the canvas to
    // apply.
    ExpectRect(draws[0].rect, 270 - 50, 480 - 25, 100, 50); // 200x100 fitted, at scale 0.5
    EXPECT_EQ(draws[0].rotation, 30);

    // An unknown path draws nothing (no white block) and is looked up once.
    int lookups = 0;
    root->SetSpriteSource([&](const std::string&) {
        ++lookups;
        return std::shared_ptr<Sprite>();
    });
    // The failed lookup may be logged, so the sink is taken out for these draws and put back
    // afterwards.
    auto sink = Log::SetSink(nullptr);
    image->SetSprite("UI/missing");
    canvas.ops.clear();
    root->Draw(canvas);
    root->Draw(canvas);
    // Setting the same path again must not start a new lookup: three draws and two calls still add
    // up to one.
    image->SetSprite("UI/missing");
    root->Draw(canvas);
    Log::SetSink(sink);
    EXPECT_TRUE(canvas.Draws().empty());
    EXPECT_EQ(lookups, 1);
}

TEST_F(UiFixture, GroupsAndGraphicsFadeWithTweens) {
    Tweens tweens(clock);
    auto w = Widget("w", nullptr, {0, 0}, {100, 100}, false);
    auto group = w->AddComponent<UiGroup>();
    auto image = w->AddComponent<UiImage>();
    tweens.FadeTo(Handle<UiGroup>(group), 0, 0.3f);
    tweens.ColorTo(Handle<UiImage>(image), Color{1, 0, 0, 1}, 0.3f);
    // Ten steps of 0.05 make 0.5 seconds, well past the 0.3 of both tweens. Each must stop exactly
    // on its target, which is why the checks compare without a tolerance.
    for (int i = 0; i < 10; ++i) {
        // The clock moves first, since the tweens were built on it and take their time from there.
        clock.Advance(0.05f);
        tweens.Advance();
    }
    EXPECT_EQ(group->GetAlpha(), 0);
    EXPECT_EQ(image->GetColor(), (Color{1, 0, 0, 1}));
}
