/*
 * Shows the player's contracts as cards that lie stacked in one list of slots or fanned out in
 * another, and collects those that are fulfilled. `contractPanels` pairs each contract with its
 * card, and its order decides the slots: updateContracts adds and refreshes entries,
 * setContractsVisible puts them in place. Collecting pays first and animates after: the card goes,
 * the airport panel plays, and the cards are refreshed. While that runs, `inTransition` and the
 * disabled overlay button keep presses from moving the cards.
 */
#include "worldmap/ui_contracts_panel.h"

#include <stdexcept>

#include "anim/scale_animation.h"
#include "anim/ui_alpha_animation.h"
#include "anim/ui_position_animation.h"
#include "camera/camera_panning.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/ui.h"
#include "interface/airport_level_bar.h"
#include "interface/ui_fill_bar.h"
#include "progress/contract.h"
#include "progress/contracts_handler.h"
#include "progress/localizations_handler.h"
#include "progress/save_game_handler.h"
#include "progress/text_case.h"
#include "worldmap/ui_airport_level.h"
#include "worldmap/ui_contracts_hidden_list.h"

ContractsHandler& UIContractsPanel::contracts() { return ContractsHandler::of(engine()); }
SaveGame& UIContractsPanel::saveGame() { return engine().shared<SaveGameHandler>().getSaveGame(); }

bool UIContractsPanel::isContractFulfilled(const Contract* contract, const SaveGame& saveGame) {
  return contract && contract->isContractFulfilled(saveGame);
}

void UIContractsPanel::onStart() {
  // Slots left in the lists go first, together with anything inside them; the cards have to be
  // made after this.
  if (UIContractsHiddenList* list = hiddenList.get()) list->removeAllChildren();
  if (UIContractsHiddenList* list = openList.get()) list->removeAllChildren();
  updateContracts();
  Ref<UIContractsPanel> self(this);
  if (Button* b = overlayButton.get()) b->onClick.addListener([self] {
    if (UIContractsPanel* panel = self.get()) panel->dismissContracts();
  });
  if (UIAlphaAnimation* fade = overlayFade.get()) fade->setVisible(false, false);
  const SaveGame& save = saveGame();
  if (Text* name = airportNameLabel.get()) name->setText(upperCased(save.airportName));
  updateAirportLevel(save);
  setContractsVisible(false, false);
  // The bar stays hidden until the contract that unlocks the airport is completed, and also when
  // no such contract is set.
  if (UIFillBar* bar = levelBar.get())
    bar->object().setActive(unlocksAirportContract && unlocksAirportContract->isContractCompleted(save));
}

// Adds and refreshes cards but removes none: a contract that is no longer current keeps its card
// until removeContractCard takes it away. Without a save game given, the current one is used.
void UIContractsPanel::updateContracts(SaveGame* given) {
  SaveGame& save = given ? *given : saveGame();
  ContractsHandler& handler = contracts();
  std::vector<const Contract*> current = handler.currentContracts(save);
  for (size_t i = 0; i < current.size(); ++i) {
    UIContract& card = contractCardForContract(current[i], handler, save);
    if (UIContractsHiddenList* list = hiddenList.get()) {
      card.transform().setParent(&list->transformForSpace(static_cast<int>(i)).transform());
      if (UIPositionAnimation* move = card.positionAnimation.get()) {
        move->animatePivotAndAnchor = true;
        move->performImmediately(UIPositionAnimation::Target::zero());
      }
    }
  }
  // Places every card again for the present state, open or stacked, so this call and not the loop
  // above has the last word on the slots.
  setContractsVisible(isVisible, false);
  if (Text* count = contractsCountLabel.get()) count->setText(std::to_string(current.size()));
  // Has to follow setContractsVisible, which sets the badge without looking at how many contracts
  // there are; with none, it fades out here.
  if (UIAlphaAnimation* badge = contractsCountParent.get()) badge->perform(badge->currentValue(), current.empty() ? 0 : 1);
}

// Throws std::logic_error for a null contract, and also when the prefab turns out to have no
// UIContract. The returned card stays valid when `contractPanels` grows, as it is not stored
// inside the vector.
UIContract& UIContractsPanel::contractCardForContract(const Contract* contract, ContractsHandler& handler,
                                                      const SaveGame& save) {
  if (!contract) throw std::logic_error("Null contract");
  int index = indexOfCardForContract(contract);
  UIContract* card = contractPanels[static_cast<size_t>(index)].ui.get();
  if (!card) throw std::logic_error("Null card");
  card->showContract(contract, handler, contract->completionPercentage(save), contract->showAsCompleted(save));
  return *card;
}

