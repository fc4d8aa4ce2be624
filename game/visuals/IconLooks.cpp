/*
 * Draws the game's icons as lists of flat shapes (discs, boxes, capsules, rings, polygons) and
 * files each drawing under the name its catalogue entry, theme or mark goes by. Build walks the
 * data, picks a drawing function by id, type, level or theme, and adds the result to one IconSet;
 * DisguiseIcon makes the names that disguises are filed under. A drawing is painted in list order,
 * later shapes over earlier ones, so the order of the entries is part of the picture. Coordinates
 * run right and up from the middle, mostly within -1 to 1. The drawing functions keep no state, so
 * equal input gives an equal icon.
 */
#include "game/visuals/IconLooks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "game/visuals/BossBuilds.h"

namespace game {
namespace {

using engine::Color;
using engine::IconDrawing;
using engine::Vec2;
using S = engine::IconShape;

// The figures' own colours (CharacterLooks, EnemyLooks, WeaponLooks), so an icon reads as its model.
constexpr Color kSkin{0.93f, 0.76f, 0.62f, 1};
constexpr Color kEyes{0.06f, 0.05f, 0.08f, 1};
constexpr Color kBossEyes{1.0f, 0.15f, 0.1f, 1};
constexpr Color kGold{1.0f, 0.78f, 0.22f, 1};
constexpr Color kSteel{0.9f, 0.92f, 0.96f, 1};
constexpr Color kWood{0.6f, 0.38f, 0.2f, 1};
constexpr Color kIron{0.25f, 0.25f, 0.28f, 1};
constexpr Color kGrip{0.3f, 0.18f, 0.1f, 1};
constexpr Color kWhite{0.97f, 0.97f, 0.98f, 1};
constexpr Color kRed{0.85f, 0.1f, 0.12f, 1};

// Scales the three colour channels and leaves alpha alone, so a shade of an opaque colour stays
// opaque. Nothing is clamped: `by` is expected within 0..1. Wood at 0.7 goes from (0.6, 0.38, 0.2)
// to (0.42, 0.266, 0.14).
Color Darker(Color c, float by) {
    return {c.r * by, c.g * by, c.b * by, c.a};
}

// What is appended is painted over what `to` already holds, so callers call this in back-to-front
// order.
void Append(IconDrawing& to, const IconDrawing& more) {
    to.insert(to.end(), more.begin(), more.end());
}

/// The same shapes mirrored left to right (a pair of horns from one).
IconDrawing Mirrored(const IconDrawing& shapes) {
    // Works on a copy, so the caller can still use the original side. Sizes and radii are the same
    // on both sides and need no change; a polygon's corners keep their order and therefore run the
    // other way round after the flip.
    IconDrawing out = shapes;
    for (S& s : out) {
        for (Vec2& p : s.points)
            p.x = -p.x;
        // A tilted box has to lean the other way too: one at 25 degrees on the right becomes -25
        // on the left. Without this both halves would lean the same way.
        s.angle = -s.angle;
    }
    return out;
}

// Takes the shapes of the right side and returns them followed by their mirror images. Give it
// shapes that lie off the middle line: one centred on x = 0 would simply be painted twice.
IconDrawing Pair(const IconDrawing& right) {
    IconDrawing both = right;
    Append(both, Mirrored(right));
    return both;
}

// --- Characters: the standing figure's bust in the character's colour, its face band and eyes, and the
// accessory that tells it apart, part behind the head and part in front.

struct Accessory {
    // `behind` is painted after the bust but before the head, so the head hides its middle;
    // `front` is painted over the head and face, but still under the eyes.
    IconDrawing behind, front;
};

// Picked by character id modulo 12, so the order is the assignment: moving an entry gives its look
// to another character. The size must match the number of entries, since a slot left over would
// hold an empty function and calling it throws.
const std::array<std::function<Accessory()>, 12> kAccessories{
    [] {  // a red scarf, its tails blown to one side
        // The scarf lies at y = -0.38, which is the lowest point of the head disc (0.08 - 0.46),
        // so it covers the join between head and shoulders.
        return Accessory{{},
                         {S::Capsule({-0.44f, -0.38f}, {0.44f, -0.38f}, 0.13f, kRed),
                          S::Box({0.5f, -0.62f}, {0.08f, 0.24f}, kRed, 0.05f, 25),
                          S::Box({0.72f, -0.5f}, {0.08f, 0.2f}, kRed, 0.05f, 50)}};
    },
    [] {  // a straw hat
        // The brim spans y 0.42 to 0.58 and so covers the top of the head at 0.54; the cone starts
        // from the brim's middle.
        const Color straw{0.88f, 0.74f, 0.43f, 1};
        return Accessory{{},
                         {S::Polygon({{-0.44f, 0.5f}, {0.44f, 0.5f}, {0, 0.95f}}, straw),
                          S::Box({0, 0.5f}, {0.98f, 0.08f}, straw, 0.08f),
                          S::Box({0, 0.6f}, {0.36f, 0.05f}, {0.55f, 0.12f, 0.15f, 1})}};
    },
    [] {  // a pointed hood and a yellow mask across the eyes
        // The hood's disc (radius 0.6) stands out round the head's (0.46) as a rim, about 0.2 at
        // the top and 0.08 at the bottom. The mask is a little wider than the skin band but leaves
        // 0.03 of it showing above and below.
        const Color green{0.16f, 0.38f, 0.1f, 1};
        return Accessory{{S::Disc({0, 0.14f}, 0.6f, green),
                          S::Polygon({{-0.36f, 0.6f}, {0.36f, 0.6f}, {0, 0.98f}}, green)},
                         {S::Box({0, 0.06f}, {0.36f, 0.09f}, {0.95f, 0.85f, 0.15f, 1}, 0.04f)}};
    },
    [] {  // black hair in a bun with two gold pins
        // The hair is a disc larger than the head and set higher, so it shows mainly above and
        // beside it. The bun and its crossed pins go in front because the bun's lower edge, at y =
        // 0.48, overlaps the head.
        const Color hair{0.08f, 0.07f, 0.09f, 1};
        const Color pin{0.95f, 0.78f, 0.25f, 1};
        return Accessory{
            {S::Disc({0, 0.18f}, 0.52f, hair)},
            {S::Disc({0, 0.7f}, 0.22f, hair), S::Capsule({-0.36f, 0.6f}, {0.36f, 0.84f}, 0.035f, pin),
             S::Capsule({-0.36f, 0.84f}, {0.36f, 0.6f}, 0.035f, pin)}};
    },
    [] {  // a beak and a crest of feathers
        // The three feathers fan out from one point at y = 0.4, inside the head disc; being
        // behind, their shared root is hidden and they seem to grow from the crown.
        const Color feather{0.05f, 0.05f, 0.1f, 1};
        return Accessory{
            {S::Capsule({0, 0.4f}, {-0.26f, 0.86f}, 0.07f, feather),
             S::Capsule({0, 0.4f}, {0, 0.96f}, 0.07f, feather),
             S::Capsule({0, 0.4f}, {0.26f, 0.86f}, 0.07f, feather)},
            {S::Polygon({{-0.13f, -0.02f}, {0.13f, -0.02f}, {0, -0.4f}}, {1.0f, 0.62f, 0.1f, 1})}};
    },
    [] {  // a flame for hair
        // One flame outline shrunk towards its base line at y = 0.42, so nested tongues share a
        // root. For scales 1, 0.7 and 0.4 the tips come to 1.02, 0.84 and 0.66.
        auto tongue = [](float scale, Color c) {
            return S::Polygon({{-0.4f * scale, 0.42f},
                               {0.4f * scale, 0.42f},
                               {0.3f * scale, 0.42f + 0.42f * scale},
                               {0.05f, 0.42f + 0.6f * scale},
                               {-0.25f * scale, 0.42f + 0.36f * scale}},
                              c);
        };
        // Largest first: the reverse order would bury the two paler inner tongues under the red
        // one.
        return Accessory{{},
                         {tongue(1, {1, 0.35f, 0.05f, 1}), tongue(0.7f, {1, 0.62f, 0.1f, 1}),
                          tongue(0.4f, {1, 0.9f, 0.35f, 1})}};
    },
    [] {  // an ice crown
        const Color ice{0.82f, 0.95f, 1.0f, 1};
        IconDrawing crown{S::Box({0, 0.44f}, {0.42f, 0.07f}, ice, 0.03f)};
        // Five points at x = -0.34 to 0.34, long ones at -2, 0 and 2 (tips at 0.88) and short ones
        // between (0.74). Comparing the remainder with 0 also works for negative `i`, where -1 % 2
        // is -1.
        for (int i = -2; i <= 2; ++i) {
            const float x = 0.17f * static_cast<float>(i);
            const float tall = i % 2 == 0 ? 0.4f : 0.26f;
            // Each point is 0.18 wide on a step of 0.17, so neighbours overlap slightly and leave
            // no gap, and its foot at 0.48 lies inside the band, which reaches 0.51.
            crown.push_back(S::Polygon({{x - 0.09f, 0.48f}, {x + 0.09f, 0.48f}, {x, 0.48f + tall}}, ice));
        }
        return Accessory{{}, crown};
    },
    [] {  // a cape with a high collar and a white mask
        // The cape is behind the head but over the bust, so it replaces nearly all of the body
        // colour there and its two collar points rise beside the neck. The mask covers the full
        // height of the skin band; the eyes show on it because they are painted last.
        const Color cape{0.25f, 0.18f, 0.4f, 1};
        return Accessory{{S::Polygon({{-0.98f, -1.0f},
                                      {0.98f, -1.0f},
                                      {0.62f, -0.2f},
                                      {0.3f, -0.36f},
                                      {-0.3f, -0.36f},
                                      {-0.62f, -0.2f}},
                                     cape)},
                         {S::Box({0, 0.06f}, {0.31f, 0.38f}, kWhite, 0.3f)}};
    },
    [] {  // a blue headband with its tails flying
        // Both tails start inside the right end of the band, so they read as one knot with two
        // ends.
        const Color blue{0.15f, 0.35f, 0.9f, 1};
        return Accessory{{},
                         {S::Box({0, 0.3f}, {0.47f, 0.08f}, blue, 0.03f),
                          S::Capsule({0.4f, 0.32f}, {0.86f, 0.18f}, 0.06f, blue),
                          S::Capsule({0.4f, 0.28f}, {0.78f, -0.04f}, 0.06f, blue)}};
    },
    [] {  // ivory horns swept outwards and spines on the shoulders
        const Color horn{0.95f, 0.9f, 0.78f, 1};
        const Color spine{0.45f, 0.04f, 0.06f, 1};
        // One horn and one shoulder spine are given for the right side; Pair supplies the left.
        IconDrawing front = Pair({S::Polygon({{0.12f, 0.44f}, {0.3f, 0.36f}, {0.62f, 0.96f}}, horn),
                                  S::Polygon({{0.38f, -0.4f}, {0.62f, -0.4f}, {0.52f, -0.1f}}, spine)});
        return Accessory{{}, front};
    },
    [] {  // tall golden horns and a red mask with teeth
        IconDrawing front =
            Pair({S::Polygon({{0.1f, 0.42f}, {0.3f, 0.36f}, {0.24f, 1.0f}}, {1.0f, 0.78f, 0.2f, 1})});
        // The mask and teeth sit on the middle line, so they are added after Pair rather than
        // through it. The mask spans y -0.32 to 0.28 and hides the whole skin band; the teeth must
        // follow it to be seen.
        front.push_back(S::Box({0, -0.02f}, {0.36f, 0.3f}, {0.8f, 0.08f, 0.06f, 1}, 0.2f));
        front.push_back(S::Box({0, -0.18f}, {0.17f, 0.05f}, {1, 1, 0.95f, 1}, 0.02f));
        return Accessory{{}, front};
    },
    [] {  // a halo
        return Accessory{{}, {S::Ring({0, 0.8f}, 0.3f, 0.06f, {1.0f, 0.92f, 0.5f, 1})}};
    },
};

// Stacks the icon from back to front: bust, rear accessory, head, skin band, front accessory,
// eyes. Changing that order changes what hides what, and the accessory shapes are placed for this
// head, centred at (0, 0.08) with radius 0.46.
IconDrawing CharacterIcon(const CharacterConfig& character) {
    const Accessory accessory = kAccessories[static_cast<size_t>(character.id) % kAccessories.size()]();
    Color body = character.material;
    // The catalogue's material colour may carry an alpha below 1; the icon's body is drawn solid
    // whatever it says.
    body.a = 1;
    // A box is given by its centre and half sizes: this one is 1.48 wide and 0.72 high, and its
    // top at y = -0.38 touches the bottom of the head.
    IconDrawing icon{S::Box({0, -0.74f}, {0.74f, 0.36f}, body, 0.3f)};
    Append(icon, accessory.behind);
    icon.push_back(S::Disc({0, 0.08f}, 0.46f, body));
    icon.push_back(S::Box({0, 0.06f}, {0.34f, 0.12f}, kSkin, 0.06f));
    Append(icon, accessory.front);
    // The eyes come last because several accessories put a mask across the face, which would
    // otherwise cover them.
    Append(icon, Pair({S::Box({0.13f, 0.06f}, {0.065f, 0.05f}, kEyes, 0.02f)}));
    return icon;
}

// --- Bosses: the figure of the boss's build in the boss's colour, and what marks each boss out.

const std::array<std::function<IconDrawing(Color)>, 12> kBossMarks{
    [](Color) {  // an iron jaw
        return IconDrawing{S::Box({0, -0.2f}, {0.38f, 0.12f}, {0.6f, 0.62f, 0.66f, 1}, 0.04f),
                           S::Disc({-0.24f, -0.2f}, 0.035f, kIron), S::Disc({0.24f, -0.2f}, 0.035f, kIron)};
    },
    [](Color) {  // two fangs and swept-back horns
        IconDrawing marks = Pair({S::Polygon({{0.06f, -0.1f}, {0.2f, -0.1f}, {0.13f, -0.36f}}, kWhite),
                                  S::Polygon({{0.3f, 0.4f}, {0.44f, 0.24f}, {0.9f, 0.72f}}, kGold)});
        return marks;
    },
    [](Color) {  // a golden crescent on the helmet
        // A ring with its upper part removed makes the crescent: the cut starts at y = 0.96 and,
        // at 0.6 to each side, is wider than the ring's outer radius of 0.5, so just the lower arc
        // remains.
        return IconDrawing{S::Ring({0, 0.92f}, 0.42f, 0.08f, kGold),
                           S::Box({0, 1.3f}, {0.6f, 0.34f}, kGold).Cut(), S::Disc({0, 0.52f}, 0.1f, kGold)};
    },
    [](Color c) {  // a great belly and a topknot
        // The belly is a disc in the boss's own colour centred low on the figure, its top at y =
        // -0.35, so it swells out of the body instead of looking like a separate object.
        return IconDrawing{S::Disc({0, -0.95f}, 0.6f, c), S::Disc({0, 0.64f}, 0.14f, kEyes)};
    },
    [](Color) {  // a crown of lotus petals
        const Color petal{0.95f, 0.45f, 0.55f, 1};
        IconDrawing marks;
        // Petals are 0.24 wide at the foot and 0.18 apart, so they overlap. The exact comparison
        // with 0.0f is sound because `x` comes straight from this list and is never computed; it
        // makes the middle petal 0.98 tall and the others 0.82.
        for (float x : {-0.36f, -0.18f, 0.0f, 0.18f, 0.36f})
            marks.push_back(
                S::Polygon({{x - 0.12f, 0.5f}, {x + 0.12f, 0.5f}, {x, x == 0.0f ? 0.98f : 0.82f}}, petal));
        return marks;
    },
    [](Color) {  // a cleaver raised at the shoulder
        // The handle is laid down before the blade so that the blade covers its upper end; the
        // small cut then makes the hole in the blade's corner and has to follow it.
        return IconDrawing{S::Capsule({0.74f, -0.5f}, {0.74f, 0.0f}, 0.06f, kGrip),
                           S::Box({0.78f, 0.32f}, {0.2f, 0.3f}, {0.8f, 0.82f, 0.86f, 1}, 0.04f, -8),
                           S::Disc({0.72f, 0.48f}, 0.05f, kIron).Cut()};
    },
    [](Color) {  // a tall hat with a lightning bolt
        const Color hat{0.12f, 0.12f, 0.16f, 1};
        return IconDrawing{S::Box({0, 0.5f}, {0.5f, 0.06f}, hat, 0.03f),
                           S::Box({0, 0.78f}, {0.3f, 0.28f}, hat, 0.04f),
                           S::Polygon({{0.04f, 1.0f},
                                       {-0.12f, 0.74f},
                                       {0.02f, 0.74f},
                                       {-0.06f, 0.52f},
                                       {0.14f, 0.8f},
                                       {0.0f, 0.8f}},
                                      {1.0f, 0.9f, 0.2f, 1})};
    },
    [](Color) {  // spider legs about the head
        IconDrawing legs;
        // Each leg is two capsules sharing a knee, whose round ends close the joint. From y = 0.45
        // the leg goes (0.4, 0.45) to the knee at (0.72, 0.67) and down to (0.92, 0.37).
        for (float y : {0.45f, 0.15f, -0.15f}) {
            const Color leg{0.1f, 0.1f, 0.14f, 1};
            Append(legs, Pair({S::Capsule({0.4f, y}, {0.72f, y + 0.22f}, 0.05f, leg),
                               S::Capsule({0.72f, y + 0.22f}, {0.92f, y - 0.08f}, 0.05f, leg)}));
        }
        legs.push_back(S::Polygon({{-0.1f, 0.42f}, {0.1f, 0.42f}, {0, 0.32f}}, kRed));
        return legs;
    },
    [](Color c) {  // a peaked cap with a star, and epaulettes
        const Color cap = Darker(c, 0.5f);
        return IconDrawing{
            S::Box({0, 0.52f}, {0.5f, 0.17f}, cap, 0.12f), S::Box({0, 0.36f}, {0.52f, 0.05f}, kIron, 0.03f),
            S::Disc({0, 0.54f}, 0.08f, kGold), S::Box({-0.66f, -0.4f}, {0.2f, 0.08f}, kGold, 0.04f),
            S::Box({0.66f, -0.4f}, {0.2f, 0.08f}, kGold, 0.04f)};
    },
    [](Color) {  // a pointed crown
        return IconDrawing{S::Polygon({{-0.44f, 0.4f},
                                       {0.44f, 0.4f},
                                       {0.5f, 0.92f},
                                       {0.25f, 0.62f},
                                       {0, 1.0f},
                                       {-0.25f, 0.62f},
                                       {-0.5f, 0.92f}},
                                      kGold),
                           S::Disc({0, 0.52f}, 0.07f, kRed)};
    },
    [](Color c) {  // three heads
        // The side heads repeat the boss's colour and have their own red eyes. They reach in to x
        // = 0.4, close against the middle head, whose eyes are added by BossIcon.
        IconDrawing heads = Pair(
            {S::Disc({0.66f, 0.12f}, 0.26f, c), S::Box({0.68f, 0.1f}, {0.08f, 0.04f}, kBossEyes, 0.02f)});
        return heads;
    },
    [](Color) {  // great golden horns in a V and a crest
        IconDrawing marks =
            Pair({S::Polygon({{0.08f, 0.46f}, {0.26f, 0.42f}, {0.78f, 1.02f}, {0.66f, 1.04f}}, kGold)});
        marks.push_back(S::Disc({0, 0.5f}, 0.11f, kGold));
        return marks;
    },
};

// Each build's figure as its 3D model shows it, the head where every boss's mark expects it: the
// brute's broad shoulders, gold pauldrons with spikes and a horned plate helmet; the stalker's narrow
// shoulders in a long coat, a quiver over the shoulder and a peaked hood over green goggles; the
// phantom's cloak spreading to the ground, a cowl round a white mask, a halo and two wisps.
IconDrawing BruteFigure(Color colour) {
    // Horns, spikes and pauldrons are painted before the head so that the roots of the horns,
    // which lie inside its disc, disappear behind it. Of the helmet plate (y 0 to 0.48) the skin
    // slot then covers the lower part up to 0.13, leaving a brow above the eyes.
    const Color plate = Darker(colour, 0.55f);
    IconDrawing icon{S::Box({0, -0.74f}, {0.84f, 0.34f}, colour, 0.28f),
                     S::Box({0, -0.66f}, {0.36f, 0.24f}, plate, 0.06f)};
    Append(icon, Pair({S::Polygon({{0.2f, 0.34f}, {0.36f, 0.22f}, {0.66f, 0.84f}}, kGold),
                       S::Polygon({{0.5f, -0.3f}, {0.74f, -0.3f}, {0.62f, -0.02f}}, plate),
                       S::Disc({0.62f, -0.44f}, 0.2f, kGold)}));
    icon.push_back(S::Disc({0, 0.02f}, 0.44f, colour));
    icon.push_back(S::Box({0, 0.24f}, {0.47f, 0.24f}, plate, 0.22f));
    icon.push_back(S::Box({0, 0.0f}, {0.33f, 0.13f}, kSkin, 0.05f));
    return icon;
}

IconDrawing StalkerFigure(Color colour) {
    const Color coat = Darker(colour, 0.55f);
    const Color quiver{0.36f, 0.24f, 0.14f, 1};
    // The quiver and its white feather come first, so the coat and hood cover the strap end and
    // leave the rest over one shoulder. The figure is lopsided, hood tip included, so it is
    // written out in full instead of going through Pair.
    IconDrawing icon{
        S::Capsule({-0.62f, -0.5f}, {-0.2f, 0.62f}, 0.1f, quiver),
        S::Polygon({{-0.34f, 0.84f}, {-0.26f, 0.58f}, {-0.12f, 0.7f}}, kWhite),
        S::Polygon({{-0.5f, -0.42f}, {0.5f, -0.42f}, {0.66f, -1.0f}, {-0.66f, -1.0f}}, coat),
        S::Box({0, -0.56f}, {0.56f, 0.18f}, colour, 0.16f),
        S::Polygon({{-0.5f, -0.22f}, {0.5f, -0.22f}, {0.42f, 0.3f}, {0.04f, 1.0f}, {-0.2f, 0.62f}}, coat),
        S::Disc({0, 0.02f}, 0.36f, Darker(colour, 0.4f)),
        S::Box({0, 0.0f}, {0.38f, 0.09f}, {0.3f, 1.0f, 0.4f, 1}, 0.04f)};
    return icon;
}

IconDrawing PhantomFigure(Color colour) {
    const Color cloak = Darker(colour, 0.5f);
    const Color light{0.75f, 0.5f, 1.0f, 1};
    // The halo is painted before the cowl: its lower edge reaches down to about y = 0.29 while the
    // cowl rises to 0.5, so the cowl hides the near side and the ring seems to float behind the
    // head.
    IconDrawing icon{S::Polygon({{-0.36f, -0.1f}, {0.36f, -0.1f}, {0.96f, -1.0f}, {-0.96f, -1.0f}}, cloak),
                     S::Ring({0, 0.66f}, 0.3f, 0.07f, light), S::Disc({0, 0.02f}, 0.48f, cloak),
                     S::Box({0, -0.02f}, {0.29f, 0.36f}, {0.93f, 0.92f, 0.88f, 1}, 0.28f)};
    Append(icon, Pair({S::Disc({0.8f, 0.06f}, 0.13f, {0.7f, 0.45f, 1.0f, 1})}));
    return icon;
}

// Layers the figure of the build, the mark of the boss and then the eyes. The build and the mark
// are chosen independently, which works because the three figures keep their heads at about the
// same place.
IconDrawing BossIcon(const BossConfig& boss, BossBuild build) {
    Color colour = boss.material;
    colour.a = 1;
    // Brute is also the fallback: whatever is neither Stalker nor Phantom gets the brute's figure.
    IconDrawing icon = build == BossBuild::Stalker   ? StalkerFigure(colour)
                       : build == BossBuild::Phantom ? PhantomFigure(colour)
                                                     : BruteFigure(colour);
    Append(icon, kBossMarks[static_cast<size_t>(boss.id) % kBossMarks.size()](colour));
    // The stalker's eyes are behind its goggles; the phantom's glow pink through the mask.
    if (build != BossBuild::Stalker)
        Append(icon,
               Pair({S::Box({0.13f, 0.0f}, {0.075f, 0.05f},
                            build == BossBuild::Phantom ? Color{1.0f, 0.15f, 0.35f, 1} : kBossEyes, 0.02f)}));
    return icon;
}

// --- Weapons, seen from the side, muzzle or point to the upper right, one look per level as in the 3D.

struct GunLook {
    // The two measures are not alike: `length` is the full length of the body, but `height` is
    // used as half its height. The pistol's 0.95 by 0.2 is therefore drawn 0.95 long and 0.4 high.
    float length, height;
    Color body;
    bool drum, stock;
};
// Ordered by gun level from 0. The array takes its size from this list and GunIcon clamps to that
// size, so a look can be added at the end without touching other code.
constexpr std::array kGuns{
    GunLook{0.95f, 0.2f, {0.18f, 0.18f, 0.2f, 1}, false, false},  // pistol
    GunLook{1.2f, 0.14f, {0.45f, 0.45f, 0.5f, 1}, true, false},   // revolver
    GunLook{1.75f, 0.14f, {0.22f, 0.25f, 0.2f, 1}, false, true},  // carbine
    GunLook{1.45f, 0.22f, {0.8f, 0.82f, 0.86f, 1}, true, false},  // magnum: chrome
};

// Builds a gun from a few numbers. Levels outside the table take the nearest look, so level 7 is
// drawn as the last one and a negative level as the first.
IconDrawing GunIcon(int level) {
    const GunLook& g = kGuns[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(kGuns.size()) - 1))];
    // A gun with a stock starts further right to leave room for it. The pistol runs from -0.55 to
    // 0.4 and the magnum from -0.55 to 0.9; with a stock, -0.4 is also where the stock's polygon
    // ends, so the two numbers must change together.
    const float left = g.stock ? -0.4f : -0.55f, right = left + g.length;
    IconDrawing icon;
    if (g.stock)
        icon.push_back(S::Polygon({{-0.95f, -0.05f}, {-0.4f, 0.12f}, {-0.4f, 0.3f}, {-0.95f, 0.22f}}, kWood));
    // Grip and trigger guard are painted before the body, which hides their upper ends. With a
    // stock both move 0.15 to the right, along with the body's start, and the grip takes the
    // body's colour.
    icon.push_back(S::Box({-0.38f + (g.stock ? 0.15f : 0.0f), -0.22f}, {0.14f, 0.32f},
                          g.stock ? g.body : kGrip, 0.06f, -14));
    icon.push_back(S::Ring({-0.14f + (g.stock ? 0.15f : 0.0f), -0.02f}, 0.13f, 0.035f, Darker(g.body, 0.7f)));
    if (g.stock) icon.push_back(S::Box({0.3f, -0.18f}, {0.1f, 0.24f}, Darker(g.body, 0.7f), 0.03f, -8));
    icon.push_back(S::Box({(left + right) * 0.5f, 0.22f}, {g.length * 0.5f, g.height}, g.body, 0.05f));
    if (g.drum) {
        // The drum's radius is the body's half height plus 0.1, so it bulges out above and below
        // whatever gun it is on: 0.24 against 0.14 for the revolver.
        icon.push_back(S::Disc({-0.08f, 0.18f}, g.height + 0.1f, Darker(g.body, 0.8f)));
        icon.push_back(S::Disc({-0.08f, 0.18f}, 0.05f, Darker(g.body, 0.5f)));
    }
    // The front sight hangs on the computed muzzle end and top edge, so it follows any change of
    // length or height; it sinks 0.01 into the body so no gap shows.
    icon.push_back(S::Box({right - 0.06f, 0.22f + g.height + 0.04f}, {0.04f, 0.05f}, g.body, 0.01f));
    return icon;
}

