// The interface's icons, drawn as likenesses of the 3D figures in their colours: each character's bust
// with its accessory, each boss in the figure of its build, the guns and swords of every level, the support
// items, the skills, each stage's disguise in its prop colours (the barrel for the transform elsewhere)
// and the marks the screens use (IconMarks). A character's or boss's colour comes from its catalogue
// entry, so a new colour in the data shows in its icon; a catalogue with more characters or bosses than
// there are looks repeats them, as the 3D does.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/VectorIcon.h"
#include "game/content/Catalogue.h"
#include "game/content/GunsData.h"
#include "game/content/StageThemes.h"

namespace game {

/// The marks' sprite names.
namespace IconMarks {
inline constexpr std::string_view kGift = "Sprites/Icons/Gift";
inline constexpr std::string_view kSpecialGift = "Sprites/Icons/SpecialGift";
inline constexpr std::string_view kVideo = "Sprites/Icons/Video";
inline constexpr std::string_view kEnemy = "Sprites/Icons/Enemy";
inline constexpr std::string_view kBoss = "Sprites/Icons/Boss";
inline constexpr std::string_view kLock = "Sprites/Icons/Lock";
inline constexpr std::string_view kSettings = "Sprites/Icons/Settings";
inline constexpr std::string_view kStar = "Sprites/Icons/Star";
inline constexpr std::string_view kCalendar = "Sprites/Icons/Calendar";
inline constexpr std::string_view kCheck = "Sprites/Icons/Check";
inline constexpr std::string_view kCoin = "Sprites/Icons/Coin";
}  // namespace IconMarks

class IconLooks {
public:
    /// Every icon: the previews of `catalogue` and `guns` under their names, the marks, and the disguise of
    /// each of `themes` under DisguiseIcon's name. Boss i is drawn in the build of `bossKinds[i]`, the name
    /// of the kind it fights as (the brute's when it has none).
    static engine::IconSet Build(const Catalogue& catalogue, const GunsData& guns,
                                 const std::vector<std::string>& bossKinds, const StageThemes& themes);
    /// The sprite name of the icon of `theme`'s disguise: its kind, and the stage's prop colours it is
    /// drawn in ("Sprites/Icons/Disguise/crate/9C6B3F/D9463B"; the barrel's has no colours).
    static std::string DisguiseIcon(const StageTheme& theme);
};

}  // namespace game
