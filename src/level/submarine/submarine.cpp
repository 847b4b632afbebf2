/*
 * Holds back the win screen, plays the dive as a routine and then asks the level manager for that
 * screen. A win and a timeout both enter through dive(), and two flags keep the dive itself from
 * running twice. The animations and particles are optional references, and a missing one is passed
 * over.
 */
#include "level/submarine/submarine.h"

#include "anim/position_animation.h"
#include "anim/rotation_animation.h"
#include "anim/shader_keyword_animation.h"
#include "engine/log.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"

void Submarine::onStart() {
  if (LevelManager* manager = levelManager.get()) manager->callbacks.addUnique(*this);
}

void Submarine::onLevelWin(LevelRating, LevelManager&, bool& shouldNotShowWinScreen) {
  // The manager must not show the screen now; diveRoutine calls showWinScreen at its end instead.
  shouldNotShowWinScreen = true;
  dive(true);
}

void Submarine::onLevelTimeout(LevelManager&) { dive(false); }

void Submarine::dive(bool win) { startRoutine(diveRoutine(win)); }

// The two sets run opposite ways, because shape 0 draws a gangway in but opens a hatch. At
// progress 0.25 the gangways have weight 25 and the hatches 75.
void Submarine::setBridgesAndGatesProgress(float progress) {
  for (const Ref<SkinnedMeshRenderer>& bridge : bridges)
    if (SkinnedMeshRenderer* r = bridge.get()) r->setBlendShapeWeight(0, 100 * progress);
  for (const Ref<SkinnedMeshRenderer>& gate : gates)
    if (SkinnedMeshRenderer* r = gate.get()) r->setBlendShapeWeight(0, 100 * (1 - progress));
}

Routine Submarine::diveRoutine(bool win) {
  // A submarine that went down when the clock ran out stays down: a later win only shows its screen.
  if (dived_) {
    while (diving_) co_await nextFrame();
  } else {
    // Both flags are set before the first wait, so a win that comes during a timeout's dive takes
    // the branch above and waits for it.
    dived_ = diving_ = true;
    Log::info("The submarine dives");
    if (ShaderKeywordAnimation* foam = foamAnimation.get())
      if (Material* churning = foam->material()) churning->setFloat(MaterialProperty::waveSpeed, diveWaveSpeed);
    // The last step is 119/120: the gangways and hatches never quite reach their ends.
    for (int i = 0; i < diveFrames; ++i) {
      setBridgesAndGatesProgress(static_cast<float>(i) / diveFrames);
      co_await endOfFrame();
    }
    for (ShaderKeywordAnimation* a : {foamAnimation.get(), coastAnimation.get()})
      if (a) a->beginAnimation();
    if (RotationAnimation* tilt = rotationAnimation.get()) tilt->beginAnimation();
    // Without a sink animation the waits below last no time.
    float sinkSeconds = 0;
    if (PositionAnimation* sink = positionAnimation.get()) {
      sink->beginAnimation();
      sinkSeconds = sink->duration;
    }
    // For a 3.2 s sink the particles stop at 1.6 s and diving_ clears at 2.4 s, while the last
    // quarter of the descent still runs.
    co_await wait(sinkSeconds / 2);
    for (const Ref<ParticleSystem>& ref : particles)
      if (ParticleSystem* p = ref.get()) p->stop();
    co_await wait(sinkSeconds / 4);
    diving_ = false;
  }
  if (!win) co_return;
  Log::info("The submarine is under: the win screen shows");
  if (LevelManager* manager = levelManager.get()) manager->showWinScreen();
}
