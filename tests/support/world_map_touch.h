#pragma once
// Tapping the world map's level buttons as a player would: at the middle of a level's disc on the screen.
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"

// Where a level's button disc is on the screen now; none while the level has no button.
inline std::optional<Vec2> levelButtonPoint(Scene& scene, const std::string& levelId) {
  SceneObject* button = scene.find("Level button " + levelId);
  Transform* disc = button ? button->transform().find("Disc") : nullptr;
  RectTransform* rect = disc ? disc->object().getComponent<RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  return rect->screenRect().center();
}

// A press and release at a screen point, within one frame's events.
inline void tapScreen(Engine& engine, Vec2 at, int finger = 0) {
  engine.input().push({finger, TouchPhase::began, at});
  engine.input().push({finger, TouchPhase::ended, at});
}
