// What must stay readable whatever the level's light, drawn for real in the window (Xvfb when there is no
// display): a cone in its alarm shows one colour under every lighting setup, while a calm cone follows
// the light; and the player behind a wall shows as its silhouette where the wall hides it, not over the
// wall elsewhere. A cone's own colour is read back from two drawings, with and without it, through the
// blending it is drawn with (over = own * a + under * (1 - a)).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/scenes/StageBuilder.h"
#include "game/visuals/CharacterLooks.h"
#include "game/visuals/LevelLooks.h"
#include "game/visuals/LightingLooks.h"
#include "game/visuals/Shapes.h"
#include "render/OpenWindow.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

struct Rgb {
    float r = 0, g = 0, b = 0;
    float Distance(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

// The scene, metres: a floor, a wall across it, the player just behind the wall as the camera sees it,
// and a cone lying on open floor to the left.
constexpr Vec3 kCamera{10, 14, 18};
constexpr Vec3 kWallCentre{11.5f, 1.25f, 10.5f}, kWallSize{4, 2.5f, 1};
constexpr Vec3 kPlayer{11.5f, 0, 9.6f};
constexpr Vec3 kConeApex{7.5f, 0.05f, 9}, kInCone{7.5f, 0.05f, 6.5f};

class ReadabilityTest : public ::testing::Test {
protected:
    bool Open() {
        if (!world_.Open()) return false;
        game::LightingLooks::Register();
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->transform().SetPosition(kCamera);
        eye->transform().SetRotation(engine::Quat::Euler({58, 180, 0}));
        camera_ = eye->AddComponent<engine::Camera>();
        camera_->fieldOfView = 42;

        GameObject* level = GameObject::Create("Level");
        looks_.Floor(level, 20, 20);
        GameObject* wall = game::Shapes::Node("Wall", level, kWallCentre, {}, kWallSize);
        looks_.Block(wall, game::LevelBlockKind::Wall);

        GameObject* cone = GameObject::Create("Cone");
        cone->transform().SetPosition(kConeApex);
        looks_.Cone(cone);
        // A fan of 60 degrees, 4 m long, pointing up the map (-z) as the guards' cones lie on the floor.
        auto fan = std::make_shared<engine::Mesh>();
        std::vector<Vec3> points{{0, 0, 0}}, up;
        std::vector<uint32_t> triangles;
        for (int k = 0; k <= 12; ++k) {
            const float a = (-30 + 5.0f * k) * engine::kDeg2Rad;
            points.push_back(Vec3{std::sin(a), 0, -std::cos(a)} * 4);
            if (k > 0)
                triangles.insert(triangles.end(),
                                 {0, static_cast<uint32_t>(k + 1), static_cast<uint32_t>(k)});
        }
        up.assign(points.size(), Vec3::Up());
        fan->SetVertices(points);
        fan->SetNormals(up);
        fan->SetTriangles(std::move(triangles));
        cone->GetComponent<engine::MeshFilter>()->mesh = fan;
        cone_ = cone->GetComponent<engine::MeshRenderer>();

        GameObject* player = GameObject::Create("Player");
        player->transform().SetPosition(kPlayer);
        player->transform().SetRotation(engine::Quat::Euler({0, 180, 0}));
        game::CharacterLooks::Body(game::Shapes::Node("Rig", player));
        for (auto* part : player->GetComponentsInChildren<engine::MeshRenderer>())
            part->silhouette = game::StageBuilder::kPlayerSilhouette;
        player_ = player;
        return true;
    }

    /// Lights the scene with the setup at `path` (the last one goes), and lets it start.
    void Light(const std::string& path) {
        if (light_) GameObject::Destroy(light_);
        light_ = engine::Resources::Instantiate(path);
        ASSERT_TRUE(light_) << path;
        for (int i = 0; i < 2; ++i) {
            world_.window->PollEvents();
            world_.engine->Step(1.0f / 60);
        }
    }

    std::vector<unsigned char> Draw() {
        world_.renderer->Run(engine::SystemPhase::Render);
        return world_.renderer->ReadPixels(width_, height_);
    }
    /// The mean colour of the 5 x 5 pixels round a world point, 0..1.
    Rgb At(const std::vector<unsigned char>& image, Vec3 world) const {
        const Vec3 s = camera_->WorldToScreenPoint(world);
        Rgb sum;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = std::clamp(static_cast<int>(s.x) + dx, 0, width_ - 1);
                const int y = std::clamp(height_ - 1 - static_cast<int>(s.y) + dy, 0, height_ - 1);
                const unsigned char* p = image.data() + (static_cast<size_t>(y) * width_ + x) * 4;
                sum.r += p[0] / 255.0f / 25, sum.g += p[1] / 255.0f / 25, sum.b += p[2] / 255.0f / 25;
            }
        return sum;
    }
    /// The cone's own colour at kInCone, from drawings with and without it (its alpha `a`).
    Rgb ConeColour(float a) {
        const std::vector<unsigned char> with = Draw();
        cone_->SetEnabled(false);
        const std::vector<unsigned char> without = Draw();
        cone_->SetEnabled(true);
        const Rgb over = At(with, kInCone), under = At(without, kInCone);
        return {(over.r - (1 - a) * under.r) / a, (over.g - (1 - a) * under.g) / a,
                (over.b - (1 - a) * under.b) / a};
    }

    rendertest::DrawnWorld world_;
    game::LevelLooks looks_;
    engine::Camera* camera_ = nullptr;
    engine::MeshRenderer* cone_ = nullptr;
    GameObject* player_ = nullptr;
    GameObject* light_ = nullptr;
    int width_ = 0, height_ = 0;
};

TEST_F(ReadabilityTest, AnAlarmedConeShowsOneColourUnderEveryLightingWhileACalmOneFollowsTheLight) {
    if (rendertest::RanUnderXvfb()) return;
    if (!Open()) return;
    const std::vector<std::string> setups = game::LightingLooks::Paths();
    ASSERT_GE(setups.size(), 3u);
    const engine::Color alarm = game::LevelLooks::kAlarmColour;
    const float calmAlpha = looks_.coneMaterial()->color.a;
    std::vector<Rgb> alarmed, calm;
    for (const std::string& setup : setups) {
        Light(setup);
        cone_->material = looks_.alarmConeMaterial();
        alarmed.push_back(ConeColour(alarm.a));
        cone_->material = looks_.coneMaterial();
        calm.push_back(ConeColour(calmAlpha));
    }
    float calmSpread = 0;
    for (size_t i = 0; i < setups.size(); ++i) {
        const Rgb& a = alarmed[i];
        // Readback through 8-bit pixels divided by the alpha: a few hundredths either way.
        EXPECT_NEAR(a.r, alarm.r, 0.04f) << setups[i];
        EXPECT_NEAR(a.g, alarm.g, 0.04f) << setups[i];
        EXPECT_NEAR(a.b, alarm.b, 0.04f) << setups[i];
        calmSpread = std::max(calmSpread, calm[i].Distance(calm[0]));
    }
    EXPECT_GT(calmSpread, 0.15f) << "the calm cone is lit, so this measure would see a lit alarm";
}

TEST_F(ReadabilityTest, ThePlayerBehindAWallShowsAsItsSilhouetteAndOnlyThere) {
    if (rendertest::RanUnderXvfb()) return;
    if (!Open()) return;
    Light(game::LightingLooks::Paths().front());
    const Vec3 chest = kPlayer + Vec3{0, 1.0f, 0};
    // The set-up holds: the ray from the camera to the player's chest meets the wall's top.
    const float down = (kCamera.y - kWallSize.y) / (kCamera.y - chest.y);
    const Vec3 onTop = kCamera + (chest - kCamera) * down;
    ASSERT_LT(std::abs(onTop.z - kWallCentre.z), kWallSize.z / 2) << "the wall hides the chest";
    const Vec3 wallAside = kWallCentre + Vec3{-1.6f, kWallSize.y / 2, 0};

    const std::vector<unsigned char> shown = Draw();
    for (auto* part : player_->GetComponentsInChildren<engine::MeshRenderer>())
        part->silhouette = engine::Color::Clear();
    const std::vector<unsigned char> plain = Draw();

    const Rgb through = At(shown, chest), wall = At(plain, chest);
    const engine::Color s = game::StageBuilder::kPlayerSilhouette;
    const Rgb expected{s.r * s.a + wall.r * (1 - s.a), s.g * s.a + wall.g * (1 - s.a),
                       s.b * s.a + wall.b * (1 - s.a)};
    EXPECT_LT(through.Distance(expected), 0.08f) << "the silhouette's colour over the wall";
    EXPECT_GT(through.Distance(wall), 0.3f) << "the hidden player shows";
    EXPECT_LT(At(shown, wallAside).Distance(At(plain, wallAside)), 0.01f)
        << "the rest of the wall is untouched";
}

}  // namespace
