/*
 * Writes key-framed values onto a tree of transforms and material properties. Each layer holds its
 * states, the index of the current one and a time that is stored unwrapped; wrapping or clamping
 * happens as the clip is sampled. update() advances the times and then evaluates the layers in
 * index order, so a later layer writes over an earlier one. play() changes one layer and evaluates
 * at once, without waiting for the next update().
 */
#include "engine/animator.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/transform.h"

namespace {
// An empty path gives the root itself, and empty parts are skipped, so "a//b" equals "a/b". The
// first name not found makes the result null.
Transform* findPath(Transform& root, const std::string& path) {
  Transform* t = &root;
  std::stringstream names(path);
  std::string name;
  while (t && std::getline(names, name, '/'))
    if (!name.empty()) t = t->find(name);
  return t;
}

// Rotation tracks of one object are gathered first and set together, so a clip that turns it about two axes
// does not read back Euler angles it has only half written.
struct PendingRotation {
  Transform* target;
  Vec3 angles;
  bool animated[3] = {false, false, false};
};
}  // namespace

void AnimationClip::sample(Transform& root, float seconds) const {
  std::vector<PendingRotation> rotations;
  for (const Track& track : tracks) {
    Transform* target = findPath(root, track.path);
    if (!target) continue;
    float v = track.curve.evaluate(seconds);
    int axis = 0;
    switch (track.property) {
      case Property::positionX:
      case Property::positionY:
      case Property::positionZ: {
        // This needs the X, Y and Z enumerators to stay adjacent and in that order: positionZ
        // minus positionX is 2, the z index.
        axis = static_cast<int>(track.property) - static_cast<int>(Property::positionX);
        Vec3 p = target->localPosition();
        p[axis] = v;
        target->setLocalPosition(p);
        break;
      }
      case Property::rotationX:
      case Property::rotationY:
      case Property::rotationZ: {
        axis = static_cast<int>(track.property) - static_cast<int>(Property::rotationX);
        // The object's first rotation track reads its current angles; later ones change that same
        // entry. From (0, 0, 10), tracks x = 30 and y = 90 give (30, 90, 10), set in one call.
        auto it = std::find_if(rotations.begin(), rotations.end(), [&](const auto& r) { return r.target == target; });
        if (it == rotations.end()) it = rotations.insert(rotations.end(), {target, target->localEulerAngles()});
        it->angles[axis] = v;
        it->animated[axis] = true;
        break;
      }
      case Property::scaleX:
      case Property::scaleY:
      case Property::scaleZ: {
        axis = static_cast<int>(track.property) - static_cast<int>(Property::scaleX);
        Vec3 s = target->localScale();
        s[axis] = v;
        target->setLocalScale(s);
        break;
      }
      case Property::materialFloat:
        if (auto* renderer = target->object().getComponent<Renderer>())
          if (Material* material = renderer->material(track.materialSlot)) material->setFloat(track.materialProperty, v);
        break;
    }
  }
  for (const PendingRotation& r : rotations) r.target->setLocalEulerAngles(r.angles);
}

void Animator::addState(const std::string& name, std::shared_ptr<const AnimationClip> clip, int layer,
                        float stateSpeed) {
  if (layer < 0) return;
  // Layers in between are created empty: layer 2 on a new animator makes three. evaluate() and
  // update() skip those without states.
  if (layer >= layerCount()) layers_.resize(layer + 1);
  layers_[layer].states.push_back(State{name, std::move(clip), stateSpeed});
}

// With duplicate names the first one added wins, and index is written only on a match.
const Animator::State* Animator::findState(const Layer& layer, const std::string& name, int* index) const {
  for (size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == name) {
      if (index) *index = static_cast<int>(i);
      return &layer.states[i];
    }
  return nullptr;
}

bool Animator::hasState(const std::string& name, int layer) const {
  return layer >= 0 && layer < layerCount() && findState(layers_[layer], name, nullptr);
}

void Animator::play(const std::string& state, int layer, float normalizedTime) {
  int index = 0;
  if (layer < 0 || layer >= layerCount() || !findState(layers_[layer], state, &index)) {
    Log::warning("Animator has no state " + state + " on layer " + std::to_string(layer), &object());
    return;
  }
  layers_[layer].current = index;
  layers_[layer].normalizedTime = normalizedTime;
  // All layers are applied again, so a later layer still overrides the one just changed.
  evaluate();
}

std::string Animator::currentStateName(int layer) const {
  if (layer < 0 || layer >= layerCount() || layers_[layer].states.empty()) return "";
  return layers_[layer].states[layers_[layer].current].name;
}

float Animator::normalizedTime(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[layer].normalizedTime : 0.0f;
}

void Animator::evaluate(const Layer& layer) {
  if (layer.states.empty()) return;
  const State& state = layer.states[layer.current];
  if (!state.clip) return;
  // With loop on, 2.25 becomes 0.25 and -0.25 becomes 0.75; in a 4-second clip those are seconds 1
  // and 3.
  float t = layer.normalizedTime;
  // A loop wraps; a clip that does not loop holds its first and last frames outside 0..1.
  float position = state.clip->loop ? t - std::floor(t) : math::clamp01(t);
  state.clip->sample(transform(), position * state.clip->length);
}

void Animator::evaluate() {
  for (const Layer& layer : layers_) evaluate(layer);
}

void Animator::update() {
  const Clock& clock = engine().clock();
  float dt = unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime();
  for (Layer& layer : layers_) {
    if (layer.states.empty()) continue;
    const State& state = layer.states[layer.current];
    // With speed 1, a 2-second clip at state speed 2 gains 0.1 from a 0.1-second frame. The length
    // test prevents a division by zero.
    if (state.clip && state.clip->length > 0) layer.normalizedTime += dt * speed * state.speed / state.clip->length;
  }
  evaluate();
}
