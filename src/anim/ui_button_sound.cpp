/*
 * Plays a click when a button is pressed or clicked. Each scene holds one hidden template player,
 * made on demand; addTo() hands it to the button's component, and playSound() plays the template's
 * shared instance.
 */
#include "anim/ui_button_sound.h"

#include <cmath>

#include "anim/audio_effect.h"
#include "anim/sound_effect_library.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace {
// Every button of a scene shares one click player, and so one copy of it that plays.
class ClickPlayerTemplate : public SceneService {
 public:
  explicit ClickPlayerTemplate(Scene& scene) : scene_(scene) {}

  AudioEffect& player() {
    // Made again if the earlier template object is gone, since the reference then yields null.
    if (AudioEffect* made = player_.get()) return *made;
    SceneObject& o = scene_.createObject("Button click");
    o.setActive(false);  // a template: only its copy plays
    AudioEffect& effect = o.addComponent<AudioEffect>();
    effect.sound = SoundEffectLibrary::of(scene_.engine()).named("click");
    player_ = effect;
    return effect;
  }

 private:
  Scene& scene_;
  Ref<AudioEffect> player_;
};
}  // namespace

void UIButtonSound::onStart() {
  if (Button* button = object().getComponent<Button>()) {
    // The listener holds a Ref rather than `this`, so a click after the component is gone does
    // nothing.
    Ref<UIButtonSound> self(*this);
    button->onClick.addListener([self] {
      if (UIButtonSound* sound = self.get()) sound->playSound();
    });
  }
}

void UIButtonSound::playSound() {
  float now = static_cast<float>(engine().clock().time());
  // A press at 2.00 sounds and its click at 2.06 is dropped. The initial -1 lets a press at time 0
  // through.
  if (std::fabs(now - lastSoundTime) < guardSeconds) return;
  if (AudioEffect* p = player.get())
    p->instance().play();
  else
    Log::warning("Missing sound: the button `" + object().name() + "` has no click player", &object());
  // Also set after the warning, which is therefore held to the same rate.
  lastSoundTime = now;
}

UIButtonSound& UIButtonSound::addTo(Button& button) {
  UIButtonSound& sound = button.object().addComponent<UIButtonSound>();
  sound.player = clickPlayer(button.scene());
  return sound;
}

AudioEffect& UIButtonSound::clickPlayer(Scene& scene) { return scene.service<ClickPlayerTemplate>().player(); }
