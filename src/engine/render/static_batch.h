#pragma once
// Merges scenery that never moves into one mesh per material, so a whole map costs a few draw calls.
// combine() takes every enabled, opaque MeshRenderer under a root (skinned and dynamic meshes stay as they are),
// groups their submeshes by material and by shadow and layer settings, and puts one merged renderer per group on
// new children of the root. The originals are disabled, not destroyed: their objects, colliders and components
// live on. Batch after the renderers have their final materials; a renderer changed later must be left out
// (put it elsewhere, or mark it with StaticBatch::Exclude).
#include "engine/component.h"

class SceneObject;

class StaticBatch : public Component {
 public:
  struct Result {
    int renderersMerged = 0;
    int batches = 0;  // renderers made
  };
  // Put on an object (or a parent) whose renderers must stay separate.
  class Exclude : public Component {};

  // Merges the scenery under `root` into batches that are children of `root` (they move with it).
  static Result combine(SceneObject& root);

  // As a component: merges its own object's subtree when the scene starts.
  void onStart() override { result = combine(object()); }
  Result result;
};
