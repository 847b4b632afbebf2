#include "hq/hq_change_name_animation.h"

#include "camera/screen_shape_framing.h"
#include "camera/camera_panning.h"
#include "camera/camera_position.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "hq/hq_overlay_fade_animation.h"
#include "hud/game_ui_coins_panel.h"

void HQChangeNameAnimation::setSignMaterials(bool stenciled) {
  if (Renderer* r = signRenderer.get()) r->setSharedMaterial(stenciled ? stenciledSignMaterial : normalSignMaterial);
  if (Renderer* r = textRenderer.get()) r->setSharedMaterial(stenciled ? stenciledTextMaterial : normalTextMaterial);
}

void HQChangeNameAnimation::show() {
  if (AirportSign* sign = airportSign.get()) sign->callbacks.addUnique(*this);
  if (HQOverlayFadeAnimation* overlay = overlayPlane.get()) {
    overlay->object().setActive(true);
    overlay->beginAnimation();
  }
  if (SceneObject* label = tapToNameAirportLabel.get()) label->setActive(true);
  if (SceneObject* ui = HQUI.get()) ui->setActive(false);
  setSignMaterials(true);
  if (GameUICoinsPanel* coins = coinsPanel.get()) coins->setVisible(false, true);
  if (SceneObject* bar = airportLevelBar.get()) bar->setActive(false);
  if (CameraPosition* rig = camera.get())
    if (AirportSign* sign = airportSign.get()) rig->panTo(sign->transform().position(), std::nullopt, true, true);
  if (CameraPanning* panning = cameraPanning.get()) panning->userInteractionEnabled = false;
}

void HQChangeNameAnimation::didStartEditing(AirportSign&) {
  if (HQOverlayFadeAnimation* overlay = overlayPlane.get()) overlay->beginAnimationBack();
  if (SceneObject* label = tapToNameAirportLabel.get()) label->setActive(false);
  setSignMaterials(false);
}

void HQChangeNameAnimation::didEndEditing(AirportSign&) {
  Log::info("didEndEditing");
  didEndEditingEvent.invoke();
}
