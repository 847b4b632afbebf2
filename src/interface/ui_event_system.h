#pragma once
// The scene's input switch: while this component is disabled, buttons ignore the pointer (the toolkit's
// pointerEnabled) and the camera's touch components that name it as their event system ignore touches. Scenes
// switch it off to block all touches while a presentation plays.
#include "engine/component.h"

class UIEventSystem : public Component {
 public:
  bool isBlocking() const { return !enabled(); }
  void setBlocking(bool blocking) { setEnabled(!blocking); }

  void onEnable() override;
  void onDisable() override;
};
