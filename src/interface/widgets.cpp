/*
 * Builds interface objects in code, from a bare child rectangle up to whole buttons, a scrolling
 * column and the scene cover. The larger builders are made of the smaller ones: child creates an
 * object, place or stretch sets its rectangle, and label or picture adds what is drawn. The object
 * builders return references, so the caller can adjust the result further, while the object itself
 * belongs to the parent's scene. Sprites come from the engine's shared assets and sounds from its
 * library, so both are needed when such a builder runs.
 */
#include "interface/widgets.h"

#include "anim/audio_effect.h"
#include "anim/scale_animation.h"
#include "anim/sound_effect_library.h"
#include "anim/ui_button_sound.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/ui.h"
#include "interface/adjust_canvas_scale_to_portrait.h"
#include "interface/ui_safe_area.h"
#include "interface/ui_wipe_transition.h"
#include "interface/ui_wipe_transition_animation.h"
#include "interface/ui_wipe_transition_graphic.h"
#include "progress/localized_label.h"

namespace widgets {

std::shared_ptr<const Sprite> icon(const Component& near, const std::string& name) {
  return near.engine().shared<UiAssets>().icons()->sprite(name);
}

Canvas& screenCanvas(SceneObject& object) {
  object.addComponent<RectTransform>();
  CanvasScaler& scaler = object.addComponent<CanvasScaler>();
  scaler.referenceResolution = AdjustCanvasScaleToPortrait::landscapeReference;
  scaler.matchWidthOrHeight = 0.5f;
  Canvas& canvas = object.addComponent<Canvas>();
  object.addComponent<AdjustCanvasScaleToPortrait>();
  return canvas;
}

RectTransform& child(RectTransform& parent, const std::string& name) {
  return createUIObject(parent.scene(), name, &parent);
}

RectTransform& place(RectTransform& rect, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  // With both anchors at one point the size delta is the size itself, whatever the parent
  // measures.
  rect.setAnchors(anchor, anchor);
  rect.setPivot(pivot);
  rect.setSizeDelta(size);
  rect.setAnchoredPosition(position);
  return rect;
}

RectTransform& stretch(RectTransform& rect) {
  rect.setPivot({0.5f, 0.5f});
  rect.stretch();
  return rect;
}

RectTransform& safeArea(RectTransform& parent, const std::string& name) {
  RectTransform& rect = stretch(child(parent, name));
  rect.object().addComponent<UISafeArea>();
  return rect;
}

ScrollRect& scrollingColumn(RectTransform& viewport, float spacing, RectOffset padding) {
  viewport.object().addComponent<HitArea>();
  ScrollRect& scroll = viewport.object().addComponent<ScrollRect>();
  RectTransform& content = child(viewport, "Content");
  // Anchored to the viewport's whole top edge with the pivot there too, so the width follows the
  // viewport and added rows extend the column downwards.
  content.setAnchors({0, 1}, {1, 1});
  content.setPivot({0.5f, 1});
  content.setSizeDelta({0, 0});
  auto& column = content.object().addComponent<VerticalLayoutGroup>();
  column.setSpacing(spacing);
  column.setPadding(padding);
  column.setChildAlignment(TextAnchor::upperCenter);
  column.setChildControl(true, true);
  column.setChildForceExpand(true, false);
  // Only the height is fitted; the width must stay with the anchors.
  content.object().addComponent<ContentSizeFitter>().setFit(false, true);
  scroll.content = content;
  return scroll;
}

Text& label(RectTransform& parent, const std::string& name, float fontSize, TextAlignment alignment, Color color) {
  RectTransform& rect = child(parent, name);
  Text& text = rect.object().addComponent<Text>();
  text.setFontSize(fontSize);
  text.setAlignment(alignment);
  text.setVerticalAlignment(TextVerticalAlignment::middle);
  text.setColor(color);
  // Text lets touches through to the button or panel it lies on.
  text.raycastTarget = false;
  return text;
}

Text& translatedLabel(RectTransform& parent, const std::string& name, const std::string& key, float fontSize,
                      TextAlignment alignment, Color color) {
  Text& text = label(parent, name, fontSize, alignment, color);
  text.object().addComponent<LocalizedLabel>().key = key;
  return text;
}

Image& picture(RectTransform& parent, const std::string& name, std::shared_ptr<const Sprite> sprite, Color color) {
  RectTransform& rect = child(parent, name);
  Image& image = rect.object().addComponent<Image>();
  image.setSprite(std::move(sprite));
  // Panels and dims, which must fill their rectangle, turn this off again.
  image.setPreserveAspect(true);
  image.setColor(color);
  image.raycastTarget = false;
  return image;
}

Image& panel(RectTransform& parent, const std::string& name, Color color) {
  Image& image = picture(parent, name, icon(parent, "panel"), color);
  image.setPreserveAspect(false);
  // Slicing keeps the corners their size however large the panel is stretched.
  image.setType(Image::Type::sliced);
  image.raycastTarget = true;  // a panel is interface: touches on it do not reach the world
  return image;
}

Image& dimBackground(RectTransform& parent) {
  Image& dim = picture(parent, "Dim", nullptr, dimColor);
  dim.setPreserveAspect(false);
  dim.raycastTarget = true;
  stretch(dim.rectTransform());
  return dim;
}

Button& iconButton(RectTransform& parent, const std::string& name, const std::string& iconName,
                   const std::string& captionKey, float size, std::function<void()> onClick) {
  // Starts in the parent's centre; its rectangle can be placed again through the returned button.
  RectTransform& rect = place(child(parent, name), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size, size});
  Image& disc = rect.object().addComponent<Image>();
  disc.setSprite(icon(disc, "circle"));
  disc.raycastTarget = true;
  Button& button = rect.object().addComponent<Button>();
  button.setTargetGraphic(&disc);
  // The icon covers 60% of the disc's width: 60 units on a disc of 100.
  place(picture(rect, "Icon", icon(rect, iconName)).rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
        {size * 0.6f, size * 0.6f});
  if (!captionKey.empty()) {
    Text& caption = translatedLabel(rect, "Caption", captionKey, 20);
    // The caption hangs from the disc's bottom edge, 6 units below it and twice as wide as the
    // disc, so it lies outside the button's own rectangle.
    place(caption.rectTransform(), {0.5f, 0}, {0.5f, 1}, {0, -6}, {size * 2, 28});
  }
  if (onClick) button.onClick.addListener(std::move(onClick));
  UIButtonSound::addTo(button);  // every button ticks
  return button;
}

