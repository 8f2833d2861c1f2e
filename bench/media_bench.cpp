// Costs of the media layer on this machine: SVG preloading, a room frame in the software renderer
// (lit, and dark under a hand-held lamp),
// and collider queries. Prints one line per measurement.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include "platform/assets/Assets.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"

using namespace Platform;
using Ms = std::chrono::duration<double, std::milli>;

// Milliseconds since t0 on the steady clock, so a change of the system time during a run can't
// distort a result.
static double Since(std::chrono::steady_clock::time_point t0) { return Ms(std::chrono::steady_clock::now() - t0).count(); }

// The cases run in order on one scene: the lit room, then the same room with the lamp added, then
// the collider queries. The targets are only printed; a slow result doesn't change the exit
// status.
int main(int argc, char** argv) {
    std::filesystem::path root = argc > 1 ? argv[1] : VAULTRY_ASSET_DIR;
    Window window({"bench", 540, 960, false, true});
    Renderer renderer(window);
    Camera camera(window.Width(), window.Height());

    // Temporary Assets objects supply the names, so listing the folders stays out of the timings
    // below.
    auto backgrounds = Assets(root).ListSprites("Background");
    auto objects = Assets(root).ListSprites("Objects");
    {
        // This instance ends with the block. The Preload timing below starts on another one, which
        // has not loaded these sprites, at the same raster scale so that the two figures compare.
        Assets seq(root);
        seq.AttachDevice(renderer.Device());
        seq.SetRasterScale(camera.ReferenceScale());
        auto t0 = std::chrono::steady_clock::now();
        for (auto& p : backgrounds) seq.LoadSprite(p);
        std::printf("load one by one   %3zu background sprites at 540x960: %8.1f ms\n", backgrounds.size(), Since(t0));
    }
    Assets assets(root);
    assets.AttachDevice(renderer.Device());
    assets.SetRasterScale(camera.ReferenceScale());
    renderer.SetAssets(&assets);
    auto t0 = std::chrono::steady_clock::now();
    assets.Preload(backgrounds);
    std::printf("Preload (threads) %3zu background sprites at 540x960: %8.1f ms\n", backgrounds.size(), Since(t0));
    t0 = std::chrono::steady_clock::now();
    assets.Preload(objects);
    std::printf("Preload (threads) %3zu object sprites:                %8.1f ms\n", objects.size(), Since(t0));

    // A room: five background layers and 40 objects, a few rotated.
    Clock clock;
    Scene scene(clock);
    int order = 0;
    for (const char* p : {"Background/Walls/wall_1", "Background/Floors/floor_1", "Background/Doors/door_2",
                          "Background/Plinths/plinth_1", "Background/Plinths/plinth_1"}) {
        auto sprite = assets.TryLoadSprite(p);
        // A missing layer is left out and uses up no sorting order.
        if (!sprite) continue;
        auto g = scene.CreateObject(p);
        auto r = g->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        r->SetSortingOrder(order++);
    }
    for (int i = 0; i < 40 && !objects.empty(); ++i) {
        auto g = scene.CreateObject("obj" + std::to_string(i));
        // Eight columns and five rows: i = 0 stands at (-4, -7), i = 39 at (3, 1). The row relies
        // on the integer division i / 8.
        g->SetLocalPosition({-4.0f + (i % 8), -7.0f + 2.0f * (i / 8), 0});
        // i = 0, 10, 20 and 30 get 0, 300, 600 and 900 degrees, so three objects really end up
        // turned.
        if (i % 10 == 0) g->SetLocalRotationZ(30.0f * i);
        auto r = g->AddComponent<SpriteRenderer>();
        // The index wraps round when there are fewer than 40 sprites; the loop condition keeps an
        // empty list from reaching the modulo.
        r->SetSprite(assets.LoadSprite(objects[static_cast<size_t>(i) % objects.size()]));
        r->SetSortingOrder(10);
        auto box = g->AddComponent<BoxCollider2D>();
        box->SetSize({1, 1});
    }
    // One piece above the room that moves every frame.
    std::shared_ptr<GameObject> moving;
    if (!objects.empty()) {
        moving = scene.CreateObject("moving");
        auto r = moving->AddComponent<SpriteRenderer>();
        r->SetSprite(assets.LoadSprite(objects[0]));
        r->SetSortingOrder(20);
    }
    assets.SetPlaying(true);
    const int frames = 200;
    // Each case: per frame, what changes before the frame is drawn; "fade" adds a black full-screen
    // fill of changing alpha above the room.
    auto run = [&](const char* what, bool room, bool redraw, bool move, bool fade) {
        auto t = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) {
            // A moving piece goes from x = -3 to 2.97 over the 200 frames; otherwise it is put
            // back at the centre, wherever an earlier case left it.
            if (moving) moving->SetLocalPosition({move ? -3.0f + 0.03f * f : 0.0f, 0, 0});
            // Asks for a full redraw although nothing in the scene changed; without it the still
            // case would measure the same as "nothing changed".
            if (redraw) renderer.Invalidate();
            renderer.BeginFrame();
            if (room) renderer.DrawSprites(scene, camera);
            // Alpha climbs from 0.2 to about 0.8, so no two frames of the fade are alike.
            if (fade) renderer.FillRect({0, 0, 540, 960}, {0, 0, 0, 0.2f + 0.003f * f});
            renderer.EndFrame();
        }
        double ms = Since(t) / frames;
        std::printf("%-52s %8.3f ms per frame\n", what, ms);
        return ms;
    };
    // Draws no sprites: this is the divisor of the ratio printed below.
    double clear = run("clear and show, software renderer, headless 540x960:", false, true, false, false);
    run("room frame drawn whole, headless 540x960:", true, true, false, false);
    double busy = run("room frame, a piece moving over it:", true, false, true, false);
    run("room frame, fading (the whole screen blended):", true, false, false, true);
    run("room frame, nothing changed:", true, false, false, false);
    std::printf("moving-piece room frame / clear and show: %.2f  (target <= 2)\n", busy / clear);

    // The same room dark, as a hand-held lamp shows it: the lit window's picture moving over the
    // room each frame with its plate of darkness around it (one sprite renderer with a surround).
    if (auto window = assets.TryLoadSprite("Objects/lamp_light")) {
        auto light = scene.CreateObject("light");
        auto r = light->AddComponent<SpriteRenderer>();
        r->SetSprite(window);
        r->SetColor({1, 1, 1, 0.95f});
        // Above the room (up to 10) and the moving piece (20), so the darkness covers both.
        r->SetSortingOrder(50);
        r->SetSurround(SpriteRenderer::Surround{{0, 0}, {10.8f, 19.2f}, {0, 0, 0, 1}});
        t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) {
            const float d = f * 0.05f;
            // An ellipse 2.5 units to each side and 5 up and down, starting at (2.5, 0); 200 steps
            // of 0.05 radians make about one and a half turns.
            light->SetLocalPosition({std::cos(d) * 2.5f, std::sin(d) * 5.0f, 0});
            renderer.BeginFrame();
            renderer.DrawSprites(scene, camera);
            renderer.EndFrame();
        }
        std::printf("dark room frame (lamp window and plate), 540x960:   %8.3f ms per frame\n", Since(t0) / frames);
    }

    const int queries = 20000;
    int hits = 0;
    t0 = std::chrono::steady_clock::now();
    // The points step through x from -5 to 4.9 and y from -8 to 7.9. The pair repeats every 800
    // queries, so 20000 queries make 25 passes over the same points, with hits and misses mixed.
    for (int q = 0; q < queries; ++q)
        if (Physics2D::OverlapPoint(scene, {-5.0f + (q % 100) * 0.1f, -8.0f + (q % 160) * 0.1f})) ++hits;
    std::printf("OverlapPoint over 40 colliders:                     %8.4f ms per query (%d hits)\n",
                Since(t0) / queries, hits);
    return 0;
}
