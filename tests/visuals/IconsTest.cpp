// The interface's icons: every preview the shipped data names, and every mark the screens use, is an icon
// of its own (not the canvas's keyword shape), and no two share an outline; the rasterizer paints shapes
// in order, cuts holes, and rings the whole in a dark outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/VectorIcon.h"
#include "game/content/Catalogue.h"
#include "game/content/EnemyKinds.h"
#include "game/content/GunsData.h"
#include "game/content/StageList.h"
#include "game/content/StageThemes.h"
#include "game/visuals/IconLooks.h"

namespace {

using engine::IconShape;

constexpr int kSize = 64;

std::vector<bool> Silhouette(const engine::IconDrawing& drawing) {
    const std::vector<uint8_t> pixels = engine::RasterizeIcon(drawing, kSize);
    std::vector<bool> inside;
    for (size_t i = 3; i < pixels.size(); i += 4)
        inside.push_back(pixels[i] >= 128);
    return inside;
}

const uint8_t* Pixel(const std::vector<uint8_t>& pixels, int x, int y) {
    return &pixels[static_cast<size_t>(y * kSize + x) * 4];
}

TEST(Icons, EveryPreviewAndMarkIsAnIconWithAnOutlineOfItsOwn) {
    auto catalogue = game::Catalogue::Load("data/catalogue.json");
    auto guns = game::GunsData::Load("data/guns.json");
    auto stages = game::StageList::Load("data/stages.json");
    auto kinds = game::EnemyKinds::Load("data/enemies.json");
    auto themes = game::StageThemes::Load("data/themes.json");
    ASSERT_TRUE(catalogue && guns && stages && kinds && themes)
        << catalogue.Error() << guns.Error() << stages.Error() << kinds.Error() << themes.Error();
    // The shipped stages field every build of boss, so their icons are told apart too.
    const std::vector<std::string> bossKinds = stages->BossKinds(*kinds);
    for (const char* build : {"Brute", "Stalker", "Phantom"})
        EXPECT_NE(std::find(bossKinds.begin(), bossKinds.end(), build), bossKinds.end()) << build;
    std::vector<std::string> names;
    for (const auto& c : catalogue->characters)
        names.push_back(c.preview);
    for (const auto& b : catalogue->bosses)
        names.push_back(b.preview);
    for (const auto& i : catalogue->supportItems)
        names.push_back(i.preview);
    for (const auto& s : catalogue->specialSkills)
        names.push_back(s.preview);
    for (const auto& g : guns->guns)
        names.push_back(g.preview);
    for (const auto& s : guns->swords)
        names.push_back(s.preview);
    for (std::string_view mark :
         {game::IconMarks::kGift, game::IconMarks::kSpecialGift, game::IconMarks::kVideo,
          game::IconMarks::kEnemy, game::IconMarks::kBoss, game::IconMarks::kLock, game::IconMarks::kSettings,
          game::IconMarks::kStar, game::IconMarks::kCalendar, game::IconMarks::kCheck,
          game::IconMarks::kCoin})
        names.emplace_back(mark);

    // Each kind of disguise once, in the colours of the first stage that wears it, and every kind even where
    // no shipped stage wears it yet: a level designer may pick any. The barrel is the transform skill's own
    // picture, already in the list.
    game::StageThemes wornOnce;
    for (const auto& [unused, kind] : game::kDisguiseNames) {
        if (kind == game::DisguiseKind::Barrel) continue;
        game::StageTheme look = themes->themes.begin()->second;
        for (const auto& [name, theme] : themes->themes)
            if (theme.disguise == kind) {
                look = theme;
                break;
            }
        look.disguise = kind;
        names.push_back(game::IconLooks::DisguiseIcon(look));
        wornOnce.themes.emplace(names.back(), look);
    }
    const engine::IconSet icons = game::IconLooks::Build(*catalogue, *guns, bossKinds, wornOnce);
    std::vector<std::vector<bool>> silhouettes;
    for (const std::string& name : names) {
        const int icon = icons.Find(name);
        ASSERT_GE(icon, 0) << name << " has no icon";
        silhouettes.push_back(Silhouette(icons.Drawing(icon)));
    }
    EXPECT_EQ(icons.Find("Sprites/Items/Unknown"), -1);
    // Told apart by shape alone: at least 2% of the pixels lie inside one outline and not the other.
    for (size_t a = 0; a < names.size(); ++a)
        for (size_t b = a + 1; b < names.size(); ++b) {
            int differing = 0;
            for (size_t p = 0; p < silhouettes[a].size(); ++p)
                differing += silhouettes[a][p] != silhouettes[b][p];
            EXPECT_GE(differing, kSize * kSize / 50)
                << names[a] << " and " << names[b] << " share an outline";
        }
}

TEST(Icons, ShapesPaintInOrderCutHolesAndWearAnOutline) {
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    const std::vector<uint8_t> pixels = engine::RasterizeIcon(
        {IconShape::Box({0, 0}, {0.8f, 0.8f}, red), IconShape::Disc({0.4f, 0.4f}, 0.2f, blue),
         IconShape::Disc({-0.4f, -0.4f}, 0.2f, blue).Cut()},
        kSize);
    const uint8_t* centre = Pixel(pixels, 32, 32);
    EXPECT_GT(centre[0], 200);  // the box
    EXPECT_EQ(centre[3], 255);
    const uint8_t* onTop = Pixel(pixels, 32 + 12, 32 - 12);  // the later disc covers the box
    EXPECT_GT(onTop[2], 200);
    EXPECT_LT(onTop[0], 60);
    const uint8_t* hole = Pixel(pixels, 32 - 12, 32 + 12);  // cut through to the outline's dark
    EXPECT_LT(hole[0], 60);
    const uint8_t* edge = Pixel(pixels, 32 + 23, 32);  // just outside the box: the outline
    EXPECT_LT(edge[0] + edge[1] + edge[2], 120);
    EXPECT_GT(edge[3], 200);
    EXPECT_EQ(Pixel(pixels, 1, 1)[3], 0);  // the corner stays clear
}

}  // namespace
