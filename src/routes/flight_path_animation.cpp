/*
 * Passes animation progress to a float of the renderer's material and hands the same progress to
 * the reflection. The material is fetched on first use, by whichever comes first, the begin or a
 * progress step.
 */
#include "routes/flight_path_animation.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"

namespace {
const MaterialProperty progressFadein = MaterialProperty::id("_ProgressFadein");
}  // namespace

bool FlightPathAnimation::ensureMaterial() {
  if (material) return true;
  Renderer* renderer = object().getComponent<Renderer>();
  // Failure is not remembered: `material` stays null and the next call tries again.
  if (!renderer || !renderer->material(0)) return false;
  material = renderer->sharedMaterial();
  renderer->setSharedMaterial(material);
  return true;
}

void FlightPathAnimation::setFadeIn(float progress) {
  // A reflection is driven without its own begin: it may need its copy here first.
  if (ensureMaterial()) material->setFloat(progressFadein, progress);
}

void FlightPathAnimation::driveReflection(bool done, float progress) {
  FlightPathAnimation* mirror = reflection.get();
  if (!mirror || mirror == this || drivingReflection_) return;
  // Raised around the call so that two paths naming each other stop after one round instead of
  // recursing without end.
  drivingReflection_ = true;
  mirror->invokeProgress(done, progress, false);
  drivingReflection_ = false;
}

void FlightPathAnimation::onAnimationBegin() { ensureMaterial(); }

void FlightPathAnimation::onAnimationProgress(float progress) {
  setFadeIn(progress);
  driveReflection(false, progress);
}

void FlightPathAnimation::onAnimationDone() {
  setFadeIn(1);
  driveReflection(true, 1);
}
