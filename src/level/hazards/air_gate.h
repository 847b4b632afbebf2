#pragma once
// The air gate: two towers with a door between them that sinks to open the passage and rises to close it. The
// door's collider follows the door: an airplane that meets the closed door crashes. Gates open, close or toggle
// when an airplane (or a balloon) passes through one of their triggers (or open when the level starts). The
// block "airGates":
//   [{"tile": [x, y] or "position": [x, z], "yaw": 0, "openOnStart": true, "duration": 1.5,
//     "triggers": [{"tile": [x, y], "action": "open" | "close" | "toggle"}]}]
#include <string>
#include <vector>

#include "anim/animation_behaviour.h"
#include "engine/component.h"
#include "engine/transform.h"
#include "level/level_kind.h"

class BlendShapeAnimation;

class Airgate : public Component {
 public:
  Ref<BlendShapeAnimation> animation;
  bool openOnStart = false;
  bool isOpen = false;

  void open();
  void close();
  void toggle();
  void onStart() override;
};

// Moves its object between the door's places as the gate's blend shape runs (progress 0 closed, 1 open).
class AirgateCollider : public Component, public AnimationBehaviour::Callback {
 public:
  Vec3 hiddenPosition{0, 0, 0};   // local, gate open
  Vec3 visiblePosition{0, 0, 0};  // local, gate closed: in the way
  Ref<BlendShapeAnimation> blendAnimation;

  void saveHiddenPosition() { hiddenPosition = transform().localPosition(); }
  void saveVisiblePosition() { visiblePosition = transform().localPosition(); }
  void onStart() override;
  void animationProgress(AnimationBehaviour& animation, float progress) override;
  void animationDone(AnimationBehaviour& animation) override;
};

struct AirGateEntry : LevelPiece {
  enum class Action { open, close, toggle };
  struct Trigger {
    Vec3 position{0, 0, 0};
    Action action = Action::toggle;
  };
  Vec3 position{0, 0, 0};
  float yaw = 0;
  bool openOnStart = false;
  float duration = 1.5f;
  std::vector<Trigger> triggers;
};

LevelKind airGateKind();