struct SwordLook {
    // Measured in drawing units along the diagonal, from the guard to the point. It must stay
    // above 0.25, the length of the slanted tip, or the blade's outline would fold back on itself.
    float blade;  // of the icon's diagonal
    Color guard;
};
constexpr std::array kSwords{
    SwordLook{0.8f, {0.35f, 0.22f, 0.12f, 1}},  // tanto: short, a wooden guard
    SwordLook{1.45f, {0.85f, 0.65f, 0.2f, 1}},  // katana: a gold guard
    SwordLook{2.0f, {0.75f, 0.15f, 0.15f, 1}},  // nodachi: long, a red guard
};

// Picks the look for the level, clamped like the guns, and lays everything out from two unit
// vectors, so a sword's shape depends on its length and guard colour alone.
IconDrawing SwordIcon(int level) {
    const SwordLook& s =
        kSwords[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(kSwords.size()) - 1))];
    // Along the diagonal from the lower left: the hilt, the guard, then the blade to its point.
    const Vec2 along{0.7071f, 0.7071f}, across{-0.7071f, 0.7071f};
    // The hilt is 0.5 long, which puts the guard near (-0.57, -0.57). A blade of 0.8 then ends
    // about in the middle of the icon, and one of 2.0 near (0.85, 0.85).
    const Vec2 pommel = Vec2{-0.92f, -0.92f}, guard = pommel + along * 0.5f, tip = guard + along * s.blade;
    const float width = s.blade < 1 ? 0.13f : 0.1f;
    // The blade starts at the guard's centre and is painted over it. Its corners go once round the
    // outline, the lower edge stopping 0.25 short of the point and the upper one 0.18, which gives
    // the tip its one-sided slant.
    return {S::Capsule(pommel, guard, 0.08f, {0.12f, 0.1f, 0.1f, 1}),
            S::Capsule(guard + across * 0.22f, guard - across * 0.22f, 0.07f, s.guard),
            S::Polygon({guard + across * width, guard - across * width, tip - along * 0.25f - across * width,
                        tip, tip - along * 0.18f + across * width},
                       kSteel)};
}

