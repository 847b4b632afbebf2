#pragma once
// The visible model of an airplane, made from the equipped model's template; the template also carries the
// model's content record. One passenger cube per seat: their number is the airplane's capacity in a level.
#include <memory>
#include <vector>

#include "art/passenger_marks.h"
#include "engine/component.h"
#include "engine/math.h"

class AirplaneInfo;
class AirplaneWobble;
class AudioEffect;
class LayerProbe;
class Material;
class Mesh;
class MeshRenderer;
class PassengerColor;
class Renderer;
class ScaleAnimation;
class SceneObject;

class AirplaneInstance : public Component {
 public:
  const AirplaneInfo* info = nullptr;        // the model's record
  Ref<Renderer> renderer;                    // the body: a MeshRenderer …
  Ref<Renderer> skinnedRenderer;             // … or a SkinnedMeshRenderer
  std::vector<Ref<Renderer>> passengerCubes;
  std::vector<Ref<ScaleAnimation>> passengerCubesScale;  // grow/shrink of each cube; an entry may be empty
  std::vector<Ref<MeshRenderer>> passengerShapes;       // the cubes whose mesh takes the mark (same order)
  std::shared_ptr<Mesh> seatCube;                        // the plain passenger in a seat
  std::shared_ptr<const PassengerMarkMeshes> seatMarks;  // its shape per colour in colour-blind mode
  Ref<Renderer> reflectionRenderer;
  Ref<Renderer> reflectionSkinnedRenderer;
  std::vector<Ref<Renderer>> reflectionPassengerCubes;   // same order as the cubes
  int colorMaterialIndex = 0;                // body slot that shows the passenger colour; negative = none
  Ref<SceneObject> outline;                  // highlight while the airplane is selected
  Ref<AirplaneWobble> wobble;
  Ref<AudioEffect> engineSound;              // looping
  Ref<LayerProbe> collisionProbe;            // detects other airplanes and triggers
  float engineSoundVolume = 0;               // target volume, 0 … 1
  float engineVolumeChangeVelocity = 0;      // state of the volume smoothing
  float engineVolumeMultiplier = 0;          // the volume now, gliding towards the target

  int maxPassengers() const { return static_cast<int>(passengerCubes.size()); }
  void showColor(const PassengerColor* color);
  void showPassengerCount(int count);
  Vec3 passengerCubePosition(int index) const;
  void showOutline(bool show);
  void updateWobble(bool enabled, float amount, float turnRoll);
  void setEngineSoundVolume(float volume) { engineSoundVolume = volume; }
  std::shared_ptr<Mesh> getAirplaneMesh() const;
  std::vector<std::shared_ptr<Material>> getAirplaneMaterials() const;

  void onStart() override;
  void update() override;

 private:
  Renderer* body() const;
};
