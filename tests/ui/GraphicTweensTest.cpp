#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/GraphicTweens.h"

using namespace engine;
using uitest::UiTest;

namespace {

TEST_F(UiTest, FadeAndFillTweensEndOnTheirTargetsAndStopWithTheGraphic) {
    Image* fade = ImageBox("Fade", 100, 100);
    Image* bar = ImageBox("Bar", 100, 20);
    bar->type = ImageType::Filled;
    bar->SetFillAmount(0);
    DOFade(*fade, 0, 0.5f);
    DOFillAmount(*bar, 1, 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(fade->color.a, 0);
    EXPECT_GT(bar->fillAmount(), 0.2f);
    EXPECT_LT(bar->fillAmount(), 1);

    // The loading bar's object goes away mid-fill: its tween must never touch it again.
    GameObject::Destroy(&bar->gameObject());
    Frames(60);
}

}  // namespace
