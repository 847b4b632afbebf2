#pragma once
// A boss badge: a medal that stands for one region the submarine waits on, grey until that region is completed
// and in colour after. It pops in (scale), spins in (rotation), flashes and glows when it lights up, and pops
// away again. Used on the world map and in the submarine's own level. Seconds are scaled game time.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

class Material;
class MeshRenderer;
class RotationAnimation;
class ScaleAnimation;
class ShaderKeywordAnimation;

class SubmarineBossBadge : public Component {
 public:
  Ref<MeshRenderer> badgeRenderer;
  std::shared_ptr<Material> colorMaterial;
  std::shared_ptr<Material> greyscaleMaterial;
  Ref<ScaleAnimation> scaleAnimation;           // from nothing to full size
  Ref<ShaderKeywordAnimation> flashAnimation;   // a burst of light on the coloured medal
  Ref<ShaderKeywordAnimation> glowAnimation;    // the halo behind it fading in; its object is hidden until then
  Ref<RotationAnimation> rotationAnimation;     // the spin with which it appears

  // Coloured when active, grey otherwise.
  void setActivated(bool active);
  bool isActivated() const;
  // Puts the scale animation's start state on at once: the badge is there but invisible.
  void prepare();
  // Logs "Begin animation" and spins in.
  void appear();
  // Pops in; unlocked, it flashes and glows, otherwise it is grey.
  void play(bool unlocked);
  // Turns to colour, shows its glow and flashes; ends with the flash.
  Routine activateRoutine();
  // Pops away (the scale animation backwards).
  void dismiss();

 private:
  void showGlow();
};
