#pragma once
// The headquarters' interface: says the scene was entered, shows the coins and the airport level bar, uncovers
// the screen and fades the music in; the back button (or key) covers it again and returns to the world map.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "play/android_button_handler.h"

class AudioEffect;
class GameUICoinsPanel;
class UIFillBar;
class UIWipeTransition;

class HQUI : public Component, public AndroidButtonHandler {
 public:
  Ref<GameUICoinsPanel> coinsPanel;
  Ref<UIFillBar> levelFillBar;
  Ref<UIWipeTransition> transition;
  Ref<AudioEffect> music;

  void goToLevelSelect();
  bool isLeaving() const { return leaving_; }

  void onStart() override;
  void onBackButton() override { goToLevelSelect(); }
  int buttonPriority() const override { return 1; }

 private:
  Routine leaveRoutine();
  bool leaving_ = false;
};
