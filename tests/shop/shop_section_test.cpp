// A shop section's cells open one after another as it slides in, and the section goes inactive once they have
// folded as it slides out, unless it was sent in again meanwhile.
#include "anim/scale_animation.h"
#include "shop/shop_purchase_cell.h"
#include "shop/shop_section.h"
#include "support/engine_fixture.h"

namespace {

class ShopSectionTest : public EngineTest {
 protected:
  ShopSectionTest() {
    SceneObject& root = createObject("Section");
    section = &root.addComponent<ShopSection>();
    for (int i = 0; i < 10; ++i) {
      SceneObject& o = createObject("Cell " + std::to_string(i), &root.transform());
      auto& cell = o.addComponent<ShopPurchaseCell>();
      auto& scale = o.addComponent<ScaleAnimation>();
      scale.ignoreTimeScale = true;
      cell.scaleAnimation = scale;
      section->cells.emplace_back(cell);
    }
  }
  float openness(int cell) { return section->cells[cell]->transform().localScale().y; }
  ShopSection* section = nullptr;
};

TEST_F(ShopSectionTest, TheTenthCellOpens0_29sInAndTheSectionGoesAway1_2sAfterItSlidOut) {
  section->object().setActive(false);
  section->animateIn();
  EXPECT_EQ(openness(0), 0) << "every cell flat as the section is enabled";
  seconds(0.28);
  EXPECT_GT(openness(0), 0);
  EXPECT_EQ(openness(9), 0);
  seconds(0.03);
  EXPECT_GT(openness(9), 0) << "0.2 + 0.01 × 9 seconds after";
  seconds(0.3);
  EXPECT_FLOAT_EQ(openness(9), 1);

  section->animateOut();
  seconds(1.18);
  EXPECT_EQ(openness(9), 0);
  EXPECT_TRUE(section->object().activeSelf()) << "until 10 × 0.1 + 0.2 seconds have passed";
  seconds(0.04);
  EXPECT_FALSE(section->object().activeSelf());

  section->animateIn();
  seconds(0.5);
  section->animateOut();
  seconds(0.6);
  section->animateIn();  // back before the out was done
  seconds(1);
  EXPECT_TRUE(section->object().activeSelf());
  EXPECT_FLOAT_EQ(openness(9), 1);
}

}  // namespace