Button& textButton(RectTransform& parent, const std::string& name, Color color, Color textColor, float fontSize,
                   std::function<void()> onClick) {
  // No size is set here: a layout group or the caller has to give the button one.
  RectTransform& rect = child(parent, name);
  Image& pill = rect.object().addComponent<Image>();
  pill.setSprite(icon(pill, "button"));
  pill.setType(Image::Type::sliced);
  pill.setColor(color);
  Button& button = rect.object().addComponent<Button>();
  button.setTargetGraphic(&pill);
  // A title too long for one line takes two, clear of the rounded ends.
  Text& title = label(rect, "Title", fontSize, TextAlignment::center, textColor);
  title.setLineSpacing(0.9f);
  RectTransform& titleRect = stretch(title.rectTransform());
  titleRect.setOffsetMin({14, 4});
  titleRect.setOffsetMax({-14, -4});
  if (onClick) button.onClick.addListener(std::move(onClick));
  UIButtonSound::addTo(button);
  return button;
}

UIWipeTransition& wipeCover(RectTransform& parent) {
  RectTransform& rect = stretch(child(parent, "Wipe"));
  auto& wipe = rect.object().addComponent<UIWipeTransition>();
  auto& graphic = rect.object().addComponent<UIWipeTransitionGraphic>();
  graphic.setColor(Color::black());
  graphic.setProgress(1);
  auto& animation = rect.object().addComponent<UIWipeTransitionAnimation>();
  animation.graphic = graphic;
  // Runs on unscaled time, so a slowed or stopped game clock does not hold the cover.
  animation.ignoreTimeScale = true;
  // The transition needs both references, while the animation finds the transition by searching
  // its own object and upwards.
  wipe.graphic = graphic;
  wipe.wipeAnimation = animation;
  Text& title = label(rect, "Title", 40);
  title.setWordWrap(false);
  place(title.rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 60});
  wipe.titleLabel = title;
  AudioEffect& whoosh = soundPlayer(rect.object(), "Wipe sound", "wipe");
  // The sound is tied to the animation, so starting a wipe needs no separate call to play it.
  whoosh.playOnAnimations.push_back({Ref<AnimationBehaviour>(&animation), true, false});
  return wipe;
}

AudioEffect& soundPlayer(SceneObject& parent, const std::string& name, const std::string& soundId) {
  SceneObject& o = parent.scene().createObject(name, &parent.transform());
  AudioEffect& effect = o.addComponent<AudioEffect>();
  effect.sound = SoundEffectLibrary::of(parent.scene().engine()).named(soundId);
  return effect;
}

// Each key is a time, a value and the slopes in and out: the curve rises to 1.12 at 55% of the
// time, then falls back to 1 and arrives flat.
AnimationCurve popCurve() { return AnimationCurve({{0, 0, 0, 3.2f}, {0.55f, 1.12f, 0, 0}, {1, 1, 0, 0}}); }

// Starts fast, at slope 2.2, and slows to a stop without passing 1.
AnimationCurve easeOut() { return AnimationCurve({{0, 0, 0, 2.2f}, {1, 1, 0, 0}}); }

}  // namespace widgets
