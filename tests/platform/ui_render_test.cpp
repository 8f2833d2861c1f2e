/*
 * Draws a UI tree with the real renderer into a headless window and reads pixels back, so it
 * covers the whole path from component to picture. The fixture builds window, renderer and canvas
 * in that order, each on top of the last, and a UiRoot at scale 0.5. A test adds boxes in
 * reference units, draws a frame, and checks colours at points converted to screen pixels. One
 * test also loads a sprite from a temporary asset folder.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include <filesystem>
#include <fstream>
#include "platform/assets/Assets.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RendererCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"

using namespace Platform;

namespace {

// The UI drawn by the real renderer into a headless window.
class UiRenderFixture : public ::testing::Test {
protected:
    // The video driver hint has to be set before the window is created, as SDL reads it when its
    // video part starts.
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        WindowSettings ws;
        ws.headless = true;
        ws.width = 540;
        ws.height = 960;
        window = std::make_unique<Window>(ws);
        renderer = std::make_unique<Renderer>(*window);
        canvas = std::make_unique<RendererCanvas>(*renderer);
        uiObject = scene.CreateObject("UI");
        root = uiObject->AddComponent<UiRoot>();
        root->SetScreenSize(540, 960);
    }
    // Taken down in reverse order of dependence: first the scene, whose components may hold
    // textures, then the canvas that refers to the renderer, then the renderer that refers to the
    // window.
    void TearDown() override {
        scene.UnloadScene();
        canvas.reset();
        renderer.reset();
        window.reset();
    }
    std::shared_ptr<GameObject> Box(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
        auto g = scene.CreateObject(name, parent ? parent : uiObject.get());
        g->SetLocalPosition(pos);
        g->AddComponent<RectTransform>()->SetSize(size);
        return g;
    }
    void DrawFrame() {
        renderer->BeginFrame({0, 0, 0, 1});
        root->Draw(*canvas);
        renderer->EndFrame();
    }
    // The screen pixel under a reference point.
    Color PixelAt(Vec2 reference) {
        Vec2 s = root->ReferenceToScreen(reference);
        return renderer->ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    Clock clock;
    Scene scene{clock};
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<RendererCanvas> canvas;
    std::shared_ptr<GameObject> uiObject;
    std::shared_ptr<UiRoot> root;
};

} // namespace

// The panel covers y -100 to 100 and the blue box y 0 to 200. So the point at y 50 shows blue,
// while the one at y 150 lies in the box but outside the panel and keeps the black background.
TEST_F(UiRenderFixture, ImagesFillAndPanelsClip) {
    auto red = Box("red", nullptr, {-200, 0}, {200, 200});
    red->AddComponent<UiImage>()->SetColor({1, 0, 0, 1});
    auto panel = Box("panel", nullptr, {200, 0}, {200, 200});
    panel->AddComponent<UiPanel>();
    auto blue = Box("blue", panel.get(), {0, 100}, {100, 200}); // its top half sticks out of the panel
    blue->AddComponent<UiImage>()->SetColor({0, 0, 1, 1});
    DrawFrame();

    EXPECT_EQ(PixelAt({-200, 0}), (Color{1, 0, 0, 1}));
    EXPECT_EQ(PixelAt({0, 0}), (Color{0, 0, 0, 1}));
    EXPECT_EQ(PixelAt({200, 50}), (Color{0, 0, 1, 1}));
    EXPECT_EQ(PixelAt({200, 150}), (Color{0, 0, 0, 1})) << "clipped by the panel";
    // Each clip pushed while drawing was popped again; a leftover would cut off later drawing.
    EXPECT_EQ(renderer->ClipDepth(), 0);
}

TEST_F(UiRenderFixture, LabelsDrawTintedText) {
    auto box = Box("title", nullptr, {0, 0}, {600, 200});
    auto label = box->AddComponent<UiLabel>();
    label->SetText("MMMM");
    label->SetFontSize(120);
    label->SetColor({0, 1, 0, 1});
    DrawFrame();
    ScreenRect area = root->ScreenBounds(*box);
    int green = 0, other = 0;
    // The 600x200 box is 300x100 pixels on screen, and sampling every second pixel both ways reads
    // a quarter of them.
    for (int y = static_cast<int>(area.y); y < area.y + area.h; y += 2)
        for (int x = static_cast<int>(area.x); x < area.x + area.w; x += 2) {
            Color c = renderer->ReadPixel(x, y);
            // Dim edge pixels are not counted as green, but any red or blue would show that the
            // white text was not tinted.
            if (c.g > 0.5f) ++green;
            if (c.r > 0.1f || c.b > 0.1f) ++other;
        }
    EXPECT_GT(green, 100);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(label->RenderCount(), 1);
    DrawFrame();
    EXPECT_EQ(label->RenderCount(), 1);
}

TEST_F(UiRenderFixture, SpritesComeFromTheAssets) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("ui_render_assets_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sprites/UI");
    std::ofstream(dir / "sprites/UI/green.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='80' height='40'>"
           "<rect x='0' y='0' width='80' height='40' fill='#00ff00'/></svg>";
    auto assets = std::make_shared<Assets>(dir);
    assets->AttachDevice(renderer->Device());
    renderer->SetAssets(assets.get());
    UseAssets(*root, assets);

    auto icon = Box("icon", nullptr, {0, 0}, {10, 10});
    auto image = icon->AddComponent<UiImage>();
    image->SetSprite("UI/green");
    // Takes the size from the SVG, replacing the 10x10 given to the box.
    image->SetNativeSize();
    EXPECT_EQ(icon->GetComponent<RectTransform>()->Size(), (Vec2{80, 40}));
    DrawFrame();
    Color c = PixelAt({0, 0});
    EXPECT_GT(c.g, 0.9f);
    EXPECT_LT(c.r, 0.1f);
    // The icon reaches only 20 units above the centre, so y 60 is background.
    EXPECT_EQ(PixelAt({0, 60}), (Color{0, 0, 0, 1}));

    // The renderer was given a plain pointer, which does not keep the assets alive, and it
    // outlives this test body. It is cleared before the local owner goes.
    renderer->SetAssets(nullptr);
    std::filesystem::remove_all(dir);
}
