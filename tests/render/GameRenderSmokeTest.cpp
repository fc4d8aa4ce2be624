// The game in its window, for real: it boots into a level under a display (Xvfb when there is none),
// the player taps to play and holds a finger on the stick, and the frame's pixels must show the floor, a
// wall, an enemy's cone where the cone is and not past the wall that cuts it, a text of the interface,
// and the floating stick under the finger. Each probe is where the live camera projects the live object,
// and is shown to be that object by drawing the same frame again with it changed (a colour swapped, a
// part hidden): what the change moves is what the object drew.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/components/BoxCollider.h"
#include "engine/physics/components/CharacterController.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Vibration.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/core/UserData.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/EnemyVision.h"
#include "game/gameplay/GameplaySystems.h"
#include "game/gameplay/OnGameManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/SceneBuilders.h"
#include "game/ui/game/GamePanel.h"
#include "render/OpenWindow.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60;
// A level whose guards soon show their cones in view of the start, on open floor and cut by a block, and
// the seed that lights it by day (so the colours below are the day's).
constexpr int kStage = 1, kLevel = 3;
constexpr uint64_t kSeed = 2;

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Distance(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
    int Yellowness() const { return (r + g) / 2 - b; }
};

/// A block of the placed level (a wall or a crate): its box, metres.
struct Block {
    Vec3 min, max;
    bool Near(Vec3 p, float margin) const {
        return p.x > min.x - margin && p.x < max.x + margin && p.z > min.z - margin && p.z < max.z + margin;
    }
    /// The segment from `a` to `b` passes through the box (slab test).
    bool Cuts(Vec3 a, Vec3 b) const {
        float t0 = 0, t1 = 1;
        for (int axis = 0; axis < 3; ++axis) {
            const float from = axis == 0 ? a.x : axis == 1 ? a.y : a.z;
            const float to = axis == 0 ? b.x : axis == 1 ? b.y : b.z;
            const float lo = axis == 0 ? min.x : axis == 1 ? min.y : min.z;
            const float hi = axis == 0 ? max.x : axis == 1 ? max.y : max.z;
            const float d = to - from;
            if (std::abs(d) < 1e-6f) {
                if (from < lo || from > hi) return false;
                continue;
            }
            float enter = (lo - from) / d, leave = (hi - from) / d;
            if (enter > leave) std::swap(enter, leave);
            t0 = std::max(t0, enter);
            t1 = std::min(t1, leave);
            if (t0 > t1) return false;
        }
        return true;
    }
};

/// Where to look for a cone: a point inside one on open floor, and a point on open floor past the
/// block that cuts one of its rays (where the uncut ray would still reach).
struct ConeProbe {
    engine::MeshRenderer* cone;
    Vec3 world;
    bool inside;
};

class GameRenderSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("game-render-smoke-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The systems go before the engine they joined, as in the game executable.
        renderer_.reset();
        window_.reset();
        audio_.reset();
        gameplay_.reset();
        graphics_.reset();
        pointers_.reset();
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }

    /// Boots the game into the level and taps to play; false (with a skip or failure recorded) when
    /// there is no window to draw in.
    bool BootIntoLevel() {
        game::UserData saved;
        saved.onGameData.CurrentStage = kStage;
        saved.onGameData.CurrentLevelOnStage = kLevel;
        EXPECT_TRUE(saved.Save(dir_));
        engine_ = std::make_unique<engine::Engine>();
        engine::Application::Configure({.dataPath = dir_});
        pointers_ = std::make_unique<engine::EventSystem>();
        graphics_ = std::make_unique<engine::GraphicsSystem>();
        gameplay_ = std::make_unique<game::GameplaySystems>();
        audio_ = std::make_unique<engine::AudioSystem>();
        if (!rendertest::OpenWindowAndRenderer(window_, renderer_)) return false;
        auto content = game::GameContent::Load("data");
        if (!content) {
            ADD_FAILURE() << content.Error();
            return false;
        }
        content_ = std::move(*content);
        game::RegisterGameScenes(*content_, {}, kSeed);
        engine::SceneManager::LoadScene("Init");

        const auto inState = [](game::GAME_STATE state) {
            return [state] {
                const game::OnGameManager* session = engine::FindObjectOfType<game::OnGameManager>();
                return session && session->game_State == state;
            };
        };
        // Until the level waits to be started and the loading fade has gone.
        if (!StepUntil(inState(game::GAME_STATE::GAME_PREPARE), 10)) {
            ADD_FAILURE() << "the level never got ready";
            return false;
        }
        Steps(90);
        const game::GamePanel* panel = engine::FindObjectOfType<game::GamePanel>();
        EXPECT_TRUE(panel && panel->btnHowToPlay && pointers_->Click(panel->btnHowToPlay->gameObject()));
        if (!StepUntil(inState(game::GAME_STATE::GAME_PLAY), 3)) {
            ADD_FAILURE() << "tapping did not start the level";
            return false;
        }
        Steps(2);
        return true;
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            window_->PollEvents();
            engine_->Step(kFrame);
        }
    }
    template <class Condition>
    bool StepUntil(Condition done, double seconds) {
        for (int i = 0; i < seconds / kFrame; ++i) {
            if (done()) return true;
            Steps(1);
        }
        return done();
    }

    /// Draws the frame as it stands (nothing moves between two calls) and reads it back.
    void Draw() {
        renderer_->Run(engine::SystemPhase::Render);
        pixels_ = renderer_->ReadPixels(width_, height_);
    }
    /// A pixel of a drawing at screen coordinates (origin bottom-left, as the camera reports them).
    Rgb At(const std::vector<unsigned char>& image, Vec2 screen) const {
        const int x = std::clamp(static_cast<int>(screen.x), 0, width_ - 1);
        const int y = std::clamp(height_ - 1 - static_cast<int>(screen.y), 0, height_ - 1);
        const unsigned char* p = image.data() + (static_cast<size_t>(y) * width_ + x) * 4;
        return {p[0], p[1], p[2]};
    }
    Rgb At(Vec2 screen) const { return At(pixels_, screen); }

    /// Where the camera puts a world point; nullopt off screen or under the interface's top bar and
    /// bottom edge.
    std::optional<Vec2> Project(Vec3 world) const {
        const Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
        const Vec2 screen = engine::Screen::size();
        if (s.z <= 0 || s.x < 10 || s.x > screen.x - 10 || s.y < 0.05f * screen.y || s.y > 0.85f * screen.y)
            return std::nullopt;
        return Vec2{s.x, s.y};
    }

    std::vector<Block> Blocks() const {
        std::vector<Block> blocks;
        // By their colliders: a crate shows as props of its own, under its box.
        for (engine::BoxCollider* r : engine::FindObjectsOfType<engine::BoxCollider>()) {
            const std::string& name = r->gameObject().GetName();
            if (!name.starts_with("Wall ") && !name.starts_with("Crate ")) continue;
            const Vec3 c = r->transform().GetPosition(), half = r->transform().GetLocalScale() * 0.5f;
            blocks.push_back({c - half, c + half});
        }
        return blocks;
    }
    /// Floor the camera sees bare: off every block, with no block between it and the camera, and clear of
    /// the characters (their bodies and shadows).
    bool OpenFloor(Vec3 p, const std::vector<Block>& blocks) const {
        const Vec3 eye = engine::Camera::main()->transform().GetPosition();
        for (const Block& b : blocks)
            if (b.Near(p, 0.25f) || b.Cuts(p + Vec3{0, 0.02f, 0}, eye)) return false;
        for (const auto* body : engine::FindObjectsOfType<engine::CharacterController>())
            if (Flat(body->transform().GetPosition() - p) < 1.3f) return false;
        for (const auto* e : engine::FindObjectsOfType<game::Enemy>())
            if (Flat(e->transform().GetPosition() - p) < 1.3f) return false;
        return true;
    }
    static float Flat(Vec3 v) { return std::hypot(v.x, v.z); }

    /// How far a cone's drawn outline (its mesh's vertices after the apex, in fan order) reaches along a
    /// local direction: where the ray crosses the outline's edges, nearest first.
    static float Reach(const std::vector<Vec3>& vertices, Vec3 along) {
        float reach = std::numeric_limits<float>::infinity();
        for (size_t i = 1; i + 1 < vertices.size(); ++i) {
            const Vec3 a = vertices[i], b = vertices[i + 1];
            const float ex = b.x - a.x, ez = b.z - a.z;
            const float across = along.x * ez - along.z * ex;
            if (std::abs(across) < 1e-9f) continue;  // an edge along the ray, where the outline steps back
            const float t = (a.x * ez - a.z * ex) / across, u = (a.x * along.z - a.z * along.x) / across;
            if (u >= -1e-5f && u <= 1 + 1e-5f && t > 0) reach = std::min(reach, t);
        }
        return reach;
    }
    /// The cones' probes of this frame, from their meshes as the cones last wrote them.
    std::vector<ConeProbe> ConeProbes(const std::vector<Block>& blocks) const {
        std::vector<ConeProbe> probes;
        for (game::EnemyVision* vision : engine::FindObjectsOfType<game::EnemyVision>()) {
            auto* cone = vision->GetComponent<engine::MeshRenderer>();
            if (!cone || !vision->mesh || !cone->IsActiveAndEnabled()) continue;
            const engine::Transform& t = vision->transform();
            const auto& vertices = vision->mesh->vertices();
            const auto& directions = vision->Directions();
            const Vec3 origin{t.GetPosition().x, 0, t.GetPosition().z};
            // Rays inside the fan: an edge ray's points lie on the fan's very border.
            const size_t margin = directions.size() / 8 + 1;
            for (size_t k = margin; k + margin < directions.size(); k += 3) {
                const float reach = Reach(vertices, directions[k]);
                const Vec3 along = t.GetRotation().Rotate(directions[k]);
                const bool cut = reach < vision->vision_range - 0.05f;
                for (float d = cut ? reach + 0.4f : 0.45f * reach;
                     d < (cut ? vision->vision_range - 0.2f : 0.7f * reach); d += 0.3f) {
                    const Vec3 p = origin + along * d;
                    if (!Project(p) || !OpenFloor(p, blocks)) continue;
                    probes.push_back({cone, p, !cut});
                    break;
                }
            }
        }
        return probes;
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::EventSystem> pointers_;
    std::unique_ptr<engine::GraphicsSystem> graphics_;
    std::unique_ptr<game::GameplaySystems> gameplay_;
    std::unique_ptr<engine::AudioSystem> audio_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::optional<game::GameContent> content_;
    std::vector<unsigned char> pixels_;
    int width_ = 0, height_ = 0;
};