// More than a lookup: a contract without a card gets one, at the end of the list, which is the
// bottom of the stack. Contracts are matched by pointer. The index holds only until a card is
// removed.
int UIContractsPanel::indexOfCardForContract(const Contract* contract) {
  for (size_t i = 0; i < contractPanels.size(); ++i)
    if (contractPanels[i].contract == contract) return static_cast<int>(i);
  SceneObject& made = scene().instantiate(contractPrefab, &transform());
  made.transform().setLocalScale({1, 1, 1});
  UIContract* card = made.getComponent<UIContract>();
  if (card) card->callback = Ref<Component>(this);
  contractPanels.push_back({contract, Ref<UIContract>(card)});
  return static_cast<int>(contractPanels.size()) - 1;
}

// The entry goes before the object, so the list holds no card that is being destroyed. Later cards
// move down one index, and the caller's reference must not be used again.
void UIContractsPanel::removeContractCard(UIContract& card) {
  std::erase_if(contractPanels, [&](const ContractAndUI& entry) { return entry.ui.get() == &card; });
  card.object().destroy();
}

// updateContracts has already put the card in its slot; it is then pushed off to the side and
// slides back to the slot's origin. A card that is not showing is simply left in place.
void UIContractsPanel::showNewContract(UIContract& card) {
  updateContracts();
  if (card.object().activeInHierarchy()) {
    card.moveOffscreen();
    if (UIPositionAnimation* move = card.positionAnimation.get()) move->animate(UIPositionAnimation::Target::zero());
  }
}

void UIContractsPanel::updateAirportLevel(const SaveGame& save) {
  int level = save.getAirportLevel();
  if (UIFillBar* bar = airportPointsBar.get()) bar->setLevel(level);
  if (UIAirportLevel* presentation = airportLevel.get()) presentation->setAirportLevel(level);
  if (UIFillBar* bar = levelBar.get()) showAirportLevel(*bar, save, engine().shared<SaveGameHandler>());
}

void UIContractsPanel::setContractsVisible(bool visible, bool animated) {
  setBackgroundVisible(visible, false);
  if (UIAlphaAnimation* fade = openListFade.get()) fade->setVisible(visible, animated);
  isVisible = visible;
  // Each list brings its own curve and duration, so fanning out and stacking can move differently.
  UIContractsHiddenList* list = visible ? openList.get() : hiddenList.get();
  int last = static_cast<int>(contractPanels.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    UIContract* card = contractPanels[static_cast<size_t>(i)].ui.get();
    if (!card || !list) continue;
    // The stack fills from the top: the first card lies on top, each lower one a tenth darker.
    int slot = visible ? i : last - i;
    // With three cards stacked, card 0 takes slot 2, card 1 slot 1 and card 2 slot 0, at 1.0, 0.9
    // and 0.8 of the colour, and only card 0 keeps its icon. Fanned out, cards 0, 1 and 2 take
    // slots 0, 1 and 2, all at full colour with icons.
    card->setStyle(visible || i == 0, visible ? 0.0f : static_cast<float>(i));
    // The parent changes before the move begins, because the target of zero means the origin of
    // the new slot.
    card->transform().setParent(&list->transformForSpace(slot).transform());
    if (UIPositionAnimation* move = card->positionAnimation.get()) {
      move->curve = list->animationCurve;
      move->duration = list->animationDuration;
      move->animatePivotAndAnchor = true;
      if (animated)
        move->animate(UIPositionAnimation::Target::zero());
      else
        move->performImmediately(UIPositionAnimation::Target::zero());
    }
  }
  if (UIAlphaAnimation* badge = contractsCountParent.get()) {
    if (animated)
      badge->perform(badge->currentValue(), visible ? 0 : 1);
    else
      badge->setImmediately(visible ? 0 : 1);
  }
}

// The second argument is not used: the overlay fades in either case. The map cannot be panned
// while the overlay is up.
void UIContractsPanel::setBackgroundVisible(bool visible, bool) {
  if (CameraPanning* panning = disablePanning.get()) panning->userInteractionEnabled = !visible;
  UIAlphaAnimation* fade = overlayFade.get();
  if (!fade) return;
  if (visible) {
    // Moves the panel after its siblings, so it draws over the rest of the interface.
    transform().setAsLastSibling();
    fade->object().setActive(true);
    fade->beginAnimation();
  } else if (fade->object().activeInHierarchy()) {
    fade->beginAnimationBack();
  }
}

void UIContractsPanel::dismissContracts() {
  if (isVisible) setContractsVisible(false, true);
}

// Every card does the same: a press opens or closes the whole stack, whichever card it was.
void UIContractsPanel::onPress(UIContract&) {
  if (inTransition) return;
  setContractsVisible(!isVisible, true);
}

void UIContractsPanel::goToDailyLevel() {
  callbacks.forEach([](Callback& c) { c.shouldGoToDailyLevel(); });
}

