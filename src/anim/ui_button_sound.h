#pragma once
// The click of an interface button: a press on the button's object and the click that ends it play the shared
// click player's copy (AudioEffect::instance), at most once in 0.1 scaled seconds, so a quick tap sounds once.
//
//   UIButtonSound::addTo(button);  // the scene's shared click player, made on first use
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/pointer_down_handler.h"

class AudioEffect;
class Button;
class Scene;

class UIButtonSound : public Component, public PointerDownHandler {
 public:
  static constexpr float guardSeconds = 0.1f;

  Ref<AudioEffect> player;  // a template: what plays is its shared copy
  float lastSoundTime = -1;  // scaled seconds

  void playSound();

  void onStart() override;
  void onPointerDown() override { playSound(); }

  // Gives the button its click, played through `clickPlayer(scene)`.
  static UIButtonSound& addTo(Button& button);
  // The scene's click player: an inactive template object holding the "click" sound, made on first use.
  static AudioEffect& clickPlayer(Scene& scene);
};
