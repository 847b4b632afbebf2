#pragma once
// The airport headquarters and the shop until they are built: a titled screen whose button (or the back key)
// returns to the world map behind the wipe.
#include <string>

#include "engine/component.h"
#include "play/android_button_handler.h"

class Scene;
class UIWipeTransition;

class StandInScreen : public Component, public AndroidButtonHandler {
 public:
  Ref<UIWipeTransition> wipeTransition;

  void returnToMap();
  void onStart() override;
  void onBackButton() override { returnToMap(); }
  int buttonPriority() const override { return 1; }

 private:
  Routine returnRoutine();
  bool leaving_ = false;
};

// A stand-in scene titled with the translation of `titleKey`.
void buildStandInScene(Scene& scene, const std::string& titleKey);
