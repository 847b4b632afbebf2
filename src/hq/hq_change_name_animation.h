#pragma once
// Stages the first naming of the airport: the scene darkens except for the sign, a label asks the player to tap
// it, the camera moves to it; once editing starts the darkness lifts, and once it ends `didEndEditing` fires.
#include <memory>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "hq/airport_sign.h"

class CameraPanning;
class CameraPosition;
class GameUICoinsPanel;
class HQOverlayFadeAnimation;
class Material;
class Renderer;

class HQChangeNameAnimation : public Component, public AirportSign::Callback {
 public:
  Ref<Renderer> signRenderer, textRenderer;
  Ref<HQOverlayFadeAnimation> overlayPlane;
  Ref<SceneObject> tapToNameAirportLabel, HQUI, airportLevelBar;
  Ref<GameUICoinsPanel> coinsPanel;
  Ref<AirportSign> airportSign;
  Ref<CameraPosition> camera;
  Ref<CameraPanning> cameraPanning;
  std::shared_ptr<Material> normalSignMaterial, stenciledSignMaterial, normalTextMaterial, stenciledTextMaterial;
  Event<> didEndEditingEvent;  // `didEndEditing`, for the scene control

  void show();
  void didStartEditing(AirportSign& sign) override;
  void didEndEditing(AirportSign& sign) override;

 private:
  void setSignMaterials(bool stenciled);
};
