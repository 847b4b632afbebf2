#pragma once
// One airplane model in the hangar. Its state follows from the save game: unavailable below its airport level
// (hidden), locked while for sale (under a cloth, its name hidden) and available once owned. The equipped pair
// stands on the display places instead of in the row; while there it shows no outline and its tap volume is
// longer. During the unlock show a spotlight falls on it and it draws through the darkened scene (stencilled).
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

class AirplaneInfo;
class HQAirplaneCloth;
class HQSpawnFireworks;
class Material;
class PositionAnimation;
class Renderer;

class HQAirplane : public Component {
 public:
  enum class State { unavailable = 0, locked = 1, available = 2 };

  // The materials of one renderer of the model, normal and stencilled.
  struct Look {
    Ref<Renderer> renderer;
    std::vector<std::shared_ptr<Material>> colors, colorsStenciled;
  };

  const AirplaneInfo* info = nullptr;
  bool progressionUnlockable = true;  // shown by the appear animation once its airport level is reached
  Ref<SceneObject> uiAttachPoint, cameraAttachPoint;
  Ref<PositionAnimation> positionAnimation;  // between its hangar place and a display place
  Ref<SceneObject> outlineObject, trigger;
  Ref<HQAirplaneCloth> cloth;  // none for a model that is never for sale
  Ref<Renderer> spotlight;
  Ref<HQSpawnFireworks> fireworksSpawner, puffCloudSpawner;
  Ref<SceneObject> hideOnPurchase;
  Ref<SceneObject> model;       // the visible airplane
  Ref<Renderer> meshRenderer;   // its body
  std::vector<Look> looks;      // every renderer of the visible airplane
  State state = State::unavailable;
  bool displaysOutline = true;
  Vec3 originalTriggerScale{1, 1, 1};  // the tap volume's scale as built

  void setState(State state, bool animated);
  void setPurchased();
  void setSelected(bool selected);
  void setSpotlightVisible(bool visible);
  void setStenciled(bool stenciled);
  void makeDisplayModel(bool displayModel);
  // Hides or shows the model and its cloth together (the appear animation).
  void setShown(bool shown);
  void showFireworks();
  void showPuffCloud();
  bool isSpotlightVisible() const;
};
