// The message box as it is copied onto a canvas: the screen dimmed behind a white card that slides up and fades
// in, its title, picture and body stacked, then the spinner, the OK button and the confirmation row. The card's
// height follows its texts; its width fits a portrait screen.
#include "anim/ui_alpha_animation.h"
#include "anim/ui_button_sound.h"
#include "anim/ui_position_animation.h"
#include "anim/ui_rotate_animation.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/ui.h"
#include "interface/ui_message.h"
#include "interface/widgets.h"

namespace {
using namespace widgets;

constexpr float cardWidth = 500;
constexpr float buttonHeight = 60;
const Color cardColor{0.98f, 0.98f, 0.99f, 1};
const Color bodyInk{iconInk.r, iconInk.g, iconInk.b, 0.85f};
const Color okColor = Color::hex(0x3e9bdc);
const Color rowButtonColor = Color::hex(0xe2e7ee);

// The surrounding column controls its children's heights, so a row without text takes its height
// from this element rather than from its own size.
LayoutElement& height(SceneObject& object, float preferred) {
  auto& element = object.addComponent<LayoutElement>();
  element.setPreferredHeight(preferred);
  return element;
}

// Rows take the column's full width but keep their preferred heights, because expansion is forced
// across and not down. It serves both the card and the stack inside it, so a taller text pushes
// the rows below it down.
VerticalLayoutGroup& column(RectTransform& rect, float spacing) {
  auto& layout = rect.object().addComponent<VerticalLayoutGroup>();
  layout.setSpacing(spacing);
  layout.setChildAlignment(TextAnchor::upperCenter);
  layout.setChildControl(true, true);
  layout.setChildForceExpand(true, false);
  return layout;
}

void buildStack(UIMessage& message, RectTransform& card) {
  RectTransform& stack = child(card, "Stack");
  message.stack = column(stack, 12);
  Text& title = label(stack, "Title", 30, TextAlignment::center, iconInk);
  message.titleLabel = title;
  RectTransform& imageParent = child(stack, "Image");
  // The picture has no text to size it, so its row is fixed at 120 units and the picture is
  // stretched inside it.
  height(imageParent.object(), 120);
  // The qualification is needed: inside its own initialiser the plain name would mean the variable
  // being declared. There is no sprite until showImage supplies one.
  Image& picture = widgets::picture(imageParent, "Picture", nullptr);
  stretch(picture.rectTransform());
  message.imageParent = imageParent.object();
  message.image = picture;
  Text& body = label(stack, "Body", 22, TextAlignment::center, bodyInk);
  body.setFont(card.scene().engine().shared<UiAssets>().font("regular"));
  body.setLineSpacing(1.15f);
  message.bodyLabel = body;
}

void buildSpinner(UIMessage& message, RectTransform& card) {
  RectTransform& row = child(card, "Spinner");
  height(row.object(), 48);
  Image& wheel = picture(row, "Wheel", icon(row, "spinner"), okColor);
  place(wheel.rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {44, 44});
  auto& turn = wheel.object().addComponent<UIRotateAnimation>();
  // One linear turn a second that repeats: the end angle looks the same as the start, and the
  // constant speed hides the seam between loops.
  turn.fromAngle = 0;
  turn.toAngle = -360;
  turn.curve = turn.backCurve = AnimationCurve::linear();
  turn.duration = 1;
  turn.ignoreTimeScale = true;
  turn.startAnimation = AnimationBehaviour::AnimationStart::onEnable;
  turn.onCompletion = AnimationBehaviour::CompletionAction::loop;
  row.object().setActive(false);
  message.spinner = row.object();
}

// One row at the bottom holds the OK button or, in its place, the confirmation's two.
void buildButtons(UIMessage& message, RectTransform& card) {
  // This row has no layout group, so both children lie over the same 60-unit strip and switching
  // between them leaves the card's height unchanged.
  RectTransform& row = child(card, "Buttons");
  height(row.object(), buttonHeight);

  // Clickable from the start where it will show; its look fades in when the message lets it.
  RectTransform& hit = place(child(row, "OK"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {220, buttonHeight});
  hit.object().addComponent<HitArea>();
  Button& ok = hit.object().addComponent<Button>();
  // The look is a child of the clickable object, so it can be hidden or faded while the HitArea
  // above it keeps the button's place.
  RectTransform& look = stretch(child(hit, "Look"));
  auto& fade = look.object().addComponent<UIAlphaAnimation>();
  fade.duration = 0.3f;
  fade.ignoreTimeScale = true;
  fade.startAnimation = AnimationBehaviour::AnimationStart::onEnable;
  Image& pill = look.object().addComponent<Image>();
  pill.setSprite(icon(pill, "button"));
  pill.setType(Image::Type::sliced);
  pill.setColor(okColor);
  pill.raycastTarget = false;
  ok.setTargetGraphic(&pill);
  Text& title = translatedLabel(look, "Title", "message ok", 24);
  stretch(title.rectTransform());
  UIButtonSound::addTo(ok);
  message.okButton = ok;
  message.okButtonFade = fade;

  RectTransform& confirmation = stretch(child(row, "Confirmation"));
  auto& layout = confirmation.object().addComponent<HorizontalLayoutGroup>();
  layout.setSpacing(16);
  layout.setChildControl(true, true);
  layout.setChildForceExpand(true, true);
  Button& cancel = textButton(confirmation, "Cancel", rowButtonColor, iconInk, 21);
  Button& action = textButton(confirmation, "Action", rowButtonColor, message.normalColor, 21);
  message.cancelButton = cancel;
  // textButton puts a single Text in each button, its Title child, so this search finds the right
  // one.
  message.cancelButtonTitle = cancel.object().getComponentInChildren<Text>(true);
  message.actionButton = action;
  message.actionButtonTitle = action.object().getComponentInChildren<Text>(true);
  message.dialogPanel = confirmation.object();
}
}  // namespace

Template uiMessageTemplate() {
  return Template("Message", [](SceneObject& root) {
    RectTransform& rect = stretch(root.addComponent<RectTransform>());
    UIMessage& message = root.addComponent<UIMessage>();
    auto& fade = root.addComponent<UIAlphaAnimation>();
    fade.duration = fade.durationBack = 0.25f;
    fade.ignoreTimeScale = true;
    fade.startAnimation = AnimationBehaviour::AnimationStart::onEnable;
    // Playing the fade backwards therefore ends the message's life: nothing may use a plain
    // pointer to its parts after that.
    fade.onBackCompletion = AnimationBehaviour::CompletionAction::destroy;
    message.fadeAnimation = fade;

    dimBackground(rect);  // modal

    // Only the width of this size lasts: the fitter below replaces the 300 with the height the
    // rows need.
    RectTransform& card = place(child(rect, "Card"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {cardWidth, 300});
    Image& background = panel(card, "Background", cardColor);
    stretch(background.rectTransform());
    // Without this the column would lay the background out as another row instead of leaving it
    // stretched behind them.
    background.object().addComponent<LayoutElement>().setIgnoreLayout(true);
    VerticalLayoutGroup& layout = column(card, 18);
    layout.setPadding({32, 32, 30, 26});
    card.object().addComponent<ContentSizeFitter>().setFit(false, true);
    auto& slide = card.object().addComponent<UIPositionAnimation>();
    slide.toPosition = {0, 0, 0};
    // The slide back takes 0.35 s but the fade back only 0.25 s, so when both start together the
    // box is gone before the slide ends.
    slide.duration = slide.durationBack = 0.35f;
    slide.curve = popCurve();
    slide.ignoreTimeScale = true;
    slide.startAnimation = AnimationBehaviour::AnimationStart::onEnable;
    message.boxPositionAnimation = slide;

    buildStack(message, card);
    buildSpinner(message, card);
    buildButtons(message, card);
  });
}
