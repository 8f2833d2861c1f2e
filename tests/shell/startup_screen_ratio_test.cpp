/*
 * Checks a component that sizes an image from its sprite and the screen width. The scale is width
 * / sprite width / 1.76 * 0.95, worked out during a frame update and again when the width changes.
 * Until a scale has been applied it reads -1.
 */
#include <gtest/gtest.h>
#include "platform/assets/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiRoot.h"
#include "shell/startup/ScreenRatio.h"

namespace {

struct RatioScene {
    // The clock is declared before the scene because members are built in this order and the scene
    // is constructed from it.
    Platform::Clock clock;
    Platform::Scene scene{clock};
    std::shared_ptr<Platform::UiRoot> root;
    std::shared_ptr<Platform::RectTransform> rect;
    std::shared_ptr<Common::ScreenRatio> ratio;

    explicit RatioScene(Platform::Vec2 spriteSize, int screenWidth = 1080) {
        auto rootObject = scene.CreateObject("Interface");
        root = rootObject->AddComponent<Platform::UiRoot>();
        root->SetScreenSize(screenWidth, 1920);
        auto image = scene.CreateObject("Logo", rootObject.get());
        rect = image->AddComponent<Platform::RectTransform>();
        // The sprite is in place before ScreenRatio is added, so the component has a size to read
        // from its first frame.
        image->AddComponent<Platform::UiImage>()->SetSprite(std::make_shared<Platform::Sprite>("UI/logo", spriteSize));
        ratio = image->AddComponent<Common::ScreenRatio>();
    }
    void Frame() {
        clock.Advance(1.0f / 60);
        scene.Update();
    }
};

} // namespace

TEST(StartupScreenRatio, ScalesTheSpriteSizeByTheScreenWidth) {
    RatioScene s({1000, 400});
    EXPECT_FLOAT_EQ(s.ratio->AppliedScale(), -1.0f);
    s.Frame();
    // 1080 / 1000 / 1.76 * 0.95 is 0.58295; the same factor turns 1000 by 400 into about 583 by
    // 233.
    EXPECT_NEAR(s.ratio->AppliedScale(), 0.5829545f, 1e-6f);
    EXPECT_NEAR(s.rect->Size().x, 582.9545f, 1e-3f);
    EXPECT_NEAR(s.rect->Size().y, 233.1818f, 1e-3f);
}

TEST(StartupScreenRatio, LeavesTheRectangleAloneUntilTheWidthChanges) {
    RatioScene s({1000, 400});
    s.Frame();
    s.rect->SetSize({10, 10}); // someone else resizes it
    s.Frame();
    s.root->SetScreenSize(1080, 1000); // only the height changed
    s.Frame();
    // The foreign size survives both a frame with no change and a change of height alone.
    EXPECT_EQ(s.rect->Size(), Platform::Vec2(10, 10));

    s.root->SetScreenSize(540, 960);
    s.Frame();
    EXPECT_NEAR(s.ratio->AppliedScale(), 540.0f / 1000 / 1.76f * 0.95f, 1e-6f);
    EXPECT_NEAR(s.rect->Size().x, 291.47727f, 1e-3f);
}

TEST(StartupScreenRatio, MirroredSpriteSizesCountAsPositive) {
    RatioScene s({-1000, -400});
    s.Frame();
    EXPECT_EQ(s.ratio->SpriteSize(), Platform::Vec2(1000, 400));
    EXPECT_GT(s.rect->Size().x, 0);
}

// A zero sprite width cannot be divided by, so the rectangle keeps its size and the scale stays at
// -1.
TEST(StartupScreenRatio, ImageWithoutASizeIsNotScaled) {
    RatioScene s({0, 0});
    s.rect->SetSize({50, 50});
    s.Frame();
    EXPECT_EQ(s.rect->Size(), Platform::Vec2(50, 50));
    EXPECT_FLOAT_EQ(s.ratio->AppliedScale(), -1.0f);
}
