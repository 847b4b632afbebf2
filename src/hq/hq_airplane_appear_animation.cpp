/*
 * Plays the reveal of new airplanes as one routine: hide them all, then focus, show and sound for
 * each in list order, then give the camera and panning back. Each model takes one and a half
 * seconds after an opening half second.
 */
#include "hq/hq_airplane_appear_animation.h"

#include "anim/audio_effect.h"
#include "camera/screen_shape_framing.h"
#include "camera/camera_panning.h"
#include "camera/camera_position.h"
#include "engine/scene_object.h"
#include "hq/hq_airplane.h"
#include "hq/hq_airplane_info_ui.h"

void HQAirplaneAppearAnimation::showAirplanes(std::vector<Ref<HQAirplane>> airplanes) {
  startRoutine(showAirplanesRoutine(std::move(airplanes)));
}

// The list is taken by value so the routine owns it across its waits. Each reference is resolved
// again after a wait, since its airplane may have gone meanwhile.
Routine HQAirplaneAppearAnimation::showAirplanesRoutine(std::vector<Ref<HQAirplane>> airplanes) {
  if (CameraPanning* panning = cameraPanning.get()) panning->userInteractionEnabled = false;
  for (const Ref<HQAirplane>& ref : airplanes)
    if (HQAirplane* airplane = ref.get()) airplane->setShown(false);
  co_await wait(0.5f);
  for (const Ref<HQAirplane>& ref : airplanes) {
    if (CameraPosition* rig = camera.get())
      if (HQAirplane* airplane = ref.get()) rig->setFocus(&airplane->object());
    co_await wait(0.5f);
    if (HQAirplane* airplane = ref.get()) {
      airplane->setShown(true);
      airplane->showPuffCloud();
    }
    if (AudioEffect* s = sound.get()) s->play();
    co_await wait(1);
  }
  if (CameraPosition* rig = camera.get()) rig->setFocus(static_cast<SceneObject*>(nullptr));
  if (CameraPanning* panning = cameraPanning.get()) panning->userInteractionEnabled = true;
  // The empty test must come first, as back() on an empty list is undefined. The finger shows only
  // if the marked airplane is the last in the list.
  if (!airplanes.empty() && airplanes.back() == showHelpfulPointingFingerForAirplane)
    if (HQAirplaneInfoUI* ui = middleInfoUI.get()) ui->showHelpfulPointingPurchaseFinger();
}
