#include "hq/hq_airplane_unlock_animation.h"

#include "anim/audio_effect.h"
#include "camera/screen_shape_framing.h"
#include "camera/camera_focus.h"
#include "camera/camera_position.h"
#include "engine/scene_object.h"
#include "hq/hq_airplane.h"
#include "hq/hq_airplane_equip.h"
#include "hq/hq_overlay_fade_animation.h"

void HQAirplaneUnlockAnimation::onStart() {
  if (HQAirplaneUnlockUI* panel = unlockPanel.get()) panel->callback = Ref<Component>(this);
}

void HQAirplaneUnlockAnimation::unlockAirplane(HQAirplane& airplane) {
  unlockingAirplane = Ref<HQAirplane>(airplane);
  if (CameraPosition* rig = camera.get()) {
    cameraOriginalPosition = rig->transform().position();
    rig->setFocus(airplane.cameraAttachPoint.get());
  }
  if (HQOverlayFadeAnimation* overlay = overlayPlane.get()) {
    overlay->object().setActive(true);
    overlay->beginAnimation();
  }
  airplane.setSpotlightVisible(true);
  airplane.setStenciled(true);
  if (SceneObject* ui = HQUI.get()) ui->setActive(false);
  if (SceneObject* panel = airportLevelPanel.get()) panel->setActive(false);
  startRoutine(showRoutine());
}

Routine HQAirplaneUnlockAnimation::showRoutine() {
  if (HQAirplane* airplane = unlockingAirplane.get()) airplane->setState(HQAirplane::State::available, true);
  if (AudioEffect* sound = fireworksSound.get()) sound->play();
  co_await wait(1);
  if (HQAirplane* airplane = unlockingAirplane.get()) airplane->showFireworks();
  co_await wait(1);
  if (HQAirplaneUnlockUI* panel = unlockPanel.get()) {
    panel->object().setActive(true);
    if (HQAirplane* airplane = unlockingAirplane.get(); airplane && airplane->info) panel->showForAirplane(*airplane->info);
  }
}

void HQAirplaneUnlockAnimation::donePressed(HQAirplaneUnlockUI&) {
  HQAirplane* airplane = unlockingAirplane.get();
  if (!airplane) return;
  if (CameraPosition* rig = camera.get()) rig->setFocus(static_cast<SceneObject*>(nullptr));
  if (HQOverlayFadeAnimation* overlay = overlayPlane.get()) overlay->beginAnimationBack();
  airplane->setStenciled(false);
  airplane->setSpotlightVisible(false);
  airplane->setSelected(true);
  if (HQAirplaneUnlockUI* panel = unlockPanel.get()) panel->object().setActive(false);
  if (SceneObject* ui = HQUI.get()) ui->setActive(true);
  if (SceneObject* panel = airportLevelPanel.get()) panel->setActive(true);
  unlockingAirplane.reset();
  if (HQAirplaneEquip* e = equip.get()) e->equipAirplane(*airplane);
}