// --- Support items, by what they give.

IconDrawing HealIcon() {
    const Color heart{0.9f, 0.18f, 0.25f, 1};
    // At y = 0.16 the discs reach about 0.80 to each side, exactly where the triangle's upper
    // corners are, so the three shapes join into one heart without a step. Moving one of them
    // alone would break the outline.
    return {S::Disc({-0.38f, 0.3f}, 0.44f, heart), S::Disc({0.38f, 0.3f}, 0.44f, heart),
            S::Polygon({{-0.8f, 0.16f}, {0.8f, 0.16f}, {0, -0.88f}}, heart),
            S::Box({0, 0.12f}, {0.1f, 0.3f}, kWhite, 0.03f), S::Box({0, 0.12f}, {0.3f, 0.1f}, kWhite, 0.03f)};
}

IconDrawing ShieldIcon() {
    const std::vector<Vec2> outline{
        {-0.78f, 0.82f}, {0.78f, 0.82f}, {0.72f, -0.1f}, {0, -0.95f}, {-0.72f, -0.1f}};
    std::vector<Vec2> inner;
    // The blue field is the outline shrunk to 0.76 and raised by 0.03. The corner (0.78, 0.82)
    // becomes about (0.59, 0.65) and the bottom point goes from -0.95 to -0.69, leaving the steel
    // border all round.
    for (Vec2 p : outline)
        inner.push_back(Vec2{p.x * 0.76f, p.y * 0.76f + 0.03f});
    return {S::Polygon(outline, {0.75f, 0.78f, 0.85f, 1}), S::Polygon(inner, {0.2f, 0.45f, 0.9f, 1}),
            S::Box({0, 0.1f}, {0.07f, 0.5f}, {0.85f, 0.9f, 1, 1}, 0.03f)};
}

