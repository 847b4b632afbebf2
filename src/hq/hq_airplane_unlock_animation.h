#pragma once
// The show after a purchase: the camera moves to the model, the scene darkens except for it under a spotlight,
// the cloth lifts off with fireworks, then a panel presents the model. Done lifts the darkness and equips it.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "hq/hq_airplane_unlock_ui.h"

class AudioEffect;
class CameraPosition;
class HQAirplane;
class HQAirplaneEquip;
class HQOverlayFadeAnimation;

class HQAirplaneUnlockAnimation : public Component, public HQAirplaneUnlockUI::Callback {
 public:
  Ref<CameraPosition> camera;
  Ref<HQOverlayFadeAnimation> overlayPlane;
  Ref<SceneObject> HQUI, airportLevelPanel;
  Ref<HQAirplaneUnlockUI> unlockPanel;
  Ref<HQAirplaneEquip> equip;
  Ref<AudioEffect> fireworksSound;
  Vec3 cameraOriginalPosition{0, 0, 0};
  Ref<HQAirplane> unlockingAirplane;

  void unlockAirplane(HQAirplane& airplane);
  bool isShowing() const { return unlockingAirplane.get() != nullptr; }
  void donePressed(HQAirplaneUnlockUI& ui) override;

  void onStart() override;

 private:
  Routine showRoutine();
};
