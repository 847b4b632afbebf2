// The contracts panel on the world map: a win's fulfilled contract is collected once the region's buttons are
// shown, the headquarters button appears with the contract that opens the airport and leads there, and the daily
// contract's card leads into its level.
#include <gtest/gtest.h>

#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "progress/contract.h"
#include "progress/contracts_handler.h"
#include "worldmap/ui_airport_level.h"
#include "worldmap/ui_contracts_panel.h"
#include "worldmap/ui_hq_button.h"
#include "worldmap/world_map_fixture.h"

namespace {

// Runs the contracts panel inside the real map scene, where it shares the save with the map's
// controller and the headquarters button. The helpers look everything up through map() at each
// call, so they follow a newly loaded map but need the level select scene to be open. Wins go into
// the save before openMap(), whose argument decides whether fulfilled contracts are still there to
// collect.
class MapContractsTest : public WorldMapTest {
 protected:
  UIContractsPanel& panel() { return *map().contractsPanel; }
  UIAirportLevel& presentation() { return *panel().airportLevel; }
  SceneObject& hqButton() { return map().HQButtonImage->object(); }
};

TEST_F(MapContractsTest, TheContractThatOpensTheAirportShowsItsButtonOnceThePlayerTaps) {
  won({"1-1", "1-2"}, LevelRating::hat1);  // "taking-off" fulfilled, not collected yet; nothing after it
  // False keeps "taking-off" uncollected; by default openMap() would mark it as completed and
  // there would be no ceremony to watch.
  openMap(false);
  EXPECT_FALSE(hqButton().activeSelf()) << "the airport is not open yet";
  seconds(5);
  EXPECT_TRUE(log.contains("Collected contract taking-off"));
  EXPECT_TRUE(handler().contractWithId("taking-off")->isContractCompleted(save()));
  ASSERT_TRUE(presentation().isWaitingForTap()) << "the airport's opening stays until the player goes on";
  // The contract is already completed in the save, yet the button waits for the tap, so it does
  // not appear behind the presentation.
  EXPECT_FALSE(hqButton().activeSelf());
  presentation().continuePressed();
  seconds(2);
  EXPECT_FALSE(panel().inTransition);
  EXPECT_TRUE(hqButton().activeSelf()) << "open now, without leaving the map";
  UIHQButton& hq = *map().HQButtonImage;
  EXPECT_EQ(hq.shownImage(), hq.levelImages.front().get());
}

TEST_F(MapContractsTest, AnOpenAirportShowsItsStageOnTheButtonWhichLeadsToTheHeadquarters) {
  won({"1-1", "1-2"});
  // The stage images are counted from 0, so airport level 3 shows levelImages[2].
  save().airportLevel = 3;
  // The default collects "taking-off" beforehand, so the airport is open from the first frame.
  openMap();
  UIHQButton& hq = *map().HQButtonImage;
  EXPECT_TRUE(hq.object().activeSelf());
  EXPECT_EQ(hq.shownImage(), hq.levelImages[2].get());
  seconds(2);
  tapScreen(engine, hq.object().getComponent<RectTransform>()->screenRect().center());
  seconds(2);
  EXPECT_TRUE(log.contains("Entered Airport"));
}

TEST_F(MapContractsTest, TheDailyContractsCardEntersTodaysLevelFromTheFannedOutCards) {
  wonRegion("1");
  openMap();
  const Contract* daily = ContractsHandler::of(engine).currentDailyContract(save());
  ASSERT_NE(daily, nullptr);
  // The tap below needs a level to enter, so a daily contract without one has to stop the test
  // here.
  ASSERT_NE(daily->goal.targetLevel, nullptr);
  seconds(2);
  // The cards start stacked; pressing the front one fans them out, after which the play button can
  // be reached.
  panel().onPress(*panel().contractPanels.front().ui);
  seconds(1);
  ASSERT_TRUE(panel().isVisible);
  SceneObject* play = nullptr;
  for (const UIContractsPanel::ContractAndUI& card : panel().contractPanels) {
    // Checked on each card: only the daily contract's card may offer a way into a level.
    EXPECT_EQ(card.ui->playButton->activeSelf(), card.contract == daily) << card.contract->contractId;
    if (card.contract == daily) play = card.ui->playButton.get();
  }
  ASSERT_NE(play, nullptr);
  tapScreen(engine, play->getComponent<RectTransform>()->screenRect().center());
  seconds(3);
  EXPECT_TRUE(log.contains("Entered level " + daily->goal.targetLevel->levelId));
}

}  // namespace
