// The window build for real: the cone demo renders under a display (Xvfb when there is none), writes a
// screenshot, and its pixels must show the floor, a wall, the cone where the cone is and not behind the
// wall that cuts it, and the interface's title. Where is what comes from the headless camera's
// projection of the demo's layout, so the test also holds the renderer to WorldToScreenPoint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/render_cones/ConesLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "render/DisplayRequired.h"
#include "render/Screenshot.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kWidth = 540, kHeight = 960;

struct Rgb {
    int r, g, b;
    /// How far yellow stands out over blue: the cone's tint.
    int Yellowness() const { return (r + g) / 2 - b; }
};

class RenderSmokeTest : public ::testing::Test {
protected:
    /// Runs the demo for `frames` and loads its screenshot; returns how the run ended (0 fine, 3 no display).
    int Render(int frames) {
        const std::filesystem::path shot =
            std::filesystem::path(::testing::TempDir()) / "render_cones_smoke.png";
        std::filesystem::remove(shot);
        return shot_.Take(std::string(RENDER_CONES_EXE) + " --frames " + std::to_string(frames) + " --size " +
                              std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --screenshot " +
                              shot.string() + " >/dev/null",
                          shot);
    }

    /// The pixel at screen coordinates (origin bottom-left, as the camera reports them).
    Rgb At(Vec2 screen) const {
        const int width = shot_.width(), height = shot_.height();
        const int x = static_cast<int>(screen.x), y = height - 1 - static_cast<int>(screen.y);
        EXPECT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << screen.x << "," << screen.y;
        const unsigned char* p = shot_.At(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
        return {p[0], p[1], p[2]};
    }

    rendertest::Screenshot shot_;
};

/// Screen points of the demo's layout through a camera posed as the demo poses its own.
struct Probes {
    Vec2 openFloor, wallTop, insideCone, behindWall;
};

Probes Project() {
    engine::Engine engine;
    engine::GraphicsSystem graphics;
    engine::Screen::SetSize({kWidth, kHeight});
    auto* go = engine::GameObject::Create("Camera");
    go->transform().SetPosition(cones::kPlayerStart + cones::kCameraOffset);
    go->transform().SetRotation(engine::Quat::Euler(cones::kCameraEuler));
    auto* camera = go->AddComponent<engine::Camera>();
    camera->fieldOfView = cones::kFieldOfView;
    auto screen = [&](Vec3 world) {
        const Vec3 s = camera->WorldToScreenPoint(world);
        return Vec2{s.x, s.y};
    };
    const cones::Box& wall = cones::kCuttingWall;
    return {screen(cones::kOpenFloor), screen(wall.centre + Vec3{0, wall.size.y / 2, 0}),
            screen(cones::kInsideCone), screen(cones::kBehindWall)};
}

TEST_F(RenderSmokeTest, TheDemoShowsFloorWallConeCutByTheWallAndTheTitle) {
    if (!rendertest::WindowsCanShow()) SKIP_WITHOUT_DISPLAY(rendertest::kNoDisplayToRenderUnder);
    const int code = Render(30);
    if (code == 3) SKIP_WITHOUT_DISPLAY("the demo found no display to open its window on");
    ASSERT_EQ(code, 0) << "render_cones failed; run it by hand to see why";
    ASSERT_EQ(shot_.width(), kWidth);
    ASSERT_EQ(shot_.height(), kHeight);

    const Probes probe = Project();
    const Rgb floor = At(probe.openFloor), wall = At(probe.wallTop);
    const Rgb inside = At(probe.insideCone), behind = At(probe.behindWall);
    EXPECT_GT(floor.r, floor.b + 20) << "the floor is warm beige";
    EXPECT_GT(floor.r, 120);
    EXPECT_GT(wall.b, wall.r + 10) << "a wall's top is slate blue";
    EXPECT_GT(inside.Yellowness(), floor.Yellowness() + 20) << "the cone tints the floor yellow";
    EXPECT_LT(std::abs(behind.Yellowness() - floor.Yellowness()), 12) << "the wall stops the cone";
    EXPECT_GT(behind.r, behind.b + 20) << "and behind it lies plain floor";

    // The title: light strokes on the dark top bar, neither missing nor a solid block.
    const float barTop = kHeight, barHeight = cones::kTopBarHeight * kWidth / 1080.0f;
    const Vec2 size = cones::kTitleSize * (kWidth / 1080.0f);
    int light = 0, all = 0;
    for (int y = static_cast<int>(barTop - barHeight / 2 - size.y / 2);
         y < barTop - barHeight / 2 + size.y / 2; ++y)
        for (int x = static_cast<int>(kWidth / 2 - size.x / 2); x < kWidth / 2 + size.x / 2; ++x, ++all) {
            const Rgb p = At({static_cast<float>(x), static_cast<float>(y)});
            light += p.r > 200 && p.g > 200 && p.b > 200;
        }
    EXPECT_GT(light, all / 25) << "the title's letters are drawn";
    EXPECT_LT(light, all / 2) << "as letters, not as a filled box";
}

}  // namespace
