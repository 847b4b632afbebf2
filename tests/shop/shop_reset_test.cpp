// Resetting all data: only after the confirmation's five-second countdown; then the save file is gone, the run
// begins anew (nothing of the old run's hand-overs is left) and the start scene opens. A delete that fails says so
// and leaves the progress as it was.
#include "engine/ui/scroll_rect.h"
#include "interface/ui_message.h"
#include "play/world_map_transition.h"
#include "shop/shop_section.h"
#include "shop_fixture.h"
#include "progress/content_catalogue.h"
#include "worldmap/level_select_ui.h"
#include "worldmap/world_region.h"

namespace {

// The machine's file system, except that removing a file fails.
class UndeletableFiles : public FileSystem {
 public:
  bool remove(const std::string& path, std::string& error) override {
    error = "cannot remove " + path + ": Permission denied";
    return false;
  }
};

class ShopResetTest : public ShopTest {
 protected:
  // Progress in the file, a value handed from one scene to the next, and a region unlock the map still owes.
  void makeProgress() {
    saveGame().addCoins(500, true);
    ASSERT_TRUE(saveFileExists());
    engine.shared<WorldMapTransition>().title = "Green Valley";
    engine.shared<LevelSelectPendingUnlock>().shouldUnlockNewRegionsFromRegion = handler().catalogue().findRegion("1");
  }
  // The list scrolled to its end, where the reset cell is, and the confirmation asked for.
  UIMessage& askToReset() {
    shop().settingsSection->scrollRect->setScrollPosition(10000);
    frames(1);
    tap(settings().resetDataButton);
    UIMessage* message = scene().findObjectOfType<UIMessage>();
    if (!message) throw std::runtime_error("no confirmation");
    return *message;
  }
};

TEST_F(ShopResetTest, OnlyAfterTheCountdownDoesItDeleteEverythingAndBeginAgainAtTheStart) {
  makeProgress();
  openShop();
  UIMessage& confirmation = askToReset();
  seconds(3);
  tap(confirmation.actionButton);
  EXPECT_EQ(confirmation.actionButtonTitle->text(), "2") << "still counting";
  EXPECT_TRUE(saveFileExists()) << "a tap at 3 s does nothing";
  seconds(2.5);
  EXPECT_EQ(confirmation.actionButtonTitle->text(), "Reset all data");
  tap(confirmation.actionButton);
  EXPECT_FALSE(saveFileExists());
  EXPECT_EQ(saveGame().coins, 0) << "a fresh save game";
  EXPECT_EQ(engine.shared<WorldMapTransition>().title, "") << "the run's hand-overs are gone too";
  for (int i = 0; i < 60 && scene().name() != scenes::wait; ++i) frames(1);
  EXPECT_EQ(scene().name(), scenes::wait);
  for (int i = 0; i < 300 && scene().name() == scenes::wait; ++i) frames(1);
  ASSERT_EQ(scene().name(), scenes::intro) << "a first start again";
  engine.loadSceneNow(scenes::levelSelect);  // where the intro leads once played
  seconds(5);
  EXPECT_FALSE(log.contains("Region unlocked")) << "the old run's owed unlock is not presented to a new player";
  EXPECT_FALSE(log.contains("Presenting the win"));
}

TEST_F(ShopResetTest, ADeleteThatFailsSaysSoAndKeepsTheProgress) {
  makeProgress();
  UndeletableFiles undeletable;
  handler().setFileSystem(&undeletable);
  openShop();
  UIMessage& confirmation = askToReset();
  seconds(5.5);
  tap(confirmation.actionButton);
  seconds(1);
  EXPECT_TRUE(log.contains("Couldn't remove save data: cannot remove"));
  UIMessage* told = scene().findObjectOfType<UIMessage>();
  ASSERT_NE(told, nullptr);
  EXPECT_EQ(told->titleLabel->text(), "Reset failed");
  EXPECT_EQ(saveGame().coins, 500);
  EXPECT_TRUE(saveFileExists());
  EXPECT_EQ(engine.shared<WorldMapTransition>().title, "Green Valley") << "nothing of the run was reset";
  EXPECT_EQ(scene().name(), scenes::shop);
  handler().setFileSystem(nullptr);
}

}  // namespace
