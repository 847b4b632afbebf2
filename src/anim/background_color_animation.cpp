/*
 * Blends red, green and blue separately at each step of a run and writes them to the camera; with
 * no camera set, the steps do nothing.
 */
#include "anim/background_color_animation.h"

#include "engine/render/camera.h"

void BackgroundColorAnimation::onAnimationBegin() {
  // Read once per run, as a later reading would already be a blended colour.
  if (useCurrentColor && camera) fromColor = camera->backgroundColor;
}

void BackgroundColorAnimation::onAnimationProgress(float progress) {
  if (!camera) return;
  camera->backgroundColor = Color(math::lerp(fromColor.r, toColor.r, progress), math::lerp(fromColor.g, toColor.g, progress),
                                  math::lerp(fromColor.b, toColor.b, progress), 1);
}

void BackgroundColorAnimation::onAnimationDone() {
  if (camera) camera->backgroundColor = toColor;
}