TEST_F(GameRenderSmokeTest, ALevelShowsFloorWallConeCutByAWallTextAndTheHeldStick) {
    if (rendertest::RanUnderXvfb()) return;
    if (!BootIntoLevel()) return;
    const Vec2 screen = engine::Screen::size();
    // A finger goes down on the stick's area below the player, and stays.
    const Vec2 finger{screen.x / 2, screen.y * 0.18f};
    engine::Vibration::Cancel();  // a hit's shake would move every pixel between two drawings
    pointers_->QueuePointerDown(finger);
    // The guards patrol and look around: wait for a moment when a cone lies on open floor in view and
    // another (or the same) is cut by a block with open floor in view beyond the cut.
    const std::vector<Block> blocks = Blocks();
    ASSERT_FALSE(blocks.empty());
    std::vector<ConeProbe> probes;
    const auto both = [&] {
        probes = ConeProbes(blocks);
        bool inside = false, past = false;
        for (const ConeProbe& p : probes)
            (p.inside ? inside : past) = true;
        return inside && past;
    };
    Steps(3);
    ASSERT_TRUE(StepUntil(both, 30)) << "no cone in view both on open floor and cut short of it";
    engine::Vibration::Cancel();
    Draw();
    const std::vector<unsigned char> frame = pixels_;
    const auto redraw = [&](auto change, auto undo) {
        change();
        Draw();
        std::vector<unsigned char> changed = pixels_;
        undo();
        pixels_ = frame;
        return changed;
    };

    // The floor: green where and only where the floor is made plain green (its pattern left off).
    engine::MeshRenderer* floor = nullptr;
    for (engine::MeshRenderer* r : engine::FindObjectsOfType<engine::MeshRenderer>())
        if (r->gameObject().GetName().starts_with("Floor")) floor = r;
    ASSERT_TRUE(floor);
    const engine::Material look = *floor->material;
    const auto greenFloor = redraw(
        [&] {
            floor->material->color = {0, 1, 0, 1};
            floor->material->pattern = {};
        },
        [&] { *floor->material = look; });
    const auto isFloor = [&](Vec2 p) {
        const Rgb now = At(p), green = At(greenFloor, p);
        return green.g - green.r > 60 && green.Distance(now) > 60;
    };
    const Vec3 player = engine::FindObjectOfType<game::PlayerController>()->transform().GetPosition();
    std::optional<Vec2> floorProbe;
    for (float dz = -2; dz > -9 && !floorProbe; dz -= 0.5f)
        for (float dx : {0.0f, 1.5f, -1.5f, 3.0f, -3.0f}) {
            const Vec3 p = player + Vec3{dx, 0, dz};
            if (!OpenFloor(p, blocks)) continue;
            if (auto s = Project(p); s && std::all_of(probes.begin(), probes.end(), [&](const ConeProbe& c) {
                                         return Flat(c.world - p) > 2;
                                     })) {
                floorProbe = s;
                break;
            }
        }
    ASSERT_TRUE(floorProbe) << "no open floor ahead of the player in view";
    EXPECT_TRUE(isFloor(*floorProbe)) << "the floor is drawn where the camera puts it";
    const Rgb floorPixel = At(*floorProbe);
    EXPECT_GT(floorPixel.r, floorPixel.b + 15) << "a sand-coloured floor by day";

    // A wall: the top of a wall in view, red when the walls' colour (which their merged meshes share) is
    // made red, and unlike the floor.
    std::shared_ptr<engine::Material> walls;
    for (engine::MeshRenderer* r : engine::FindObjectsOfType<engine::MeshRenderer>())
        if (r->gameObject().GetName().starts_with("Wall ")) walls = r->material;
    ASSERT_TRUE(walls);
    bool sawWall = false;
    for (engine::BoxCollider* box : engine::FindObjectsOfType<engine::BoxCollider>()) {
        if (sawWall || !box->gameObject().GetName().starts_with("Wall ")) continue;
        const Vec3 centre = box->transform().GetPosition();
        const auto top = Project(centre + Vec3{0, box->transform().GetLocalScale().y / 2, 0});
        if (!top) continue;
        sawWall = true;
        const engine::Color wallColour = walls->color;
        const auto red = redraw([&] { walls->color = {1, 0, 0, 1}; }, [&] { walls->color = wallColour; });
        const Rgb wall = At(*top), reddened = At(red, *top);
        EXPECT_GT(reddened.r - reddened.g, 80) << "the wall's top is drawn where the camera puts it";
        EXPECT_GT(wall.Distance(floorPixel), 40) << "walls stand out from the floor";
    }
    EXPECT_TRUE(sawWall) << "no wall top in view";

    // A cone: inside it the floor is tinted, and hiding the cone takes the tint away; past the block that
    // cuts one of its rays, on floor the camera sees, the cone leaves no trace.
    int inside = 0, past = 0;
    for (const ConeProbe& probe : probes) {
        const Vec2 at = *Project(probe.world);
        if (!isFloor(at)) continue;  // a shot or an effect may cross it
        const auto hidden =
            redraw([&] { probe.cone->SetEnabled(false); }, [&] { probe.cone->SetEnabled(true); });
        const Rgb with = At(at), without = At(hidden, at);
        if (probe.inside) {
            EXPECT_GT(with.Distance(without), 25) << "the cone is drawn inside its fan";
            EXPECT_GT(with.Yellowness(), without.Yellowness() + 8) << "in the cone's colour";
            ++inside;
        } else {
            EXPECT_LE(with.Distance(without), 6) << "the block stops the cone";
            ++past;
        }
    }
    EXPECT_GT(inside, 0) << "no cone's inside seen on bare floor";
    EXPECT_GT(past, 0) << "no bare floor seen past a block that cuts a cone";

    // A text of the canvas: emptying it changes letters' worth of its box, not all of it, not nothing.
    bool sawText = false;
    for (const engine::DrawItem& item : engine::Canvas::CollectAllDrawLists()) {
        if (sawText || item.kind != engine::DrawItem::Kind::Text || item.text.empty()) continue;
        auto* text = const_cast<engine::GameObject*>(item.object)->GetComponent<engine::Text>();
        const Vec2 lo = item.canvas->CanvasToScreen({item.bounds.x, item.bounds.y});
        const Vec2 hi = item.canvas->CanvasToScreen(
            {item.bounds.x + item.bounds.width, item.bounds.y + item.bounds.height});
        if (!text || lo.x < 0 || lo.y < 0 || hi.x > screen.x || hi.y > screen.y) continue;
        sawText = true;
        const std::string shown = text->text;
        const auto blank = redraw([&] { text->text.clear(); }, [&] { text->text = shown; });
        int changed = 0, all = 0;
        for (float y = lo.y + 1; y < hi.y - 1; y += 1)
            for (float x = lo.x + 1; x < hi.x - 1; x += 1, ++all)
                changed += At({x, y}).Distance(At(blank, {x, y})) > 60;
        EXPECT_GT(changed, std::max(25, all / 200)) << "\"" << shown << "\" is drawn";
        EXPECT_LT(changed, all * 7 / 10) << "\"" << shown << "\" is drawn as letters, not a box";
    }
    EXPECT_TRUE(sawText) << "no text on screen";

    // The stick: its knob shows under the finger while the finger holds it, lighter than the same frame
    // without it by a good part of what is left to white (a light wall top leaves little).
    const engine::VirtualJoystick* stick = engine::FindObjectOfType<engine::VirtualJoystick>();
    ASSERT_TRUE(stick && stick->IsPressed() && stick->handle) << "the finger holds the stick";
    auto* knob = stick->handle->gameObject().GetComponent<engine::Image>();
    ASSERT_TRUE(knob);
    const engine::Color knobColour = knob->color;
    const auto noKnob = redraw([&] { knob->color.a = 0; }, [&] { knob->color = knobColour; });
    const Rgb held = At(finger), bare = At(noKnob, finger);
    const int sumHeld = held.r + held.g + held.b, sumBare = bare.r + bare.g + bare.b;
    EXPECT_GT(sumHeld, sumBare + std::max(8, (765 - sumBare) / 3)) << "a light knob under the finger";
    pointers_->QueuePointerUp(finger);
    Steps(1);
}

}  // namespace
