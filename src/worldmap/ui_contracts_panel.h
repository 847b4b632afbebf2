#pragma once
// The world map's contracts: the contracts on offer as cards stacked in a corner, fanned out over a darkened map
// by a tap on the stack; after a win every fulfilled contract is collected with a ceremony (the card flies to the
// middle, says it is complete and flips away, its points fill the airport level bar). The airport's name and
// level show beside them.
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/listeners.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "worldmap/ui_contract.h"

class Button;
class CameraPanning;
class Contract;
class ContractsHandler;
class SaveGame;
class ScaleAnimation;
class Text;
class UIAirportLevel;
class UIAlphaAnimation;
class UIContractsHiddenList;
class UIFillBar;

class UIContractsPanel : public Component, public UIContract::Callback {
 public:
  class Callback {
   public:
    virtual ~Callback() = default;
    virtual void shouldGoToDailyLevel() = 0;
  };

  struct ContractAndUI {
    const Contract* contract = nullptr;
    Ref<UIContract> ui;
  };

  Template contractPrefab;
  Ref<Button> overlayButton;
  Ref<UIAlphaAnimation> overlayFade;
  Ref<CameraPanning> disablePanning;
  Ref<UIAirportLevel> airportLevel;
  Ref<UIFillBar> airportPointsBar;  // shows the level only
  Ref<UIFillBar> levelBar;          // the points towards the next level
  Ref<Text> airportNameLabel;
  Ref<UIContractsHiddenList> hiddenList, openList;
  Ref<UIAlphaAnimation> openListFade;
  Ref<ScaleAnimation> contractFlipAnimation;
  const Contract* unlocksAirportContract = nullptr;
  Ref<UIAlphaAnimation> contractsCountParent;
  Ref<Text> contractsCountLabel;
  Listeners<Callback> callbacks;
  std::vector<ContractAndUI> contractPanels;
  bool isVisible = false;
  bool shouldCheckForCompletedContractsAgain = false;
  bool inTransition = false;

  void updateContracts(SaveGame* saveGame = nullptr);
  // Throws std::logic_error "Null contract" / "Null card".
  UIContract& contractCardForContract(const Contract* contract, ContractsHandler& handler, const SaveGame& saveGame);
  int indexOfCardForContract(const Contract* contract);
  void removeContractCard(UIContract& card);
  void showNewContract(UIContract& card);
  void updateAirportLevel(const SaveGame& saveGame);
  void setContractsVisible(bool visible, bool animated);
  void setBackgroundVisible(bool visible, bool showTitle);
  void dismissContracts();
  void onPress(UIContract& card) override;
  void goToDailyLevel();
  // Collects every fulfilled contract, each with its ceremony, after `delay` seconds; nothing when none is.
  Routine checkForCompletedContractsRoutine(float delay);
  static bool isContractFulfilled(const Contract* contract, const SaveGame& saveGame);

  void onStart() override;

 private:
  ContractsHandler& contracts();
  SaveGame& saveGame();
  Routine checkContractForCompletion(const Contract* contract, int index);
  Routine completeContractRoutine(Ref<UIContract> card, int pointsRequired, int pointsBefore, int pointsAfter,
                                  bool unlocksAirport);
};
