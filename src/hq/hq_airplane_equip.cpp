/*
 * Keeps one light and one heavy airplane on display and stores the choice in the save game. Both
 * setters remember the new model and pass the old one to showEquippedAirplane, which does the
 * moving and saving. onStart takes the same path without animation, so the models are in place at
 * once and a default choice is written to the save as well.
 */
#include "hq/hq_airplane_equip.h"

#include <stdexcept>

#include "anim/position_animation.h"
#include "camera/screen_shape_framing.h"
#include "camera/camera_position.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "hq/hq_airplane.h"
#include "progress/airplane_info.h"
#include "progress/save_game_handler.h"

// Compares ids, not pointers, and skips models without info. A null argument matches nothing and
// ends in the exception, named "null".
HQAirplane& HQAirplaneEquip::findAirplaneModel(const AirplaneInfo* forAirplane) const {
  for (const Ref<HQAirplane>& ref : airplanes)
    if (HQAirplane* airplane = ref.get();
        airplane && airplane->info && forAirplane && airplane->info->airplaneId == forAirplane->airplaneId)
      return *airplane;
  std::string name = forAirplane ? forAirplane->airplaneName : "null";
  std::string id = forAirplane ? forAirplane->airplaneId : "";
  throw std::out_of_range("Airplane not found: " + name + " (id: " + id + ")");
}

void HQAirplaneEquip::onStart() {
  SaveGameHandler& handler = engine().shared<SaveGameHandler>();
  const SaveGame& saveGame = handler.getSaveGame();
  // A save without a selection falls back to the handler's default airplane; the heavy one does
  // the same.
  const AirplaneInfo* light = saveGame.selectedLightAirplane ? saveGame.selectedLightAirplane : handler.defaultLightAirplane;
  const AirplaneInfo* heavy = saveGame.selectedHeavyAirplane ? saveGame.selectedHeavyAirplane : handler.defaultHeavyAirplane;
  // A missing model is logged and does not stop the start. If the light one is missing, the heavy
  // one is not looked up.
  try {
    setSmallEquipped(&findAirplaneModel(light), false);
    setBigEquipped(&findAirplaneModel(heavy), false);
  } catch (const std::out_of_range& e) {
    Log::error(e.what(), &object());
  }
}

void HQAirplaneEquip::setSmallEquipped(HQAirplane* airplane, bool animated) {
  // Equipping the model already on display does nothing: no movement, no save.
  if (airplane == smallEquipped_.get()) return;
  // Read before the reference is overwritten, since the old model still has to be sent back.
  HQAirplane* old = smallEquipped_.get();
  smallEquipped_ = Ref<HQAirplane>(airplane);
  showEquippedAirplane(airplane, smallSelectionParent.get(), old, animated);
}

void HQAirplaneEquip::setBigEquipped(HQAirplane* airplane, bool animated) {
  if (airplane == bigEquipped_.get()) return;
  HQAirplane* old = bigEquipped_.get();
  bigEquipped_ = Ref<HQAirplane>(airplane);
  showEquippedAirplane(airplane, bigSelectionParent.get(), old, animated);
}

void HQAirplaneEquip::equipAirplane(HQAirplane& airplane) {
  // A model without info lands in the else branch and is then refused by showEquippedAirplane with
  // an exception.
  if (airplane.info && airplane.info->airplaneClass == AirplaneClass::heavy)
    setBigEquipped(&airplane);
  else
    setSmallEquipped(&airplane);
}

void HQAirplaneEquip::showEquippedAirplane(HQAirplane* airplane, SceneObject* place, HQAirplane* unequipAirplane,
                                           bool animated) {
  if (!airplane || !airplane->info) throw std::invalid_argument("Equipping null airplane");
  if (unequipAirplane) {
    // Gives the old model its outline and normal tap volume back before it returns to the row,
    // either by playing its animation backwards or by jumping to progress 0.
    unequipAirplane->makeDisplayModel(false);
    if (PositionAnimation* back = unequipAirplane->positionAnimation.get()) {
      if (animated)
        back->beginAnimationBack();
      else
        back->invokeProgress(true, 0, true);
    }
  }
  if (PositionAnimation* out = airplane->positionAnimation.get()) {
    out->space = PositionAnimation::Space::world;
    // Has to be read before the model moves: this is the place in the row it returns to when
    // another is equipped.
    out->fromPosition = airplane->transform().position();
    // Without a display place the target equals the start, so the model stays where it is.
    out->toPosition = place ? place->transform().position() : out->fromPosition;
    airplane->makeDisplayModel(true);
    if (animated) {
      out->beginAnimation();
      if (CameraPosition* rig = camera.get()) rig->panTo(out->toPosition, std::nullopt, true, true);
    } else {
      out->invokeProgress(true, 1, false);
    }
  }
  SaveGame& saveGame = engine().shared<SaveGameHandler>().getSaveGame();
  saveGame.selectAirplane(airplane->info);
  saveGame.saveIfNeeded();
  if (animated) Log::info("Equipped " + airplane->info->airplaneName);
}
