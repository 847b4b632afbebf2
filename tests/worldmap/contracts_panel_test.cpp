// The world map's contracts panel on its own canvas: the stacked cards, collecting fulfilled contracts with their
// ceremony (points paid, the contract marked, the save written), the level-up presentation that waits for a tap,
// and a contract collected at the top level.
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "interface/ui_fill_bar.h"
#include "progress/contract.h"
#include "progress/contracts_handler.h"
#include "progress/level_info.h"
#include "progress/save_game_handler.h"
#include "scenes/run_services.h"
#include "support/engine_fixture.h"
#include "worldmap/contracts_panel_template.h"
#include "worldmap/ui_airport_level.h"
#include "worldmap/ui_contract.h"
#include "worldmap/ui_contracts_panel.h"

namespace {

// Builds the panel on its own canvas and steps its routines through simulated time. Each test
// shapes the save game first (ratings, completed contracts, airport level, points or coins) and
// then calls open(), which keeps the built parts in made. card() and the checks on the
// presentation read made, so they only work after open(). The collecting tests start
// checkForCompletedContractsRoutine on the panel and then compare three things: the save, the
// cards still stacked and the panel's inTransition flag.
class ContractsPanelTest : public EngineTest {
 protected:
  ContractsPanelTest() { connectRunServices(engine); }
  SaveGameHandler& handler() { return engine.shared<SaveGameHandler>(); }
  SaveGame& saveGame() { return handler().getSaveGame(); }
  const Contract* contract(const std::string& id) { return handler().contractWithId(id, false); }
  void win(const std::string& level, LevelRating rating) {
    saveGame().setLevelRating(handler().levelWithId(level, false), rating, false);
  }
  // The progression chain up to "growing-the-business" (150 points, every level of the first region), fulfilled.
  void regionContractFulfilled() {
    for (const char* level : {"1-1", "1-2", "1-3", "1-4", "remote-villages"}) win(level, LevelRating::hat1);
    // Both earlier contracts are fulfilled by these wins too. Marking them as completed leaves
    // "growing-the-business" as the one for the collecting routine to pay out.
    saveGame().markContractAsCompleted(contract("taking-off"));
    saveGame().markContractAsCompleted(contract("remote-villages"));
  }
  UIContractsPanel& open() {
    Canvas& canvas = createCanvas(scene(), "Canvas", {1012.5f, 562.5f});
    RectTransform& root = *canvas.object().getComponent<RectTransform>();
    RectTransform& corner = createUIObject(scene(), "Corner", &root);
    corner.setSizeDelta({220, 300});
    made = worldmap::contractsPanel(corner, root, nullptr, [] {});
    // One frame runs before the panel is handed out, so a test reads it after its first update.
    frames(1);
    return *made.panel;
  }
  UIContract* card(const std::string& id) {
    // Cards are matched by the contract's address, not by its text. A null result means that no
    // card shows the contract, which is how the tests check that a collected card has gone.
    for (const auto& entry : made.panel->contractPanels)
      if (entry.contract == contract(id)) return entry.ui.get();
    return nullptr;
  }
  worldmap::ContractsPanel made;
};

TEST_F(ContractsPanelTest, AFulfilledContractIsCollectedAndTheLevelUpWaitsForATap) {
  regionContractFulfilled();
  saveGame().airportLevel = 3;
  // 800 points and the contract's 150 make 950. Level 3 needs 900, so the airport reaches level 4
  // with 50 points left over.
  saveGame().airportPoints = 800;
  UIContractsPanel& panel = open();
  ASSERT_NE(card("growing-the-business"), nullptr);
  panel.startRoutine(panel.checkForCompletedContractsRoutine(0.5f));
  // Just past the routine's delay of 0.5 seconds: the payment must already be in the save although
  // the ceremony has barely begun.
  seconds(0.6);
  // Paid and saved as the ceremony begins.
  EXPECT_TRUE(contract("growing-the-business")->isContractCompleted(saveGame()));
  EXPECT_EQ(saveGame().airportLevel, 4);
  EXPECT_EQ(saveGame().airportPoints, 50);
  EXPECT_FALSE(saveGame().needsSave);
  EXPECT_TRUE(panel.inTransition);
  seconds(4);
  UIAirportLevel& presentation = *made.airportLevel;
  ASSERT_TRUE(presentation.isWaitingForTap()) << "a level-up stays until the player goes on";
  // The save is at level 4 by now, but the presentation still shows the level just finished: its
  // bar is full at 900 of 900.
  EXPECT_EQ(presentation.fillBar->total, 900);
  EXPECT_EQ(presentation.fillBar->initialFill, 900);
  // Far longer than the ceremony takes without a level-up, so a presentation that closed by itself
  // would be caught here.
  seconds(10);
  EXPECT_TRUE(panel.inTransition);
  presentation.continuePressed();
  seconds(1.5);
  EXPECT_FALSE(panel.inTransition);
  EXPECT_FALSE(presentation.object().activeSelf());
  EXPECT_EQ(card("growing-the-business"), nullptr);
  EXPECT_EQ(panel.levelBar->total, 2000) << "the bar shows the next level";
  EXPECT_EQ(panel.levelBar->initialFill, 50);
}

TEST_F(ContractsPanelTest, WithoutALevelUpTheBarFillsAndThePresentationGoesByItself) {
  regionContractFulfilled();
  saveGame().airportLevel = 3;
  // 100 and 150 make 250, short of the 900 that level 3 needs, so no level-up interrupts the
  // ceremony and no tap is given.
  saveGame().airportPoints = 100;
  UIContractsPanel& panel = open();
  panel.startRoutine(panel.checkForCompletedContractsRoutine(0));
  seconds(5);
  EXPECT_FALSE(panel.inTransition);
  EXPECT_EQ(saveGame().airportLevel, 3);
  EXPECT_EQ(saveGame().airportPoints, 250);
  EXPECT_EQ(card("growing-the-business"), nullptr);
  EXPECT_NE(card("early-adopters"), nullptr) << "the rest of the chain stays on offer";
}

TEST_F(ContractsPanelTest, AtTheTopLevelTheCardGoesWithoutACeremony) {
  regionContractFulfilled();
  saveGame().airportLevel = handler().maxAirportLevel;
  UIContractsPanel& panel = open();
  panel.startRoutine(panel.checkForCompletedContractsRoutine(0));
  // Two frames are enough only because nothing is presented; a ceremony would still hold
  // inTransition here.
  frames(2);
  EXPECT_TRUE(contract("growing-the-business")->isContractCompleted(saveGame()));
  EXPECT_EQ(card("growing-the-business"), nullptr);
  EXPECT_FALSE(panel.inTransition);
  EXPECT_FALSE(panel.levelBar->maskRect->object().activeSelf()) << "no fill at the top";
}

TEST_F(ContractsPanelTest, TheStackShowsTheFirstCardOnTopAndEachLowerOneATenthDarker) {
  win("1-1", LevelRating::hat1);
  UIContractsPanel& panel = open();
  ASSERT_GE(panel.contractPanels.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    UIContract& c = *panel.contractPanels[i].ui;
    // The factor is 1 for the first card, 0.9 for the second and 0.8 for the third, applied to
    // each card's own default colour.
    float k = 1 - static_cast<float>(i) / 10;
    EXPECT_NEAR(c.background->color().r, c.defaultColor.r * k, 1e-4f) << i;
    EXPECT_EQ(c.icon->object().activeSelf(), i == 0) << i;
  }
  // Pressing a card fans the stack out. The third card, at 0.8 of its colour before, must be back
  // at its full default colour.
  panel.onPress(*panel.contractPanels[0].ui);
  EXPECT_TRUE(panel.isVisible);
  EXPECT_NEAR(panel.contractPanels[2].ui->background->color().r, panel.contractPanels[2].ui->defaultColor.r, 1e-4f);
}

TEST_F(ContractsPanelTest, ACardsBarFillsWithTheProgressToItsFullWidthAtMost) {
  saveGame().addCoins(1000, false);
  UIContractsPanel& panel = open();
  ContractsHandler& contracts = ContractsHandler::of(engine);
  UIContract& c = *panel.contractPanels.front().ui;
  // The bar's back gives the full width, so the expected fills follow the layout: 38 percent is
  // 0.38 of it, and 250 percent is held at 1.
  const float full = c.barBackRect->size().x;
  c.showContract(contract("expanding-the-empire"), contracts, 38, false);
  EXPECT_NEAR(c.barFillRect->sizeDelta().x, full * 0.38f, 1e-3f);
  EXPECT_EQ(c.pointsLabel->text(), "+200");
  c.showContract(contract("expanding-the-empire"), contracts, 250, false);
  EXPECT_NEAR(c.barFillRect->sizeDelta().x, full, 1e-3f);
  // A completed contract passes no progress at all; the bar is hidden and the label changes from
  // points to "Done".
  c.showContract(contract("taking-off"), contracts, std::nullopt, true);
  EXPECT_FALSE(c.barMaskObject->activeSelf());
  EXPECT_EQ(c.pointsLabel->text(), "Done");
}

}  // namespace