IconDrawing ArmorIcon() {
    const Color plate{0.55f, 0.58f, 0.64f, 1};
    return {S::Polygon({{-0.9f, 0.55f},
                        {-0.4f, 0.85f},
                        {-0.18f, 0.6f},
                        {0.18f, 0.6f},
                        {0.4f, 0.85f},
                        {0.9f, 0.55f},
                        {0.66f, 0.15f},
                        {0.56f, -0.85f},
                        {-0.56f, -0.85f},
                        {-0.66f, 0.15f}},
                       plate),
            S::Capsule({0, 0.45f}, {0, -0.7f}, 0.05f, Darker(plate, 0.7f)),
            S::Box({0, -0.3f}, {0.5f, 0.06f}, Darker(plate, 0.7f), 0.03f), S::Disc({0, 0.1f}, 0.12f, kGold)};
}

/// One coin of `radius` at `centre`: its face, a stamped rim and the bar across it.
IconDrawing Coin(Vec2 centre, float radius) {
    // Every measure is a fraction of `radius`, so the coin looks the same at any size: at 0.5 the
    // stamped ring lies at 0.34 and the bar is 0.12 wide and 0.36 high.
    return {S::Disc(centre, radius, {0.95f, 0.72f, 0.15f, 1}),
            S::Ring(centre, radius * 0.68f, radius * 0.08f, {0.8f, 0.55f, 0.08f, 1}),
            S::Box(centre, {radius * 0.12f, radius * 0.36f}, {1.0f, 0.88f, 0.4f, 1}, radius * 0.06f)};
}

