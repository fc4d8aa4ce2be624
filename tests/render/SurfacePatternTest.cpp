// Surface patterns drawn for real (Xvfb when there is no display). Seen from straight above, every floor
// layout shows its pieces, its joints where it has them and its two colours where it alternates, and it
// shows them the same far from the origin and on its negative side, where a hash of the piece or a floor
// of a negative coordinate goes wrong first. Seen from the front, courses lie at the heights they are
// given, with their bands under and over them, and leave a wall's top plain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "render/OpenWindow.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::SurfacePattern;
using engine::Vec3;
using Layout = SurfacePattern::Layout;

constexpr Color kColour{0.9f, 0.3f, 0.1f, 1}, kAlt{0.1f, 0.3f, 0.9f, 1}, kJoint{0.1f, 0.9f, 0.2f, 1};

float Distance(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

/// How the pixels of one drawing fall: on a joint, on a piece (`tones`: 0 colour .. 1 alt), or neither
/// (an edge blended over a pixel, or nothing drawn at all).
struct Census {
    long pixels = 0, joint = 0;
    std::vector<float> tones;

    float Share(long n) const { return static_cast<float>(n) / static_cast<float>(pixels); }
    float ShareOfTones(bool (*within)(float)) const {
        return Share(std::count_if(tones.begin(), tones.end(), within));
    }
};

Census Count(const std::vector<unsigned char>& rgba) {
    Census census;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const float r = rgba[i] / 255.0f, g = rgba[i + 1] / 255.0f, b = rgba[i + 2] / 255.0f;
        ++census.pixels;
        if (Distance({r, g, b, 1}, kJoint) < 0.15f)
            ++census.joint;
        else if (std::abs(g - kColour.g) < 0.04f && std::abs(r + b - (kColour.r + kColour.b)) < 0.06f)
            census.tones.push_back(std::clamp((kColour.r - r) / (kColour.r - kAlt.r), 0.0f, 1.0f));
    }
    return census;
}

class SurfacePatternTest : public ::testing::Test {
protected:
    bool Open() {
        if (!world_.Open()) return false;
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->transform().SetRotation(engine::Quat::Euler({90, 0, 0}));
        camera_ = eye->AddComponent<engine::Camera>();
        camera_->backgroundColor = Color::Black();
        material_ = std::make_shared<engine::Material>();
        material_->lit = false;  // the pattern's own colours, whatever the light
        floor_ = GameObject::Create("Floor");
        floor_->transform().SetLocalScale({80, 0.1f, 80});
        floor_->AddComponent<engine::MeshFilter>()->mesh =
            engine::Mesh::Primitive(engine::PrimitiveType::Box);
        floor_->AddComponent<engine::MeshRenderer>()->material = material_;
        return true;
    }

    /// The floor's top at y = 0 around (x, z), seen from 12 m above it.
    std::vector<unsigned char> DrawAround(float x, float z) {
        floor_->transform().SetPosition({x, -0.05f, z});
        camera_->transform().SetPosition({x, 12, z});
        return Draw();
    }
    std::vector<unsigned char> Draw() {
        world_.window->PollEvents();
        world_.engine->Step(1.0f / 60);
        world_.renderer->Run(engine::SystemPhase::Render);
        return world_.renderer->ReadPixels(width_, height_);
    }
    /// The colour of the pixel a world point is drawn at, 0..1.
    Color At(const std::vector<unsigned char>& rgba, Vec3 world) const {
        const Vec3 s = camera_->WorldToScreenPoint(world);
        const int x = std::clamp(static_cast<int>(s.x), 0, width_ - 1);
        const int y = std::clamp(height_ - 1 - static_cast<int>(s.y), 0, height_ - 1);
        const unsigned char* p = rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + x) * 4;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }

    rendertest::DrawnWorld world_;
    engine::Camera* camera_ = nullptr;
    GameObject* floor_ = nullptr;
    std::shared_ptr<engine::Material> material_;
    int width_ = 0, height_ = 0;
};

