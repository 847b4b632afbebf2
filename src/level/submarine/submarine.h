#pragma once
// The submarine of its own level: it lies at the harbour with its gangways out and hatches open, and when the
// level is won (or its clock runs out) it dives: in 120 frames the gangways are drawn in and the hatches close,
// then it sinks and tilts away under its foam, and once it is under the win screen shows. A level that is lost
// ends as any other. Lives on the submarine's object; scaled seconds.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "level/level_manager.h"

class ParticleSystem;
class PositionAnimation;
class RotationAnimation;
class ShaderKeywordAnimation;
class SkinnedMeshRenderer;

class Submarine : public Component, public LevelManager::Callback {
 public:
  static constexpr int diveFrames = 120;  // gangways in and hatches shut, a step a frame
  static constexpr float diveWaveSpeed = 10;

  Ref<LevelManager> levelManager;
  std::vector<Ref<SkinnedMeshRenderer>> bridges;  // blend shape 0 draws a gangway in
  std::vector<Ref<SkinnedMeshRenderer>> gates;    // blend shape 0 opens a hatch
  Ref<ShaderKeywordAnimation> foamAnimation;      // its material churns while the submarine dives
  Ref<ShaderKeywordAnimation> coastAnimation;
  Ref<PositionAnimation> positionAnimation;       // down under the water
  Ref<RotationAnimation> rotationAnimation;
  std::vector<Ref<ParticleSystem>> particles;

  void dive(bool win);
  bool hasDived() const { return dived_; }
  // 0: gangways out and hatches open; 1: gangways in and hatches shut.
  void setBridgesAndGatesProgress(float progress);

  // LevelManager::Callback
  void onLevelWin(LevelRating rating, LevelManager& manager, bool& shouldNotShowWinScreen) override;
  void onLevelTimeout(LevelManager& manager) override;

  void onStart() override;

 private:
  Routine diveRoutine(bool win);
  bool dived_ = false;   // the submarine went under once; it does not come up to go again
  bool diving_ = false;  // and is still on its way down
};