IconDrawing CoinsIcon() {
    IconDrawing icon;
    // The centres are closer together than two radii, so the coins overlap; the upper one is last
    // and lies on top. Each coin is appended whole, so its rim and bar never show through the
    // next.
    for (Vec2 c : {Vec2{-0.32f, -0.32f}, Vec2{0.3f, -0.22f}, Vec2{-0.02f, 0.3f}})
        Append(icon, Coin(c, 0.5f));
    return icon;
}

IconDrawing CoinIcon() {  // the price mark: one coin, ringed dark so it reads on a gold button
    return Coin({0, 0}, 0.85f);
}

IconDrawing CoinBagIcon() {
    const Color sack{0.72f, 0.5f, 0.28f, 1};
    // The round sack and the flared neck are two shapes that meet near y = 0.33; the red tie, from
    // 0.29 to 0.43, is painted across that join.
    return {S::Disc({0, -0.3f}, 0.66f, sack),
            S::Polygon({{-0.24f, 0.3f}, {0.24f, 0.3f}, {0.46f, 0.8f}, {0, 0.66f}, {-0.46f, 0.8f}}, sack),
            S::Box({0, 0.36f}, {0.3f, 0.07f}, kRed, 0.04f),
            S::Disc({0, -0.34f}, 0.3f, {0.95f, 0.72f, 0.15f, 1}),
            S::Box({0, -0.34f}, {0.05f, 0.16f}, {1.0f, 0.88f, 0.4f, 1}, 0.02f)};
}

// --- Skills.

IconDrawing SpeedIcon() {
    const Color c{0.25f, 0.9f, 0.75f, 1};
    // An arrowhead 0.3 thick measured along x, with its point 0.5 to the right of `x` and a notch
    // at the back, so the polygon is concave. The two calls are 0.65 apart, which leaves a gap of
    // 0.35 between them.
    auto chevron = [&](float x) {
        return S::Polygon(
            {{x - 0.3f, 0.7f}, {x, 0.7f}, {x + 0.5f, 0}, {x, -0.7f}, {x - 0.3f, -0.7f}, {x + 0.2f, 0}}, c);
    };
    return {chevron(-0.55f), chevron(0.1f), S::Capsule({-0.95f, 0}, {-0.7f, 0}, 0.06f, c)};
}

IconDrawing BarrelIcon() {  // the disguise
    // The bulge is made of two boxes, a tall one 0.62 to each side and a shorter one 0.7. This
    // drawing serves the disguise skill, the transform upgrade and the barrel prop alike, so a
    // change here shows in all three places.
    return {S::Box({0, 0}, {0.62f, 0.85f}, kWood, 0.25f),
            S::Box({0, 0}, {0.7f, 0.45f}, kWood, 0.3f),
            S::Box({0, 0.5f}, {0.64f, 0.07f}, kIron, 0.03f),
            S::Box({0, -0.5f}, {0.64f, 0.07f}, kIron, 0.03f),
            S::Capsule({-0.25f, 0.3f}, {-0.25f, -0.3f}, 0.03f, Darker(kWood, 0.7f)),
            S::Capsule({0.25f, 0.3f}, {0.25f, -0.3f}, 0.03f, Darker(kWood, 0.7f))};
}

// --- Disguises: the prop the hero hides as, in its stage's prop colours (main, accent) as the 3D draws it;
// the barrel is a figure of its own in its own wood.

