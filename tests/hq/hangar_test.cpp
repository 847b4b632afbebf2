// The hangar: each model's state from the save game, its panel, buying (once, and only with coins enough),
// the unlock show and equipping, which the next level flies.
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "hq/hq_airplane_cloth.h"
#include "hq/hq_airplane_equip.h"
#include "hq/hq_airplane_highlight.h"
#include "hq/hq_airplane_info_ui.h"
#include "hq/hq_airplane_unlock_animation.h"
#include "hq_fixture.h"
#include "progress/airplane_info.h"

namespace {

using HQAirplaneInfo = HQAirplaneInfoUI::Info;

// Opens the hangar from a prepared save game and checks that model states, panel values, purchases
// and equipping agree with it. Each test fills the save game before open(), because the scene
// takes its starting state from it. From then on the tests call the scene's components directly,
// in place of taps, and step time wherever a show or a move has to finish. info() asks the
// highlight component with the save game as it is at that moment, so a change of coins shows
// without opening the scene again.
class HangarTest : public HQTest {
 protected:
  HQAirplaneHighlight& highlight() { return the<HQAirplaneHighlight>(); }
  HQAirplaneInfo info(const std::string& id) { return highlight().infoAboutAirplane(model(id), saveGame()); }
};

TEST_F(HangarTest, ModelsAreHiddenCoveredOrOwnedByTheSaveGame) {
  namedAirport(2);
  saveGame().coins = 300;
  saveGame().unlockAirplane(airplane("heron"));
  open();
  // At airport level 2 the three states look different: robin's model is switched off altogether,
  // swift stands under its cloth, and heron, unlocked in the save game, stands without one.
  EXPECT_EQ(model("robin").state, HQAirplane::State::unavailable);
  EXPECT_FALSE(model("robin").model->activeSelf());

  HQAirplane& swift = model("swift");
  EXPECT_EQ(swift.state, HQAirplane::State::locked);
  EXPECT_TRUE(swift.cloth->object().activeSelf());
  HQAirplaneInfo locked = info("swift");
  // A locked model keeps its name back but still gives its price, so the player knows what to save
  // for.
  EXPECT_EQ(locked.airplaneName, "???");
  EXPECT_FALSE(locked.purchased);
  EXPECT_EQ(locked.price, 250);
  EXPECT_TRUE(locked.purchaseAvailable);
  // One coin below the price of 250. The info has to be asked for again, since the copy in locked
  // still holds the answer for 300 coins.
  saveGame().coins = 249;
  EXPECT_FALSE(info("swift").purchaseAvailable);

  HQAirplane& heron = model("heron");
  EXPECT_EQ(heron.state, HQAirplane::State::available);
  EXPECT_FALSE(heron.cloth->object().activeSelf());
  HQAirplaneInfo owned = info("heron");
  EXPECT_EQ(owned.airplaneName, "Heron");
  EXPECT_EQ(owned.equippable, HQAirplaneInfoUI::EquipStatus::equippable);
  EXPECT_EQ(info("pelican").equippable, HQAirplaneInfoUI::EquipStatus::hide) << "equipped";
  EXPECT_EQ(owned.capacity, 7);
  EXPECT_EQ(owned.speed, 2);
  EXPECT_EQ(owned.revenue, 1);
}

TEST_F(HangarTest, APanelShowsTheMarkedModelsValuesAndItsButton) {
  namedAirport(2);
  saveGame().coins = 100;
  open();
  HQAirplaneInfoUI& panel = *highlight().smallAirplaneUI;
  panel.applyInfoUI(info("swift"), std::nullopt);
  EXPECT_EQ(panel.airplaneTitle->text(), "???");
  // The raw markup is compared, so the sprite index counts too: 0 follows the capacity, 1 the
  // speed, 2 the revenue, and 2 again the price.
  EXPECT_EQ(panel.capacityLabel->text(), "<mspace=24>3<sprite=0>");
  EXPECT_EQ(panel.speedLabel->text(), "<mspace=24>3<sprite=1>");
  EXPECT_EQ(panel.revenueLabel->text(), "<mspace=24>2<sprite=2>");
  EXPECT_EQ(panel.priceLabel->text(), "<mspace=15>250</mspace><sprite=2>");
  EXPECT_TRUE(panel.purchaseButton->object().activeSelf());
  EXPECT_FALSE(panel.purchaseButton->interactable()) << "100 coins do not buy it";
  EXPECT_FALSE(panel.equipButton->object().activeSelf());
  // The same panel goes from a locked model to an equipped one, so whatever was switched on for
  // swift has to be switched off again. The title is in capitals here, although info() gives names
  // as "Heron".
  panel.applyInfoUI(info("sparrow"), std::nullopt);
  EXPECT_EQ(panel.airplaneTitle->text(), "SPARROW");
  EXPECT_FALSE(panel.purchaseButton->object().activeSelf());
  EXPECT_FALSE(panel.priceParent->activeSelf());
  EXPECT_FALSE(panel.equipButton->object().activeSelf()) << "it is equipped";
}

TEST_F(HangarTest, BuyingPaysOnceEvenWhenPressedAgainAndEquipsTheModelAfterDone) {
  namedAirport(2);
  saveGame().coins = 1000;
  open();
  HQAirplaneStates& states = the<HQAirplaneStates>();
  HQAirplane& swift = model("swift");
  // The price of 250 is taken once: 1000 - 250 = 750. A second payment would leave 500.
  states.purchaseAirplane(&swift);
  states.purchaseAirplane(&swift);  // a second tap during the show
  EXPECT_EQ(saveGame().coins, 750);
  EXPECT_TRUE(airplane("swift")->isUnlocked(saveGame()));
  EXPECT_FALSE(saveGame().needsSave);
  HQAirplaneUnlockAnimation& show = the<HQAirplaneUnlockAnimation>();
  EXPECT_TRUE(show.isShowing());
  EXPECT_TRUE(swift.isSpotlightVisible());
  seconds(2.1);
  ASSERT_TRUE(show.unlockPanel->object().activeSelf());
  EXPECT_EQ(show.unlockPanel->airplaneNameLabel->text(), "SWIFT");
  EXPECT_EQ(saveGame().selectedLightAirplane, airplane("sparrow")) << "equipped only after Done";

  // Done ends the show and makes swift the selected light airplane. Until this call the selection
  // stays with sparrow, although swift is already paid for and unlocked.
  show.donePressed(*show.unlockPanel);
  EXPECT_FALSE(show.isShowing());
  EXPECT_FALSE(swift.isSpotlightVisible());
  EXPECT_EQ(saveGame().selectedLightAirplane, airplane("swift"));
  EXPECT_FALSE(saveGame().needsSave) << "saved at once";
  EXPECT_EQ(the<HQAirplaneEquip>().smallEquipped(), &swift);
  // Equipping changes the save game at once, but the model needs time to travel, so its position
  // is compared a second later.
  seconds(1);
  EXPECT_NEAR(glm::distance(swift.transform().position(), Vec3{-4.5f, 0, 2.5f}), 0, 1e-3f) << "on the display place";

  // Without coins enough nothing is bought.
  saveGame().coins = 100;
  saveGame().airportLevel = 3;
  // A refused purchase leaves both the coins and the unlock as they were. A null model is a
  // caller's error instead, and throws.
  states.purchaseAirplane(&model("robin"));
  EXPECT_EQ(saveGame().coins, 100);
  EXPECT_FALSE(airplane("robin")->isUnlocked(saveGame()));
  EXPECT_THROW(states.purchaseAirplane(nullptr), std::invalid_argument);
}

TEST_F(HangarTest, UprightOnAPhoneTheMiddlePanelShowsTheEquippedPairLightFirst) {
  // The screen is taller than wide before the scene opens, so one middle mark stands for the pair
  // while the small and big marks stay empty. Turning to landscape below swaps the two
  // arrangements within the same scene.
  engine.device().setScreenSize(720, 1280);
  namedAirport(1);
  open();
  frames(30);
  HQAirplaneHighlight& marks = highlight();
  EXPECT_EQ(marks.markedSmallAirplane(), nullptr);
  EXPECT_EQ(marks.markedBigAirplane(), nullptr);
  ASSERT_NE(marks.markedMiddleAirplane(), nullptr);
  HQAirplaneInfoUI& middle = *marks.middleAirplaneUI;
  EXPECT_EQ(middle.currentSelectionNames, "info1: Sparrow, info2: Pelican");
  EXPECT_TRUE(middle.airplaneTitle2->object().activeSelf());

  engine.device().setScreenSize(1280, 720);
  frames(30);
  EXPECT_EQ(marks.markedSmallAirplane(), &model("sparrow"));
  EXPECT_EQ(marks.markedBigAirplane(), &model("pelican"));
  EXPECT_EQ(marks.markedMiddleAirplane(), nullptr);
}

TEST_F(HangarTest, AModelOnItsWayToTheDisplayPlaceIsNotMarked) {
  namedAirport(2);
  saveGame().unlockAirplane(airplane("swift"));
  open();
  frames(10);
  HQAirplaneEquip& equip = the<HQAirplaneEquip>();
  equip.equipAirplane(model("swift"));
  EXPECT_EQ(saveGame().selectedLightAirplane, airplane("swift"));
  frames(1);
  // Swift goes out to the display place while Sparrow goes back to its place in the row.
  std::vector<Ref<HQAirplane>> light{Ref<HQAirplane>(&model("swift")), Ref<HQAirplane>(&model("sparrow"))};
  // A reach of 100 around 0 takes in both places, so only their being on the move can rule the two
  // models out.
  EXPECT_EQ(HQAirplaneHighlight::closestAirplane(light, 0, 100), nullptr);
  seconds(1);
  // Once both have arrived, a reach of 1 is enough to tell them apart: swift at 2.5 on the display
  // place, sparrow at -9 in the row.
  EXPECT_EQ(HQAirplaneHighlight::closestAirplane(light, 2.5f, 1), &model("swift"));
  EXPECT_EQ(HQAirplaneHighlight::closestAirplane(light, -9, 1), &model("sparrow"));
}

}  // namespace
