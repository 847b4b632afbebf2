#include "hq/hq_airplane_highlight.h"

#include <cmath>
#include <stdexcept>

#include "anim/position_animation.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "hq/hq_airplane.h"
#include "hq/hq_airplane_equip.h"
#include "hq/hq_airplane_states.h"
#include "progress/airplane_info.h"
#include "progress/save_game_handler.h"

void HQAirplaneHighlight::onStart() {
  smallAirplanes.clear();
  bigAirplanes.clear();
  for (const Ref<HQAirplane>& ref : airplanes)
    if (HQAirplane* airplane = ref.get(); airplane && airplane->info)
      (airplane->info->airplaneClass == AirplaneClass::heavy ? bigAirplanes : smallAirplanes).push_back(ref);
  for (HQAirplaneInfoUI* ui : {smallAirplaneUI.get(), bigAirplaneUI.get(), middleAirplaneUI.get()})
    if (ui) ui->callback = Ref<Component>(this);
}

bool HQAirplaneHighlight::isPortrait() const {
  const Device& d = engine().device();
  return d.screenWidth < d.screenHeight;
}

bool HQAirplaneHighlight::isIpad() const {
  const Device& d = engine().device();
  float a = static_cast<float>(d.screenWidth) / static_cast<float>(std::max(d.screenHeight, 1));
  bool portrait = isPortrait();
  float r43 = portrait ? 0.75f : 4.0f / 3, r21 = portrait ? 0.5f : 2, r169 = portrait ? 0.5625f : 16.0f / 9;
  float d43 = std::fabs(r43 - a);
  return d43 < std::fabs(r21 - a) && d43 < std::fabs(r169 - a);
}

HQAirplane* HQAirplaneHighlight::closestAirplane(const std::vector<Ref<HQAirplane>>& list, float z, float maxDistance) {
  for (const Ref<HQAirplane>& ref : list) {
    HQAirplane* airplane = ref.get();
    if (!airplane) continue;
    PositionAnimation* move = airplane->positionAnimation.get();
    if (move && move->isPlaying()) continue;
    if (std::fabs(airplane->transform().position().z - z) <= maxDistance) return airplane;
  }
  return nullptr;
}

void HQAirplaneHighlight::update() {
  Camera* camera = Camera::main(scene());
  if (!camera) return;
  const Device& d = engine().device();
  Ray ray = camera->screenPointToRay({static_cast<float>(d.screenWidth / 2), static_cast<float>(d.screenHeight / 2)});
  float enter = 0;
  if (!groundPlane.raycast(ray, enter)) return;
  float z = ray.getPoint(enter).z + 2;
  if (!isPortrait() || isIpad()) {
    setMarkedSmallAirplane(closestAirplane(smallAirplanes, z, markerRegionSize));
    setMarkedBigAirplane(closestAirplane(bigAirplanes, z, markerRegionSize));
    setMarkedMiddleAirplane(nullptr);
  } else {
    setMarkedSmallAirplane(nullptr);
    setMarkedBigAirplane(nullptr);
    setMarkedMiddleAirplane(closestAirplane(airplanes, z, markerRegionSize));
  }
}

HQAirplaneInfoUI::Info HQAirplaneHighlight::infoAboutAirplane(const HQAirplane& airplane, const SaveGame& saveGame) const {
  HQAirplaneInfoUI::Info info;
  const AirplaneInfo& a = *airplane.info;
  info.attachedTo = airplane.uiAttachPoint;
  info.purchased = a.isUnlocked(saveGame);
  info.airplaneName = info.purchased ? a.airplaneName : "???";
  bool selected = saveGame.selectedLightAirplane == &a || saveGame.selectedHeavyAirplane == &a;
  info.equippable = selected || !info.purchased ? HQAirplaneInfoUI::EquipStatus::hide : HQAirplaneInfoUI::EquipStatus::equippable;
  info.capacity = a.capacity;
  info.speed = a.speed;
  info.revenue = a.revenue;
  info.price = a.price;
  info.purchaseAvailable = saveGame.coins >= a.price;
  return info;
}