/// `c` moved towards white by `by` (0..1): a dark prop's parts stay apart from the icon's dark outline.
/// A colour channel as a byte, for names that carry a colour.
int Byte(float channel) {
    // Clamping keeps the value within two hexadecimal digits, which the fixed-size name buffer in
    // DisguiseIcon relies on. Rounding, not truncating, gives the nearest byte: 0.38 is 96.9 and
    // becomes 97.
    return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

Color Paler(Color c, float by) {
    // Moves each channel part of the way to 1 and keeps alpha: 0.2 by 0.45 gives 0.2 + 0.8 * 0.45
    // = 0.56. Scaling could not do this for black, which stays 0 under any factor.
    return {c.r + (1 - c.r) * by, c.g + (1 - c.g) * by, c.b + (1 - c.b) * by, c.a};
}

IconDrawing CrateIcon(Color wood, Color frame) {
    // The diagonal brace is painted before the frame, whose bars cover its round ends, so it seems
    // to be fitted inside the frame.
    return {S::Box({0, 0}, {0.8f, 0.78f}, wood, 0.04f),
            S::Capsule({-0.8f, 0.26f}, {0.8f, 0.26f}, 0.025f, Darker(wood, 0.75f)),
            S::Capsule({-0.8f, -0.26f}, {0.8f, -0.26f}, 0.025f, Darker(wood, 0.75f)),
            S::Capsule({-0.58f, -0.56f}, {0.58f, 0.56f}, 0.1f, frame),
            S::Box({0, 0.68f}, {0.8f, 0.1f}, frame, 0.03f),
            S::Box({0, -0.68f}, {0.8f, 0.1f}, frame, 0.03f),
            S::Box({-0.7f, 0}, {0.1f, 0.78f}, frame, 0.03f),
            S::Box({0.7f, 0}, {0.1f, 0.78f}, frame, 0.03f)};
}

IconDrawing DrumIcon(Color paint, Color steel) {  // an upright oil drum, straight-sided and ribbed
    // The lids and ribs are slightly wider than the body (0.54 and 0.52 against 0.48), so they
    // stand out from the straight side as well as crossing it.
    return {S::Box({0, 0}, {0.48f, 0.82f}, paint, 0.1f),
            S::Box({0, 0.76f}, {0.54f, 0.08f}, steel, 0.04f),
            S::Box({0, -0.76f}, {0.54f, 0.08f}, steel, 0.04f),
            S::Box({0, 0.26f}, {0.52f, 0.05f}, steel, 0.03f),
            S::Box({0, -0.26f}, {0.52f, 0.05f}, steel, 0.03f),
            S::Box({0.24f, 0.9f}, {0.1f, 0.05f}, steel, 0.02f),
            S::Box({-0.26f, 0}, {0.07f, 0.18f}, Paler(paint, 0.4f), 0.05f)};
}

IconDrawing PlanterIcon(Color pot, Color leaves) {
    // Leaves first, pot next and rim last: the rim covers both the pot's upper edge and the
    // bottoms of the leaf discs, so the plant seems to grow out of it.
    return {S::Disc({-0.36f, 0.36f}, 0.32f, Darker(leaves, 0.8f)),
            S::Disc({0.36f, 0.36f}, 0.32f, Darker(leaves, 0.8f)),
            S::Disc({0, 0.52f}, 0.4f, leaves),
            S::Disc({-0.12f, 0.62f}, 0.12f, Paler(leaves, 0.35f)),
            S::Polygon({{-0.58f, 0.08f}, {0.58f, 0.08f}, {0.42f, -0.86f}, {-0.42f, -0.86f}}, pot),
            S::Box({0, 0.06f}, {0.68f, 0.11f}, Darker(pot, 0.8f), 0.04f)};
}

IconDrawing StallIcon(Color wood, Color awning) {  // a market stall under a striped awning
    IconDrawing icon{S::Capsule({-0.7f, 0.5f}, {-0.7f, -0.86f}, 0.06f, Darker(wood, 0.75f)),
                     S::Capsule({0.7f, 0.5f}, {0.7f, -0.86f}, 0.06f, Darker(wood, 0.75f)),
                     S::Polygon({{-0.92f, 0.5f}, {0.92f, 0.5f}, {0.66f, 0.9f}, {-0.66f, 0.9f}}, awning)};
    // Four scallops at x = -0.69, -0.23, 0.23 and 0.69, each of radius 0.23: they just touch, and
    // the outer ones end at the awning's edges, 0.92 to each side. The odd ones are white and
    // continue upwards as a stripe that narrows with the awning's slope.
    for (int i = 0; i < 4; ++i) {
        const float x = -0.69f + 0.46f * static_cast<float>(i);
        const Color stripe = i % 2 == 0 ? awning : kWhite;
        icon.push_back(S::Disc({x, 0.46f}, 0.23f, stripe));
        if (i % 2 == 1)
            icon.push_back(S::Polygon(
                {{x - 0.16f, 0.5f}, {x + 0.16f, 0.5f}, {x + 0.1f, 0.9f}, {x - 0.1f, 0.9f}}, kWhite));
    }
    // The counter comes after the posts and hides their lower part; the fruit comes after the
    // counter so that it is not cut off by its top edge.
    Append(icon, {S::Box({0, -0.5f}, {0.84f, 0.34f}, wood, 0.05f),
                  S::Box({0, -0.2f}, {0.84f, 0.05f}, Darker(wood, 0.75f)),
                  S::Disc({-0.42f, -0.04f}, 0.13f, kRed), S::Disc({-0.14f, -0.04f}, 0.13f, kGold),
                  S::Disc({0.14f, -0.04f}, 0.13f, kRed), S::Disc({0.42f, -0.04f}, 0.13f, kGold)});
    return icon;
}

IconDrawing RackIcon(Color frame, Color lights) {  // open shelving holding instruments, lit in the accent
    // The metal is lightened more than the casings, so shelves and instruments stay distinct
    // although both derive from one theme colour.
    const Color metal = Paler(frame, 0.45f), casing = Paler(frame, 0.2f);
    IconDrawing icon{S::Box({-0.74f, 0}, {0.07f, 0.92f}, metal), S::Box({0.74f, 0}, {0.07f, 0.92f}, metal)};
    for (const float y : {0.74f, 0.06f, -0.62f})
        icon.push_back(S::Box({0, y}, {0.8f, 0.06f}, metal, 0.02f));
    // These heights put the instruments exactly on the shelves: 0.34 - 0.22 = 0.12 is the top of
    // the shelf at 0.06, and -0.34 - 0.22 = -0.56 that of the one at -0.62. The smaller box is set
    // 0.06 lower to stand on the same line. Move shelves and instruments together.
    for (const float y : {0.34f, -0.34f}) {
        icon.push_back(S::Box({-0.3f, y}, {0.3f, 0.22f}, casing, 0.04f));
        icon.push_back(S::Box({0.38f, y - 0.06f}, {0.18f, 0.16f}, casing, 0.04f));
        icon.push_back(S::Disc({-0.42f, y + 0.06f}, 0.07f, lights));
        icon.push_back(S::Box({-0.22f, y - 0.08f}, {0.14f, 0.04f}, lights, 0.02f));
    }
    return icon;
}

IconDrawing SandbagsIcon(Color cloth, Color tie) {  // a low wall of bags, three, two and one
    IconDrawing icon;
    for (int row = 0; row < 3; ++row) {
        const float y = -0.58f + 0.44f * static_cast<float>(row);
        for (int bag = 0; bag < 3 - row; ++bag) {
            // Centres each row on the middle: row 0 has bags at -0.6, 0 and 0.6, row 1 at -0.3 and
            // 0.3, row 2 at 0. The halving has to be done in float, as an integer 1 / 2 would be 0
            // and shift row 1 sideways. A bag is 0.6 wide, so neighbours just touch.
            const float x = (static_cast<float>(bag) - static_cast<float>(2 - row) / 2) * 0.6f;
            icon.push_back(S::Capsule({x - 0.1f, y}, {x + 0.1f, y}, 0.2f, cloth));
            icon.push_back(S::Capsule({x - 0.12f, y - 0.05f}, {x + 0.12f, y - 0.05f}, 0.025f, tie));
        }
    }
    return icon;
}

IconDrawing CabinetIcon(Color wood, Color brass) {  // a tall two-door cupboard under a cornice, on feet
    const Color panel = Darker(wood, 0.85f);
    // The feet are painted first and reach up behind the body, whose lower edge at y = -0.82 hides
    // their tops. The two knobs meet at x = 0, where the doors close.
    return {S::Box({-0.5f, -0.84f}, {0.09f, 0.1f}, Darker(wood, 0.7f)),
            S::Box({0.5f, -0.84f}, {0.09f, 0.1f}, Darker(wood, 0.7f)),
            S::Box({0, -0.04f}, {0.62f, 0.78f}, wood, 0.04f),
            S::Box({0, 0.8f}, {0.72f, 0.1f}, Darker(wood, 0.8f), 0.03f),
            S::Box({-0.3f, -0.04f}, {0.22f, 0.62f}, panel, 0.05f),
            S::Box({0.3f, -0.04f}, {0.22f, 0.62f}, panel, 0.05f),
            S::Disc({-0.06f, -0.04f}, 0.06f, brass),
            S::Disc({0.06f, -0.04f}, 0.06f, brass)};
}

IconDrawing BaleIcon(Color straw, Color twine) {  // a block of straw tied twice
    IconDrawing icon{S::Box({0, -0.12f}, {0.88f, 0.52f}, straw, 0.14f)};
    for (const float y : {0.2f, -0.05f, -0.3f})
        icon.push_back(S::Capsule({-0.72f, y}, {0.72f, y + 0.04f}, 0.025f, Darker(straw, 0.8f)));
    // The twine is painted over the straw lines and is 0.03 taller than the bale at both ends, so
    // it reads as wrapped round it.
    icon.push_back(S::Box({-0.38f, -0.12f}, {0.06f, 0.55f}, twine, 0.02f));
    icon.push_back(S::Box({0.38f, -0.12f}, {0.06f, 0.55f}, twine, 0.02f));
    return icon;
}

// Turns a theme into its prop's drawing, with the theme's main colour first and its accent second;
// what each function does with the pair differs.
IconDrawing DisguiseDrawing(const StageTheme& theme) {
    const Color main = theme.propColour, accent = theme.propAccent;
    switch (theme.disguise) {
        case DisguiseKind::Barrel:
            return BarrelIcon();
        case DisguiseKind::Crate:
            return CrateIcon(main, accent);
        case DisguiseKind::Drum:
            return DrumIcon(main, accent);
        case DisguiseKind::Planter:
            return PlanterIcon(main, accent);
        case DisguiseKind::Stall:
            return StallIcon(main, accent);
        case DisguiseKind::Rack:
            return RackIcon(main, accent);
        case DisguiseKind::Sandbags:
            return SandbagsIcon(main, accent);
        case DisguiseKind::Cabinet:
            return CabinetIcon(main, accent);
        case DisguiseKind::Bale:
            return BaleIcon(main, accent);
    }
    // The switch has no default, so compilers that warn about unhandled enumerators can point out
    // a new kind. A value outside the enumeration ends here and is drawn as a barrel.
    return BarrelIcon();
}

IconDrawing InvisibleIcon() {  // the hidden form's pale shimmer, with an eye crossed out
    const Color glass{0.7f, 0.9f, 1.0f, 1};
    // The pale lens, iris and pupil are laid one on another, and the stroke is last so that it
    // crosses out the whole eye.
    return {S::Polygon({{-0.95f, 0},
                        {-0.5f, 0.45f},
                        {0, 0.58f},
                        {0.5f, 0.45f},
                        {0.95f, 0},
                        {0.5f, -0.45f},
                        {0, -0.58f},
                        {-0.5f, -0.45f}},
                       glass),
            S::Disc({0, 0}, 0.3f, {0.25f, 0.55f, 0.9f, 1}), S::Disc({0, 0}, 0.12f, kEyes),
            S::Capsule({-0.7f, -0.75f}, {0.7f, 0.75f}, 0.09f, {0.95f, 0.3f, 0.35f, 1})};
}

IconDrawing MagnetIcon() {
    const Color red{0.9f, 0.15f, 0.15f, 1};
    // The cut removes the ring above y = -0.1 and leaves a half circle. It must come before the
    // arms, which stand in the very area it clears; they start at that same height and have the
    // ring's thickness, so the horseshoe looks like one piece.
    return {S::Ring({0, -0.1f}, 0.52f, 0.2f, red),          S::Box({0, 0.5f}, {0.8f, 0.6f}, red).Cut(),
            S::Box({-0.52f, 0.28f}, {0.2f, 0.38f}, red),    S::Box({0.52f, 0.28f}, {0.2f, 0.38f}, red),
            S::Box({-0.52f, 0.68f}, {0.2f, 0.14f}, kSteel), S::Box({0.52f, 0.68f}, {0.2f, 0.14f}, kSteel)};
}

// --- Marks.

IconDrawing GiftIcon() {
    const Color box{0.9f, 0.25f, 0.3f, 1}, ribbon{1.0f, 0.85f, 0.25f, 1};
    // The bow's two loops come before the lid, which covers their lower edges; the upright ribbon
    // comes last so that it runs over box and lid.
    return {S::Disc({-0.24f, 0.52f}, 0.2f, ribbon), S::Disc({0.24f, 0.52f}, 0.2f, ribbon),
            S::Box({0, -0.3f}, {0.7f, 0.55f}, box, 0.06f),
            S::Box({0, 0.3f}, {0.8f, 0.14f}, Darker(box, 0.85f), 0.05f),
            S::Box({0, -0.2f}, {0.12f, 0.64f}, ribbon)};
}

IconDrawing ChestIcon() {  // the special gift: a treasure chest
    const Color wood{0.55f, 0.3f, 0.6f, 1};
    // The gold fittings are painted over both wood parts and so hide the seam between them. The
    // last polygon is a four-pointed sparkle round (0.7, 0.9), its long points 0.3 out.
    return {S::Box({0, -0.35f}, {0.86f, 0.45f}, wood, 0.06f),
            S::Box({0, 0.22f}, {0.86f, 0.42f}, Darker(wood, 0.85f), 0.4f),
            S::Box({0, -0.1f}, {0.86f, 0.06f}, kGold),
            S::Box({-0.6f, -0.1f}, {0.08f, 0.7f}, kGold),
            S::Box({0.6f, -0.1f}, {0.08f, 0.7f}, kGold),
            S::Box({0, -0.1f}, {0.16f, 0.2f}, kGold, 0.05f),
            S::Polygon({{0.7f, 0.6f},
                        {0.78f, 0.82f},
                        {1.0f, 0.9f},
                        {0.78f, 0.98f},
                        {0.7f, 1.2f},
                        {0.62f, 0.98f},
                        {0.4f, 0.9f},
                        {0.62f, 0.82f}},
                       {1, 0.97f, 0.7f, 1})};
}

IconDrawing VideoIcon() {  // a film camera
    const Color body{0.3f, 0.7f, 0.35f, 1};
    return {S::Disc({-0.4f, 0.5f}, 0.28f, Darker(body, 0.8f)),
            S::Disc({0.2f, 0.5f}, 0.28f, Darker(body, 0.8f)),
            S::Box({-0.15f, -0.2f}, {0.62f, 0.42f}, body, 0.12f),
            S::Polygon({{0.45f, -0.2f}, {0.95f, 0.2f}, {0.95f, -0.6f}}, Darker(body, 0.8f)),
            S::Polygon({{-0.35f, 0.05f}, {-0.35f, -0.45f}, {0.05f, -0.2f}}, kWhite)};
}

IconDrawing EnemyIcon() {  // the guard, in his cap
    // The colours are fixed here because this mark stands for enemies in general and takes no
    // data. The cap is painted over the head, with its peak wider than its crown, and the eyes
    // come after the skin band.
    const Color uniform{0.36f, 0.43f, 0.6f, 1}, cap{0.12f, 0.16f, 0.3f, 1};
    return {S::Box({0, -0.74f}, {0.74f, 0.36f}, uniform, 0.3f),
            S::Disc({0, 0.04f}, 0.46f, uniform),
            S::Box({0, 0.0f}, {0.34f, 0.14f}, {0.9f, 0.72f, 0.58f, 1}, 0.05f),
            S::Box({0, 0.42f}, {0.5f, 0.2f}, cap, 0.14f),
            S::Box({0, 0.24f}, {0.62f, 0.06f}, cap, 0.04f),
            S::Box({0, 0.44f}, {0.09f, 0.08f}, {0.95f, 0.8f, 0.2f, 1}, 0.02f),
            S::Box({-0.13f, 0.0f}, {0.075f, 0.05f}, kEyes, 0.02f),
            S::Box({0.13f, 0.0f}, {0.075f, 0.05f}, kEyes, 0.02f)};
}

IconDrawing BossMarkIcon() {  // the boss's horned helmet, seen alone
    const Color helmet{0.3f, 0.12f, 0.12f, 1};
    // The horns are painted first so that the helmet hides their roots; the glowing eyes are
    // smaller than the dark slot and are added last, inside it.
    IconDrawing icon = Pair({S::Polygon({{0.2f, 0.3f}, {0.52f, 0.12f}, {0.9f, 0.98f}}, kGold)});
    Append(icon, {S::Disc({0, -0.05f}, 0.7f, helmet), S::Box({0, -0.35f}, {0.62f, 0.36f}, helmet, 0.2f),
                  S::Box({0, -0.1f}, {0.5f, 0.12f}, kEyes, 0.05f)});
    Append(icon, Pair({S::Box({0.22f, -0.1f}, {0.12f, 0.06f}, kBossEyes, 0.03f)}));
    return icon;
}

IconDrawing LockIcon() {
    const Color body{0.95f, 0.72f, 0.2f, 1};
    // The body is painted over the lower part of the ring, which turns it into a shackle. The
    // keyhole is two overlapping cuts, a round one and a slot below it, and both must follow the
    // body they pierce.
    return {S::Ring({0, 0.3f}, 0.4f, 0.1f, {0.7f, 0.72f, 0.78f, 1}),
            S::Box({0, -0.35f}, {0.68f, 0.55f}, body, 0.12f), S::Disc({0, -0.25f}, 0.14f, kEyes).Cut(),
            S::Box({0, -0.48f}, {0.06f, 0.18f}, kEyes).Cut()};
}

IconDrawing SettingsIcon() {  // a cog
    const Color metal{0.62f, 0.66f, 0.72f, 1};
    IconDrawing icon{S::Disc({0, 0}, 0.66f, metal)};
    // Four bars across make eight teeth, with room between them to read as a cog at 64 px.
    for (int i = 0; i < 4; ++i)
        icon.push_back(S::Box({0, 0}, {0.17f, 0.92f}, metal, 0.05f, 45.0f * static_cast<float>(i)));
    // The hole is cut last because all four bars cross the centre; a bar painted after it would
    // fill it again.
    icon.push_back(S::Disc({0, 0}, 0.28f, metal).Cut());
    return icon;
}

IconDrawing StarIcon() {
    std::vector<Vec2> corners;
    // Ten corners 36 degrees apart, starting straight up, alternate between the outer radius 0.98
    // and the inner 0.42. A star reaches higher than it reaches down (0.98 against about 0.79), so
    // everything is lowered by 0.08, which puts it between about 0.90 and -0.87.
    for (int i = 0; i < 10; ++i) {
        const float angle = (90.0f + 36.0f * static_cast<float>(i)) * engine::kDeg2Rad;
        const float r = i % 2 == 0 ? 0.98f : 0.42f;
        corners.push_back({r * std::cos(angle), r * std::sin(angle) - 0.08f});
    }
    return {S::Polygon(corners, {1.0f, 0.82f, 0.2f, 1})};
}

IconDrawing CalendarIcon() {
    IconDrawing icon{S::Box({0, -0.12f}, {0.8f, 0.78f}, kWhite, 0.12f),
                     S::Box({0, 0.5f}, {0.8f, 0.2f}, kRed, 0.08f),
                     S::Capsule({-0.4f, 0.55f}, {-0.4f, 0.88f}, 0.07f, kIron),
                     S::Capsule({0.4f, 0.55f}, {0.4f, 0.88f}, 0.07f, kIron)};
    // Six day squares in two rows, at x = -0.42, 0 and 0.42 and y = 0 and -0.42. The last one is
    // red, as the marked day.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            icon.push_back(
                S::Box({-0.42f + 0.42f * static_cast<float>(col), 0.0f - 0.42f * static_cast<float>(row)},
                       {0.13f, 0.12f}, row == 1 && col == 2 ? kRed : Color{0.6f, 0.62f, 0.7f, 1}, 0.03f));
    return icon;
}

