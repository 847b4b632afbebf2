/*
 * Turns the coin towards the camera once at the start, then waits for its animation to end the
 * object.
 */
#include "level/coin_effect.h"

#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

void CoinEffect::onStart() {
  if (Camera* camera = Camera::main(scene())) {
    Vec3 toCamera = camera->transform().position() - transform().position();
    // Dropping the height keeps the coin upright.
    toCamera.y = 0;
    // A camera straight overhead leaves no direction to face.
    if (math::magnitude(toCamera) > 1e-4f) transform().setRotation(math::lookRotation(toCamera, math::up));
  }
  if (AnimationBehaviour* a = animation.get()) a->registerCallback(*this);
}

void CoinEffect::animationDone(AnimationBehaviour& done) {
  if (&done == animation.get()) object().destroy();
}
