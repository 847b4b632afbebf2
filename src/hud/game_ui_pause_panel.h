#pragma once
// The pause panel: it fades in when activated (its fade starts on enable) and out by fadeAway (the fade's back
// completion hides it); while it shows, so does the coin counter.
#include "engine/component.h"
#include "engine/object.h"

class GameUICoinsPanel;
class UIAlphaAnimation;

class GameUIPausePanel : public Component {
 public:
  Ref<SceneObject> backButton;
  Ref<GameUICoinsPanel> coinsPanel;
  Ref<UIAlphaAnimation> fadeAnimation;

  void fadeAway();
  void lockIntoLevel();

  void onEnable() override;
  void onDisable() override;
};