IconDrawing CheckIcon() {
    // Both strokes use the corner (-0.12, -0.32), so their round ends merge into a clean bend.
    return {S::Disc({0, 0}, 0.92f, {0.25f, 0.75f, 0.3f, 1}),
            S::Capsule({-0.45f, 0.02f}, {-0.12f, -0.32f}, 0.11f, kWhite),
            S::Capsule({-0.12f, -0.32f}, {0.48f, 0.38f}, 0.11f, kWhite)};
}

// `currenciesBefore` is the number of currency items that came earlier in the catalogue, so the
// choice between coins and bag depends on the catalogue's order and not on the amount an item
// gives.
IconDrawing SupportIcon(const SupportItemConfig& item, int currenciesBefore) {
    switch (item.type) {
        case SUPPORT_TYPE::HEALTH:
            return HealIcon();
        case SUPPORT_TYPE::SHIELD:
            return ShieldIcon();
        case SUPPORT_TYPE::ARMOR:
            return ArmorIcon();
        case SUPPORT_TYPE::CURRENCY:
            // Leaves the switch for the currency choice below; a type outside the enumeration gets
            // there as well.
            break;
    }
    // The first currency is a handful of coins, the larger ones bags.
    return currenciesBefore == 0 ? CoinsIcon() : CoinBagIcon();
}

