/*
 * Checks the layout arithmetic: where a rectangle lands on the canvas given its anchors, pivot,
 * size, parent transforms and the screen size. Tests set the fields and read the result straight
 * away, with no frame in between, so layout has to be up to date whenever it is asked for.
 * Expected values are in canvas units, with the origin at the lower left and y pointing up.
 * ExpectRect does most of the comparing, and two tables cover the anchor and screen cases.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "UiFixture.h"
#include "engine/platform/Screen.h"

using namespace engine;
using uitest::UiTest;

namespace {

// A failure is reported at a line in this helper, so what is needed to tell which check it came
// from.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

struct LayoutCase {
    const char* name;
    // Size is the span between the anchors plus sizeDelta. The pivot point sits at the anchors
    // plus anchoredPosition, and the lower-left corner is that point minus pivot times size.
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;  // in a 1000 x 500 parent whose lower-left corner is at (40, 60) on the canvas
};

std::ostream& operator<<(std::ostream& os, const LayoutCase& c) {
    return os << c.name;
}

class RectLayout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, ComputesCanvasRectFromAnchorsPivotAndSize) {
    const LayoutCase& c = GetParam();
    RectTransform* parent = Box("parent", 1000, 500);
    // With anchors and pivot at zero, the anchored position is the parent's lower-left corner
    // itself, which gives the (40, 60) that the expected values count on.
    parent->anchorMin = parent->anchorMax = {0, 0};
    parent->pivot = {0, 0};
    parent->SetAnchoredPosition({40, 60});

    RectTransform* rt = Box("child", 0, 0, 0, 0, &parent->transform());
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->SetAnchoredPosition(c.anchoredPosition);
    ExpectRect(rt->GetCanvasRect(), c.expected, c.name);
}

// For the margins case, the width is 1000 - 40 = 960 and the pivot is at x 40 + 500 = 540, so the
// left edge is 540 - 480 = 60. For the top-right case, the pivot is at (1040 - 10, 560 - 10) =
// (1030, 550), and taking off the full size gives (830, 450).
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayout,
    ::testing::Values(
        LayoutCase{
            "stretched covers parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {40, 60, 1000, 500}},
        LayoutCase{"stretched with 20-unit margins",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {-40, -40},
                   {0, 0},
                   {60, 80, 960, 460}},
        LayoutCase{"centred 200 x 100",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {200, 100},
                   {0, 0},
                   {440, 260, 200, 100}},
        LayoutCase{"centred box moved by its anchored position",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {200, 100},
                   {100, -50},
                   {540, 210, 200, 100}},
        LayoutCase{"top-right corner, pivot at its own top-right",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {200, 100},
                   {-10, -10},
                   {830, 450, 200, 100}},
        LayoutCase{"bottom strip stretched horizontally",
                   {0, 0},
                   {1, 0},
                   {0.5f, 0},
                   {0, 120},
                   {0, 0},
                   {40, 60, 1000, 120}}));

TEST_F(UiTest, ChildFollowsItsMovedAndScaledParent) {
    RectTransform* parent = Box("parent", 400, 400);
    // Its centre is 100 to the right of the parent's, at (640, 960), so its left edge is at 590
    // and its bottom at 935.
    RectTransform* child = Box("child", 100, 50, 100, 0, &parent->transform());
    ExpectRect(child->GetCanvasRect(), {540 + 50, 960 - 25, 100, 50}, "at rest");

    // A tween of the parent's local position moves the child with it.
    parent->transform().SetLocalPosition({0, 300, 0});
    ExpectRect(child->GetCanvasRect(), {590, 1235, 100, 50}, "parent moved up");

    // A popup window scaling up from 0 scales its content about the window's pivot.
    parent->transform().SetLocalScale({0.5f, 0.5f, 1});
    // The parent's pivot is now at (540, 1260). The child's offset shrinks from 100 to 50 and its
    // size to 50 x 25, so its left edge is 540 + 50 - 25 = 565.
    ExpectRect(child->GetCanvasRect(), {540 + 25, 1260 - 12.5f, 50, 25}, "parent at half scale");
    parent->transform().SetLocalScale({0, 0, 1});
    // A zero scale must give an empty rectangle, not an invalid number.
    EXPECT_EQ(child->GetCanvasRect().width, 0);
}

TEST_F(UiTest, RotatedParentTurnsChildCornersAndLocalPointsRoundTrip) {
    RectTransform* parent = Box("parent", 400, 200);
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    // The offset (100, 0) turns into (0, 100), so the centre moves to (540, 1060), and the 100 x
    // 20 box covers 20 x 100.
    RectTransform* child = Box("child", 100, 20, 100, 0, &parent->transform());
    // Turned a quarter anticlockwise, the child that sat to the right now sits above, standing upright.
    ExpectRect(child->GetCanvasRect(), {540 - 10, 960 + 50, 20, 100}, "rotated");

    // Two different values with different signs, so swapped axes or a lost sign would show up.
    const Vec2 local{12, -7};
    const Vec2 back = child->CanvasToLocal(child->LocalToCanvas(local));
    EXPECT_NEAR(back.x, local.x, 1e-3);
    EXPECT_NEAR(back.y, local.y, 1e-3);
}

TEST_F(UiTest, PlainTransformInBetweenPassesParentRectThrough) {
    RectTransform* panel = Box("panel", 600, 300);
    GameObject* group = GameObject::Create("group");
    group->transform().SetParent(&panel->transform(), false);
    // The group has no rectangle of its own. If it counted as an empty one, the stretched fill
    // would collapse to nothing.
    RectTransform* fill = Box("fill", 0, 0, 0, 0, &group->transform());
    fill->Stretch();
    ExpectRect(fill->GetCanvasRect(), panel->GetCanvasRect(), "through a plain transform");
}

struct ScreenCase {
    Vec2 screen;
    // 0 follows the width, 1 the height, and values between blend the two.
    float match;
    Vec2 canvasSize;
};

class CanvasScaling : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScaling, CanvasUnitsFollowTheMatchedSide) {
    const ScreenCase& c = GetParam();
    Screen::SetSize(c.screen);
    canvas->matchWidthOrHeight = c.match;
    // The tolerance is wide because the expected sizes in the table are rounded.
    EXPECT_NEAR(canvas->Size().x, c.canvasSize.x, 0.5);
    EXPECT_NEAR(canvas->Size().y, c.canvasSize.y, 0.5);

    // A full-screen panel covers the whole canvas, and the screen's far corner maps to the canvas's.
    RectTransform* panel = Box("panel", 0, 0);
    panel->Stretch();
    // Compared with the canvas's own size, since the rounded table values would miss ExpectRect's
    // tolerance of 0.001.
    ExpectRect(panel->GetCanvasRect(), {0, 0, canvas->Size().x, canvas->Size().y}, "stretched panel");
    const Vec2 corner = canvas->ScreenToCanvas(c.screen);
    EXPECT_NEAR(corner.x, c.canvasSize.x, 0.5);
    EXPECT_NEAR(corner.y, c.canvasSize.y, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         ::testing::Values(ScreenCase{{540, 960}, 0, {1080, 1920}},    // the default window
                                           ScreenCase{{1080, 2340}, 0, {1080, 2340}},  // a tall phone
                                           ScreenCase{
                                               {1080, 2340}, 1, {886.2f, 1920}},       // same, height matched
                                           ScreenCase{{1536, 2048}, 0, {1080, 1440}},  // a tablet
                                           ScreenCase{{2160, 1920}, 0.5f, {1527.4f, 1357.6f}}));

}  // namespace