void HQAirplaneHighlight::setAirplaneSelected(HQAirplane* airplane, HQAirplane* secondarySelection,
                                              HQAirplane* deselectAirplane, HQAirplaneInfoUI* ui) {
  if (deselectAirplane) deselectAirplane->setSelected(false);
  if (airplane) airplane->setSelected(true);
  if (!ui) return;
  if (!airplane || !airplane->info || airplane->state == HQAirplane::State::unavailable) {
    ui->setInfo(std::nullopt, std::nullopt, true);
    return;
  }
  const SaveGame& saveGame = engine().shared<SaveGameHandler>().getSaveGame();
  std::optional<HQAirplaneInfoUI::Info> second;
  if (secondarySelection && secondarySelection->info) second = infoAboutAirplane(*secondarySelection, saveGame);
  ui->setInfo(infoAboutAirplane(*airplane, saveGame), second, true);
}

void HQAirplaneHighlight::setMarkedSmallAirplane(HQAirplane* airplane) {
  if (airplane == markedSmall_.get()) return;
  HQAirplane* old = markedSmall_.get();
  markedSmall_ = Ref<HQAirplane>(airplane);
  setAirplaneSelected(airplane, nullptr, old, smallAirplaneUI.get());
}

void HQAirplaneHighlight::setMarkedBigAirplane(HQAirplane* airplane) {
  if (airplane == markedBig_.get()) return;
  HQAirplane* old = markedBig_.get();
  markedBig_ = Ref<HQAirplane>(airplane);
  setAirplaneSelected(airplane, nullptr, old, bigAirplaneUI.get());
}

void HQAirplaneHighlight::setMarkedMiddleAirplane(HQAirplane* airplane) {
  if (airplane == markedMiddle_.get()) return;
  HQAirplane* old = markedMiddle_.get();
  markedMiddle_ = Ref<HQAirplane>(airplane);
  HQAirplaneEquip* e = equip.get();
  HQAirplane* light = e ? e->smallEquipped() : nullptr;
  HQAirplane* heavy = e ? e->bigEquipped() : nullptr;
  // The equipped pair shows together, the light model first.
  if (airplane && airplane == light)
    setAirplaneSelected(airplane, heavy, old, middleAirplaneUI.get());
  else if (airplane && airplane == heavy)
    setAirplaneSelected(light, heavy, old, middleAirplaneUI.get());
  else
    setAirplaneSelected(airplane, nullptr, old, middleAirplaneUI.get());
}

void HQAirplaneHighlight::updateInfoUI() {
  for (Ref<HQAirplane>* mark : {&markedSmall_, &markedBig_, &markedMiddle_}) {
    if (HQAirplane* airplane = mark->get()) airplane->setSelected(false);
    mark->reset();
  }
}

void HQAirplaneHighlight::equipPressed(HQAirplaneInfoUI& infoUI) {
  HQAirplaneEquip* e = equip.get();
  if (!e) return;
  if (&infoUI == smallAirplaneUI.get()) {
    if (HQAirplane* a = markedSmall_.get()) e->setSmallEquipped(a);
  } else if (&infoUI == bigAirplaneUI.get()) {
    if (HQAirplane* a = markedBig_.get()) e->setBigEquipped(a);
  } else if (HQAirplane* a = markedMiddle_.get()) {
    e->equipAirplane(*a);
  }
  updateInfoUI();
}

void HQAirplaneHighlight::purchasePressed(HQAirplaneInfoUI& infoUI) {
  HQAirplane* airplane = nullptr;
  std::string which;
  if (&infoUI == smallAirplaneUI.get()) {
    airplane = markedSmall_.get();
    which = "small airplane, but markedSmallAirplane";
  } else if (&infoUI == bigAirplaneUI.get()) {
    airplane = markedBig_.get();
    which = "big airplane, but markedBigAirplane";
  } else {
    airplane = markedMiddle_.get();
    which = "middle airplane, but markedMiddleAirplane";
  }
  if (!airplane) Log::info("Trying to purchase " + which + " is null! Info UI showing " + infoUI.currentSelectionNames);
  HQAirplaneStates* s = states.get();
  if (!s) return;
  try {
    s->purchaseAirplane(airplane);
  } catch (const std::invalid_argument& e) {
    Log::error(e.what(), &object());
  }
}