IconDrawing SkillIcon(SPECIAL_TYPE type) {
    switch (type) {
        case SPECIAL_TYPE::SPEED:
            return SpeedIcon();
        case SPECIAL_TYPE::TRANSFORM:
            return BarrelIcon();
        case SPECIAL_TYPE::INVISIBLE:
            return InvisibleIcon();
        case SPECIAL_TYPE::MAGNET:
            return MagnetIcon();
    }
    // Reached just for a value outside the enumeration, which is drawn as speed.
    return SpeedIcon();
}

}  // namespace

// Builds the name from the prop's kind and, except for the barrel, its two colours, so stages with
// the same prop in different colours get separate icons. Build files the drawings under these
// names, so code that looks one up has to get the name from here too.
std::string IconLooks::DisguiseIcon(const StageTheme& theme) {
    std::string name = "Sprites/Icons/Disguise/" + std::string(NameOf(kDisguiseNames, theme.disguise));
    if (theme.disguise != DisguiseKind::Barrel)  // the others wear their stage's colours
        for (const Color& c : {theme.propColour, theme.propAccent}) {
            // Room for exactly a slash, six digits and the closing zero. Byte never exceeds 255,
            // so each channel takes two digits: (0.6, 0.38, 0.2) gives "/996133".
            char hex[8];
            std::snprintf(hex, sizeof hex, "/%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b));
            name += hex;
        }
    return name;
}

// Makes the whole set in one pass over the catalogue, the themes, the weapons and the fixed marks.
// The names come from the data, except those of disguises and marks, which are made or fixed in
// code.
engine::IconSet IconLooks::Build(const Catalogue& catalogue, const GunsData& guns,
                                 const std::vector<std::string>& bossKinds, const StageThemes& themes) {
    engine::IconSet icons;
    auto add = [&](const std::string& name, IconDrawing drawing) {
        // An entry without a preview name gets no icon. The drawing has already been built by
        // then, as it is an argument, and is moved into the call to save copying its shapes.
        if (!name.empty()) icons.Add(name, std::move(drawing));
    };
    for (const CharacterConfig& c : catalogue.characters)
        add(c.preview, CharacterIcon(c));
    // `bossKinds` runs parallel to the catalogue's bosses, index by index. It may be shorter:
    // bosses past its end pass an empty kind name to BossBuildOf instead of reading outside the
    // list.
    for (size_t i = 0; i < catalogue.bosses.size(); ++i)
        add(catalogue.bosses[i].preview,
            BossIcon(catalogue.bosses[i], BossBuildOf(i < bossKinds.size() ? bossKinds[i] : "")));
    // Counted after each icon is made, so the first currency item sees 0 and gets the coins, the
    // next sees 1 and gets a bag. An item without a preview name still counts.
    int currencies = 0;
    for (const SupportItemConfig& item : catalogue.supportItems) {
        add(item.preview, SupportIcon(item, currencies));
        if (item.type == SUPPORT_TYPE::CURRENCY) ++currencies;
    }
    for (const SpecialSkillConfig& skill : catalogue.specialSkills)
        add(skill.preview, SkillIcon(skill.type));
    add(catalogue.transformSkill.preview, BarrelIcon());
    // Several themes may yield the same name. Those using the barrel always do, and their drawings
    // are identical, because the barrel ignores the theme's colours.
    for (const auto& [themeName, theme] : themes.themes)
        add(DisguiseIcon(theme), DisguiseDrawing(theme));
    // The position in the list is the level, so the order of the guns decides their looks; entries
    // beyond the table repeat the last look. The swords below work the same way.
    for (size_t level = 0; level < guns.guns.size(); ++level)
        add(guns.guns[level].preview, GunIcon(static_cast<int>(level)));
    for (size_t level = 0; level < guns.swords.size(); ++level)
        add(guns.swords[level].preview, SwordIcon(static_cast<int>(level)));
    // Pairs each fixed name with the function that draws it. Keep the count equal to the number of
    // rows: a spare slot would hold a null function pointer, and the loop below calls every one.
    const std::array<std::pair<std::string_view, IconDrawing (*)()>, 11> marks{{
        {IconMarks::kGift, GiftIcon},
        {IconMarks::kSpecialGift, ChestIcon},
        {IconMarks::kVideo, VideoIcon},
        {IconMarks::kEnemy, EnemyIcon},
        {IconMarks::kBoss, BossMarkIcon},
        {IconMarks::kLock, LockIcon},
        {IconMarks::kSettings, SettingsIcon},
        {IconMarks::kStar, StarIcon},
        {IconMarks::kCalendar, CalendarIcon},
        {IconMarks::kCheck, CheckIcon},
        {IconMarks::kCoin, CoinIcon},
    }};
    for (const auto& [name, draw] : marks)
        add(std::string(name), draw());
    return icons;
}

}  // namespace game
