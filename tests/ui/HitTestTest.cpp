#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiTest;

namespace {

std::vector<std::string> Names(const std::vector<DrawItem>& items) {
    std::vector<std::string> names;
    for (const DrawItem& i : items)
        names.push_back(i.object->GetName());
    return names;
}

TEST_F(UiTest, DrawListIsDepthFirstInSiblingOrderAndSkipsWhatIsNotShown) {
    Image* a = ImageBox("a", 100, 100);
    ImageBox("a1", 50, 50, 0, 0, &a->transform());
    Image* hidden = ImageBox("hidden", 50, 50, 0, 0, &a->transform());
    ImageBox("hiddenChild", 10, 10, 0, 0, &hidden->transform());
    ImageBox("b", 100, 100);
    Image* off = ImageBox("disabledGraphic", 100, 100);
    hidden->gameObject().SetActive(false);
    off->SetEnabled(false);

    EXPECT_EQ(Names(canvas->CollectDrawList()), (std::vector<std::string>{"a", "a1", "b"}));

    // Moving an element to the end of its siblings brings it to the top.
    a->transform().SetAsLastSibling();
    EXPECT_EQ(Names(canvas->CollectDrawList()), (std::vector<std::string>{"b", "a", "a1"}));
}

TEST_F(UiTest, HitTestPicksTopmostInDrawOrder) {
    Image* back = ImageBox("back", 600, 600);
    ImageBox("child", 200, 200, 0, 0, &back->transform());
    ImageBox("front", 100, 100, 250, 250);  // over back's top-right corner, drawn after child

    EXPECT_EQ(TopAt(540, 960), "child");  // a child is drawn over its parent
    EXPECT_EQ(TopAt(540 + 250, 960 + 250), "front");
    EXPECT_EQ(TopAt(540 + 200, 960 - 200), "back");
    EXPECT_EQ(TopAt(10, 10), "(none)");

    // A second canvas with a higher sorting order lies over the first, whatever their creation order.
    auto* overlay = GameObject::Create("Overlay")->AddComponent<Canvas>();
    auto* cover = RectTransform::Create("cover", &overlay->transform());
    cover->sizeDelta = {100, 100};
    cover->gameObject().AddComponent<Image>();
    overlay->sortingOrder = -1;
    EXPECT_EQ(TopAt(540, 960), "child");
    overlay->sortingOrder = 5;
    EXPECT_EQ(TopAt(540, 960), "cover");
    EXPECT_EQ(Names(Canvas::CollectAllDrawLists()).back(), "cover");
}

TEST_F(UiTest, HitTestSkipsNonTargetsInactiveAndZeroScale) {
    ImageBox("below", 400, 400);
    Image* glass = ImageBox("glass", 400, 400);
    Image* popup = ImageBox("popup", 400, 400);
    Box("label", 400, 400, 0, 0, &popup->transform())->gameObject().AddComponent<Text>();

    glass->raycastTarget = false;
    popup->gameObject().SetActive(false);
    EXPECT_EQ(TopAt(540, 960), "below");

    popup->gameObject().SetActive(true);
    EXPECT_EQ(TopAt(540, 960), "label");

    // A window that is scaled to nothing at the start of its show animation cannot be hit.
    popup->transform().SetLocalScale({0, 0, 1});
    EXPECT_EQ(TopAt(540, 960), "below");

    // Transparent is not the same as not there: a clear blocker still takes pointers.
    popup->transform().SetLocalScale({1, 1, 1});
    popup->color = Color::Clear();
    popup->transform().GetChild(0)->gameObject().SetActive(false);
    EXPECT_EQ(TopAt(540, 960), "popup");
}

TEST_F(UiTest, RotatedElementIsHitInsideItsTurnedShapeOnly) {
    Image* bar = ImageBox("bar", 400, 40);
    bar->transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(TopAt(540, 960 + 150), "bar");
    EXPECT_EQ(TopAt(540 + 150, 960), "(none)");
}

// The interface's own components are found by their kind rather than by a cast: the answer must still be
// the cast's, for the kind's class and for the classes derived from it.
TEST_F(UiTest, ComponentsFoundByKindAreExactlyThoseACastFinds) {
    RectTransform* rect = Box("mixed", 100, 100);
    GameObject& go = rect->gameObject();
    Text* text = go.AddComponent<Text>();
    Image* image = go.AddComponent<Image>();

    EXPECT_EQ(go.GetComponent<RectTransform>(), rect);
    EXPECT_EQ(go.GetComponent<Graphic>(), text) << "the first graphic, whichever class it is";
    EXPECT_EQ(go.GetComponent<Image>(), image) << "a class derived from a kind's class is still cast";
    EXPECT_EQ(go.GetComponent<Text>(), text);
    EXPECT_EQ(go.GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(canvas->gameObject().GetComponent<Canvas>(), canvas);
    EXPECT_EQ(canvas->gameObject().GetComponent<Graphic>(), nullptr);

    Component::Destroy(text);
    EXPECT_EQ(go.GetComponent<Graphic>(), image) << "a destroyed one is skipped at once";
    EXPECT_EQ(Canvas::RootOf(go), canvas);
}

}  // namespace