// Each payment sets the flag that this clears, and the routine then runs once more without a
// delay. It ends with a pass that collects nothing. The early return spares the delay when no card
// is fulfilled.
Routine UIContractsPanel::checkForCompletedContractsRoutine(float delay) {
  shouldCheckForCompletedContractsAgain = false;
  SaveGame& save = saveGame();
  bool any = false;
  for (const ContractAndUI& entry : contractPanels) any |= isContractFulfilled(entry.contract, save);
  if (!any) co_return;
  co_await wait(delay);
  // Cards come and go while this runs: the list is read afresh each time round.
  for (size_t i = 0; i < contractPanels.size(); ++i) {
    const Contract* contract = contractPanels[i].contract;
    co_await checkContractForCompletion(contract, indexOfCardForContract(contract));
  }
  // Removing a card moves the next one into its index, which the loop has already passed. With A,
  // B and C all fulfilled, A goes, B slides to index 0 and the loop continues with C; B is
  // collected in this further pass, as are new contracts that are already fulfilled.
  if (shouldCheckForCompletedContractsAgain) co_await checkForCompletedContractsRoutine(0);
}

Routine UIContractsPanel::checkContractForCompletion(const Contract* contract, int index) {
  SaveGame& save = saveGame();
  if (!contract || !isContractFulfilled(contract, save)) co_return;
  // Marked, paid and saved at once: leaving during the ceremony keeps the points, and nothing is paid twice.
  std::optional<ContractsHandler::Collection> collected = contracts().collect(*contract, save);
  // Nothing was collected, so nothing may be shown, and the flag stays down; otherwise the passes
  // would not come to an end.
  if (!collected) co_return;
  shouldCheckForCompletedContractsAgain = true;
  Log::info("Collected contract " + contract->contractId + ": " + std::to_string(contract->points) +
            " airport points, airport level " + std::to_string(save.getAirportLevel()));
  // Taken before any wait: from here the card is followed by its Ref, since the index may shift
  // and the card may go.
  Ref<UIContract> card = contractPanels[static_cast<size_t>(index)].ui;
  if (!collected->pointsRequired) {
    // At the top level there is nothing to fill: the card simply goes.
    if (UIContract* c = card.get()) removeContractCard(*c);
    co_return;
  }
  co_await completeContractRoutine(card, *collected->pointsRequired, collected->pointsBefore, collected->pointsAfter,
                                   collected->unlocksAirport);
}

Routine UIContractsPanel::completeContractRoutine(Ref<UIContract> cardRef, int pointsRequired, int pointsBefore,
                                                  int pointsAfter, bool unlocksAirport) {
  inTransition = true;
  if (Button* b = overlayButton.get()) b->setInteractable(false);
  if (UIContract* card = cardRef.get()) {
    card->setStyle(true, 0);
    if (ScaleAnimation* flip = contractFlipAnimation.get()) {
      // Back to full size, whatever scale an earlier flip ended on, since the card takes on the
      // scale of its new parent.
      flip->transform().setLocalScale({1, 1, 1});
      card->transform().setParent(&flip->transform());
    }
    if (UIPositionAnimation* move = card->positionAnimation.get()) {
      move->animatePivotAndAnchor = true;
      // Halves for pivot and anchors put the card's middle on the middle of the flip object.
      move->animate({Vec3{0, 0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}});
    }
  }
  setBackgroundVisible(true, false);
  co_await wait(0.3f);
  if (UIContract* card = cardRef.get())
    card->setStatusTitleVisible(
        true, engine().shared<LocalizationsHandler>().translate("level select contract complete").value_or(""));
  co_await wait(1.5f);
  if (ScaleAnimation* flip = contractFlipAnimation.get()) flip->beginAnimation();
  co_await wait(0.1f);
  // The flip was started, not awaited, so the card goes 0.1 seconds into it, and is out of the way
  // before the airport panel opens.
  if (UIContract* card = cardRef.get()) removeContractCard(*card);
  if (UIAirportLevel* presentation = airportLevel.get()) {
    // The first unlock has no bar to fill, so the point counts are used only in the other case.
    if (unlocksAirport)
      co_await presentation->initialUnlockRoutine();
    else
      co_await presentation->fillRoutine(pointsRequired, pointsBefore, pointsAfter);
  }
  setBackgroundVisible(false, false);
  co_await wait(0.3f);
  updateContracts();
  // Only now do the bars and the airport's picture take the new level, so the presentation above
  // did not switch stage halfway through.
  updateAirportLevel(saveGame());
  if (UIFillBar* bar = levelBar.get())
    bar->object().setActive(unlocksAirportContract && unlocksAirportContract->isContractCompleted(saveGame()));
  // Presses are let in again at the very end, when the remaining cards are back in their slots.
  if (Button* b = overlayButton.get()) b->setInteractable(true);
  inTransition = false;
}
