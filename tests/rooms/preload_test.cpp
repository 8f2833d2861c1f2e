/*
 * Checks that sprites are rasterised while a level loads and not while its frames are drawn. A
 * headless window and renderer give the assets a graphics device, and once the assets are told
 * that play has begun, late rasterising is looked for in the captured log. The test draws level 0,
 * ends it and keeps drawing through the change to level 1.
 */
#include <SDL.h>
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "rooms_fixture.h"

namespace RoomsTest {
namespace {

// With a graphics device, a level loaded during play has its sprites ready before any frame
// draws it: nothing is rasterised in a frame of play.
class PreloadTest : public RoomsFixture {
protected:
    void SetUp() override {
        // SDL picks its video driver when video starts, so the hint must come before the window;
        // the dummy driver needs no display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        Platform::WindowSettings ws;
        ws.headless = true;
        ws.width = 270;
        ws.height = 480;
        window = std::make_unique<Platform::Window>(ws);
        renderer = std::make_unique<Platform::Renderer>(*window);
        assets->AttachDevice(renderer->Device());
        assets->SetRasterScale(0.25f);
        renderer->SetAssets(assets.get());
    }
    void TearDown() override {
        // Loops over a copy, because destroying a root changes the scene's own list. Objects go
        // first, then the assets let go of the device, then the renderer, and last the window it
        // was built on.
        for (auto r : std::vector<std::shared_ptr<Platform::GameObject>>(scene.Roots())) scene.DestroyImmediate(*r);
        assets->AttachDevice(nullptr);
        renderer.reset();
        window.reset();
    }
    void Draw() {
        renderer->BeginFrame();
        renderer->DrawSprites(scene, camera);
        renderer->EndFrame();
    }
    std::vector<std::string> RasterisedDuringPlay() const {
        std::vector<std::string> out;
        for (auto& l : logs.Problems())
            if (l.Text.find("rasterised during play") != std::string::npos) out.push_back(l.Text);
        return out;
    }
    std::unique_ptr<Platform::Window> window;
    std::unique_ptr<Platform::Renderer> renderer;
};

TEST_F(PreloadTest, LoadingAndCompletingLevelsRasterisesNothingDuringPlay) {
    Compose();
    assets->SetPlaying(true);
    Controller().LoadLevel(0);
    Frame();
    Draw();
    Controller().CurrentRoom()->EndLevel();
    for (int i = 0; i < 40; ++i) {
        // This length makes Run do exactly one frame, so each frame of the level change is drawn.
        Run(1.0f / 60);
        Draw();
    }
    ASSERT_EQ(Controller().CurrentRoomIndex(), 1);
    EXPECT_EQ(RasterisedDuringPlay(), std::vector<std::string>{});
    auto wall = Renderer("Rooms/Room/Background/Wall").GetSprite();
    ASSERT_TRUE(wall);
    EXPECT_TRUE(wall->GetTexture()) << "the backdrop was rasterised with the room";
}

} // namespace
} // namespace RoomsTest