TEST_F(SurfacePatternTest, EveryLayoutShowsItsPiecesJointsAndColoursWhereverItLies) {
    if (rendertest::RanUnderXvfb()) return;
    if (!Open()) return;
    struct Case {
        const char* name;
        Layout layout;
        float joint;
        bool alternates;
    };
    const Case cases[] = {
        {"tiles", Layout::Tiles, 0.03f, false},   {"checker", Layout::Checker, 0.03f, true},
        {"planks", Layout::Planks, 0.03f, false}, {"flagstones", Layout::Flagstones, 0.03f, false},
        {"stripes", Layout::Stripes, 0, true},    {"basket weave", Layout::BasketWeave, 0.03f, false}};
    const float places[][2] = {{0.4f, 0.3f}, {-37.3f, -52.9f}, {611.7f, 402.1f}};
    for (const Case& c : cases) {
        material_->pattern = {c.layout, 1, c.joint, 1, kColour, kAlt, kJoint};
        for (const auto& [x, z] : places) {
            const Census seen = Count(DrawAround(x, z));
            const std::string where =
                std::string(c.name) + " around " + std::to_string(x) + ", " + std::to_string(z);
            // Pieces cover the floor; joints, where the layout has them, show as lines between them.
            EXPECT_GT(seen.Share(static_cast<long>(seen.tones.size())), 0.6f) << where;
            if (c.joint > 0) {
                EXPECT_GT(seen.Share(seen.joint), 0.01f) << where;
                EXPECT_LT(seen.Share(seen.joint), 0.3f) << where;
            } else {
                EXPECT_EQ(seen.joint, 0) << where;
            }
            if (c.alternates) {
                EXPECT_GT(seen.ShareOfTones([](float t) { return t < 0.05f; }), 0.2f) << where;
                EXPECT_GT(seen.ShareOfTones([](float t) { return t > 0.95f; }), 0.2f) << where;
            } else {
                // Pieces of many tones, not one colour over all.
                std::vector<float> tones = seen.tones;
                std::sort(tones.begin(), tones.end());
                ASSERT_FALSE(tones.empty()) << where;
                EXPECT_GT(tones[tones.size() * 9 / 10] - tones[tones.size() / 10], 0.3f) << where;
            }
        }
    }
}

TEST_F(SurfacePatternTest, CoursesLieAtTheirHeightsBetweenTheirBandsAndLeaveTheTopPlain) {
    if (rendertest::RanUnderXvfb()) return;
    if (!Open()) return;
    constexpr Color kUnder{0.9f, 0.9f, 0.1f, 1}, kOver{0.6f, 0.1f, 0.6f, 1};
    // A wall 3 m tall on y = 0, its face towards the camera at z = -0.25: four courses of 0.5 m from
    // 0.4 m to 2.4 m, each under a line 0.1 m thick.
    floor_->transform().SetPosition({0, 1.5f, 0});
    floor_->transform().SetLocalScale({6, 3, 0.5f});
    material_->pattern = {Layout::Courses, 0.5f, 0.05f, 1, kColour, kAlt, kJoint};
    material_->pattern.from = 0.4f, material_->pattern.to = 2.4f;
    material_->pattern.under = kUnder, material_->pattern.over = kOver;
    camera_->transform().SetPosition({0.3f, 1.5f, -7});
    camera_->transform().SetRotation(engine::Quat::Identity());
    const std::vector<unsigned char> front = Draw();
    struct Height {
        float y;
        Color expected;
        const char* what;
    };
    const Height heights[] = {{0.2f, kUnder, "the band under the courses"},
                              {0.6f, kColour, "the first course"},
                              {0.85f, kJoint, "the first course's line"},
                              {1.1f, kAlt, "the second course"},
                              {2.1f, kAlt, "the last course"},
                              {2.35f, kJoint, "the last course's line"},
                              {2.7f, kOver, "the band over the courses"}};
    for (const Height& h : heights)
        EXPECT_LT(Distance(At(front, {0, h.y, -0.25f}), h.expected), 0.12f)
            << h.what << " at " << h.y << " m";

    camera_->transform().SetPosition({0, 6, -4});
    camera_->transform().SetRotation(engine::Quat::Euler({45, 0, 0}));
    EXPECT_LT(Distance(At(Draw(), {0, 3, 0}), Color::White()), 0.05f)
        << "the top keeps the material's colour";
}

}  // namespace
