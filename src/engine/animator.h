#pragma once
// A key-framed animator. A clip holds curves over the local position, rotation (Euler degrees) and scale of its
// object and of descendants named by path, and over material float properties of their renderers. Clips are
// played as named states on layers; a later layer overrides an earlier one on what both animate.
// Time runs on scaled seconds × speed. A state's normalised time is 0 at the clip's start and 1 at its end; it
// keeps counting (2.5 is halfway through the third loop of a looping clip; a clip that does not loop holds its end).
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/render/material_property.h"

class Transform;

struct AnimationClip {
  enum class Property {
    positionX, positionY, positionZ,  // local position
    rotationX, rotationY, rotationZ,  // local Euler angles, degrees
    scaleX, scaleY, scaleZ,           // local scale
    materialFloat                     // a float property of the target's renderer's own material copy
  };
  struct Track {
    std::string path;  // child names from the animator's object, separated by '/'; empty: the object itself
    Property property = Property::positionX;
    AnimationCurve curve;          // over seconds of the clip
    MaterialProperty materialProperty;  // materialFloat only: the shader property
    int materialSlot = 0;          // materialFloat only
  };

  std::string name;
  float length = 1;  // seconds
  bool loop = true;
  std::vector<Track> tracks;

  // Puts every track's value at `seconds` onto the objects under `root`; tracks whose object is missing are skipped.
  void sample(Transform& root, float seconds) const;
};

class Animator : public Component {
 public:
  float speed = 1;             // multiplies every state's speed
  bool unscaledTime = false;   // true: runs on real time

  // Adds a state playing `clip` on `layer` (made as needed). The first state of a layer is the one it starts in.
  void addState(const std::string& name, std::shared_ptr<const AnimationClip> clip, int layer = 0,
                float stateSpeed = 1);
  bool hasState(const std::string& name, int layer = 0) const;
  // Plays `state` on `layer` from `normalizedTime` and applies the pose at once. An unknown state or layer is
  // logged as a warning and changes nothing.
  void play(const std::string& state, int layer = 0, float normalizedTime = 0);
  // The state a layer plays; empty for a layer without states.
  std::string currentStateName(int layer = 0) const;
  float normalizedTime(int layer = 0) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }

  // Applies the pose of every layer at its current time.
  void evaluate();
  void update() override;

 private:
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
  };
  struct Layer {
    std::vector<State> states;
    int current = 0;
    float normalizedTime = 0;
  };
  const State* findState(const Layer& layer, const std::string& name, int* index) const;
  void evaluate(const Layer& layer);

  std::vector<Layer> layers_;
};
