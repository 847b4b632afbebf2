/*
 * Fills a card with a title, a message and an optional picture, shows it, and hides it again when
 * OK is clicked or dismiss is called.
 */
#include "worldmap/ui_explanation.h"

#include "anim/ui_alpha_animation.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void UIExplanation::onStart() {
  Ref<UIExplanation> self(this);
  if (Button* ok = okButton.get())
    ok->onClick.addListener([self] {
      if (UIExplanation* e = self.get()) e->dismiss();
    });
}

void UIExplanation::show(const std::string& title, const std::string& message, std::shared_ptr<const Sprite> image) {
  if (Text* t = titleLabel.get()) t->setText(title);
  if (Text* m = messageLabel.get()) m->setText(message);
  if (Image* p = picture.get()) {
    p->setSprite(image);
    // A null image hides the picture's object, so one from an earlier call cannot linger.
    p->object().setActive(image != nullptr);
  }
  object().setActive(true);
  if (UIAlphaAnimation* f = fade.get()) f->setVisible(true, true);
}

bool UIExplanation::isShown() const { return object().activeSelf(); }

void UIExplanation::dismiss() {
  // Without a fade the object itself goes inactive at once, which is what isShown reads.
  if (UIAlphaAnimation* f = fade.get())
    f->setVisible(false, true);
  else
    object().setActive(false);
}
