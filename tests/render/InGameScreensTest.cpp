// The in-game interface as the window draws it: the game is taken to a screen with a player's taps
// (--screen), writes its last frame, and each control must show in its colour where a player looks for
// it: the pause button and the money at the top, the heal and gun buttons at the right thumb; over a
// loss, the continue popup's title and its video button, the display behind it dimmed; on the home
// screen reached from a level, the figure, the shop's actions and the fight button, and after fight the
// level again; the settings' switches and the back key's quit question over the home screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "game/ui/framework/UiBuild.h"
#include "render/DisplayRequired.h"
#include "render/Screenshot.h"

namespace {

/// Canvas units of the portrait layout.
constexpr float kCanvasWidth = 1080, kCanvasHeight = 1920;

struct Rgb {
    int r, g, b;
};
using Colour = std::function<bool(Rgb)>;

/// Near a palette colour as drawn on an opaque control.
Colour Near(engine::Color c) {
    return [c](Rgb p) {
        const auto d = [](int v, float f) { return std::abs(v - static_cast<int>(f * 255)); };
        return d(p.r, c.r) + d(p.g, c.g) + d(p.b, c.b) < 70;
    };
}
bool White(Rgb p) {
    return p.r > 215 && p.g > 215 && p.b > 215;
}
bool Dark(Rgb p) {
    return p.r < 70 && p.g < 70 && p.b < 80;
}

/// A box in canvas units from the top-left, and the share of its pixels that must be of a colour.
struct Expect {
    const char* what;
    float x0, y0, x1, y1;
    Colour colour;
    float atLeast = 0, atMost = 1;
};

struct Screen {
    const char* name;
    std::vector<Expect> expects;
};

std::ostream& operator<<(std::ostream& out, const Screen& s) {
    return out << s.name;
}

const Screen kScreens[] = {
    {"hud",
     {
         {"the pause button's disc", 64, 54, 144, 134, Dark, 0.5f},
         {"the pause button's bars", 64, 54, 144, 134, White, 0.08f, 0.5f},
         {"the coin of the money count", 700, 60, 770, 130, Near(game::ui::kGold), 0.5f},
         {"the money count's digits", 800, 70, 980, 120, White, 0.08f, 0.6f},
         {"the heal button at the thumb", 850, 1250, 1010, 1410, Near(game::ui::kHeal), 0.35f},
         {"the gun button below it", 850, 1510, 1010, 1670, Near(game::ui::kGun), 0.35f},
     }},
    {"continue",
     {
         {"the title", 190, 570, 890, 650, Near(game::ui::kDanger), 0.15f},
         {"the revive button", 230, 1050, 850, 1210, Near(game::ui::kVideo), 0.75f},
         {"the no-thanks label", 330, 1256, 750, 1364, White, 0.03f},
         {"the heal button, dimmed behind the popup", 850, 1250, 1010, 1410, Near(game::ui::kHeal), 0, 0.02f},
     }},
    // Reached from the level with the hero button: the shop on the first character still to obtain.
    {"home",
     {
         {"the coin of the money count", 700, 60, 770, 130, Near(game::ui::kGold), 0.5f},
         {"the figure on the turntable, lit", 470, 700, 610, 1000, Dark, 0, 0.5f},
         {"the try button", 130, 1525, 490, 1595, Near(game::ui::kVideo), 0.6f},
         {"the price button", 620, 1525, 940, 1595, Near(game::ui::kGold), 0.35f},
         {"the fight button at the thumb", 320, 1690, 760, 1790, Near(game::ui::kGold), 0.4f},
     }},
    // And back into play with the fight button: the level waits for its tap, the hero button on it.
    {"home-fight",
     {
         {"the hero button", 60, 1640, 280, 1740, Near(game::ui::kGold), 0.5f},
         {"the turntable's fight button is gone", 320, 1690, 760, 1790, Near(game::ui::kGold), 0, 0.1f},
     }},
    // The settings from the home screen, sound switched off: each switch shows its state in its colour.
    {"settings",
     {
         {"music, on", 680, 800, 880, 860, Near(game::ui::kVideo), 0.6f},
         {"sound, off", 680, 970, 880, 1030, Near(engine::Color{0.5f, 0.52f, 0.58f, 1}), 0.6f},
         {"sound, not on", 680, 970, 880, 1030, Near(game::ui::kVideo), 0, 0.02f},
         {"vibration, on", 680, 1140, 880, 1200, Near(game::ui::kVideo), 0.6f},
         {"the close button", 360, 1310, 720, 1390, Near(game::ui::kGold), 0.5f},
     }},
    // The back key on the home screen: the quit question, no and yes side by side.
    {"exit",
     {
         {"the title", 300, 740, 780, 820, Near(game::ui::kGold), 0.1f},
         {"no", 250, 1080, 450, 1160, Near(game::ui::kGold), 0.5f},
         {"yes", 630, 1080, 830, 1160, Near(game::ui::kDanger), 0.5f},
         {"the fight button, dimmed behind it", 320, 1690, 760, 1790, Near(game::ui::kGold), 0, 0.05f},
     }},
};

class InGameScreensTest : public ::testing::TestWithParam<Screen> {
protected:
    void TearDown() override { std::filesystem::remove_all(dir_); }

    /// Takes a fresh game to `screen` in a window and loads its last frame; returns how the game ended
    /// (0 fine, 3 no display).
    int Render(const std::string& screen) {
        dir_ = std::filesystem::temp_directory_path() /
               ("ingame-screens-" + screen + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        const std::filesystem::path shot = dir_ / "shot.png";
        return shot_.Take(std::string(GAME_EXECUTABLE) + " --screen " + screen + " --screenshot " +
                              shot.string() + " --data-dir " + (dir_ / "data").string() + " >/dev/null 2>&1",
                          shot);
    }

    /// The share of the box's pixels of `colour`.
    float Share(const Expect& e) const {
        const float scale = static_cast<float>(shot_.width()) / kCanvasWidth;
        int hits = 0, all = 0;
        for (int y = static_cast<int>(e.y0 * scale); y < static_cast<int>(e.y1 * scale); ++y)
            for (int x = static_cast<int>(e.x0 * scale); x < static_cast<int>(e.x1 * scale); ++x, ++all) {
                const unsigned char* p = shot_.At(x, y);
                hits += e.colour({p[0], p[1], p[2]});
            }
        return all ? static_cast<float>(hits) / static_cast<float>(all) : 0;
    }

    std::filesystem::path dir_;
    rendertest::Screenshot shot_;
};

TEST_P(InGameScreensTest, EachControlShowsInItsColourWhereAPlayerLooksForIt) {
    if (!rendertest::WindowsCanShow()) SKIP_WITHOUT_DISPLAY(rendertest::kNoDisplayToRenderUnder);
    const int code = Render(GetParam().name);
    if (code == 3) SKIP_WITHOUT_DISPLAY("the game found no display to open its window on");
    ASSERT_EQ(code, 0) << "game --screen " << GetParam().name << " failed; run it by hand to see why";
    ASSERT_NEAR(static_cast<float>(shot_.height()) / static_cast<float>(shot_.width()),
                kCanvasHeight / kCanvasWidth, 0.01f)
        << "a portrait window of the canvas's shape";
    for (const Expect& e : GetParam().expects) {
        const float share = Share(e);
        EXPECT_GE(share, e.atLeast) << e.what;
        EXPECT_LE(share, e.atMost) << e.what;
    }
}

INSTANTIATE_TEST_SUITE_P(HudContinuePopupAndHome, InGameScreensTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');  // a test name's letters
                             return name;
                         });

}  // namespace
