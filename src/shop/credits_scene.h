#pragma once
// "Credits": a long list that scrolls up by itself, a second after the scene opens and faster and faster (to 50
// canvas units a second, 60 units a second more every second), until its end; the first touch stops it for good
// and the player scrolls by hand. The close button and the back key wipe back to the settings in their grey.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "play/android_button_handler.h"

class Button;
class Scene;
class ScrollRect;
class UIWipeTransition;

class CreditsScene : public Component, public AndroidButtonHandler {
 public:
  static constexpr float maxSpeed = 50;  // canvas units a second

  Ref<ScrollRect> scrollContents;
  Ref<Button> closeButton;
  Ref<UIWipeTransition> wipeTransition;
  float speed = 0;  // canvas units a second, now

  void backToSettings();
  void stopAutoscroll();
  bool isAutoscrolling() const { return isRunning(scroll_); }

  int buttonPriority() const override { return 1; }
  void onBackButton() override { backToSettings(); }
  void onStart() override;
  void update() override;

 private:
  Routine scrollRoutine();
  Routine backRoutine();
  RoutineHandle scroll_;
  bool leaving_ = false;
};

void buildCreditsScene(Scene& scene);
