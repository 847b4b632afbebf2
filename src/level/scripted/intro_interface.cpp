/*
 * Builds the intro's screen overlay in code and hands each piece to IntroUI through its
 * references; nothing here runs the lesson. The order of creation matters for what covers what:
 * the focus highlight comes first, then the explanations, fingers and logo, then the tap cover and
 * skip button, and the white cover last so that it lies over them all. Small helpers make the
 * logo's two labels and the clip's card, which stay inactive until the intro's routines show them.
 */
#include "level/scripted/intro_interface.h"

#include "anim/audio_effect.h"
#include "anim/ui_alpha_animation.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/ui.h"
#include "engine/video/video_player.h"
#include "interface/ui_focus_on.h"
#include "interface/widgets.h"
#include "level/scripted/intro_ui.h"
#include "level/scripted/tutorial_interface.h"
#include "level/scripted/ui_drag_finger.h"
#include "progress/localized_label.h"

namespace {
using namespace widgets;

const Color logoInk = Color::hex(0x2c3e50);

// The label starts fully transparent and inactive, and the returned fade is the handle that
// IntroUI::showLabel works with later. The box is 1.6 times the letter size high, so size 72 gives
// 115.2 and size 30 gives 48.
UIAlphaAnimation& logoLabel(RectTransform& parent, const std::string& name, const std::string& key, float size,
                            float y) {
  Text& text = translatedLabel(parent, name, key, size, TextAlignment::center, logoInk);
  place(text.rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {900, size * 1.6f});
  auto& fade = text.object().addComponent<UIAlphaAnimation>();
  fade.duration = fade.durationBack = 0.8f;
  fade.ignoreTimeScale = true;
  fade.setImmediately(0);
  text.object().setActive(false);
  return fade;
}

// The clip on a white card in the middle of the screen, hidden until it plays.
void buildLogo(IntroUI& intro, RectTransform& parent, const std::string& logoVideo) {
  constexpr float border = 8;
  // The border is added on both sides, so the card is 496 by 286 around a clip area of 480 by 270,
  // which is 16:9.
  RectTransform& card = place(child(parent, "Logo"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {480 + 2 * border, 270 + 2 * border});
  Image& frame = panel(card, "Frame", Color::white());
  frame.raycastTarget = false;
  stretch(frame.rectTransform());
  RectTransform& screen = stretch(child(card, "Clip"));
  screen.setOffsetMin({border, border});
  screen.setOffsetMax({-border, -border});
  Image& picture = screen.object().addComponent<Image>();
  // A clip of another shape keeps its proportions inside that area instead of being stretched.
  picture.setPreserveAspect(true);
  picture.raycastTarget = false;
  VideoPlayer& video = card.object().addComponent<VideoPlayer>();
  video.path = logoVideo;
  card.object().setActive(false);
  intro.logoVideoPlayer = video;
  intro.logoVideoRenderer = picture;
  intro.logoVideoParent = card.object();
  // The sound hangs on the parent, not on the card: introStartRoutine plays it while the card is
  // still inactive, and with the fallback title the card never opens at all.
  intro.logoSound = soundPlayer(parent.object(), "Logo sound", "logo");
}
}  // namespace

void buildIntroInterface(IntroUI& intro, Scene& scene, const std::string& logoVideo) {
  RectTransform& screen = tutorial::overlay(scene, "Intro interface");
  intro.focusOn = buildFocusHighlight(screen);  // under the explanations, which it points at things for
  RectTransform& safe = safeArea(screen, "Safe area");

  intro.passengerPickupExplanation = tutorial::explanation(safe, "Pickup", "intro passenger pickup");
  intro.dragLineExplanation = tutorial::explanation(safe, "Drag line", "intro drag line");
  intro.passengerDeliverExplanation = tutorial::explanation(safe, "Deliver", "intro passenger deliver");
  intro.winConditionExplanation = tutorial::explanation(safe, "Win", "intro win condition");
  intro.loseConditionExplanation = tutorial::explanation(safe, "Lose", "intro lose condition");
  intro.checkmarkExplanation = tutorial::explanation(safe, "Checkmark", "intro checkmark");
  intro.dontCrashExplanation = tutorial::explanation(safe, "Don't crash", "intro dont crash");
  intro.dragMidairExplanation = tutorial::explanation(safe, "Drag mid-air", "intro drag midair");
  intro.secondAirplaneExplanation = tutorial::explanation(safe, "Second airplane", "intro second airplane");

  // The first two fingers are used twice: the first for yellow to blue and later for the second
  // airplane to blue, the second for both routes back to red.
  intro.dragFingerFade = tutorial::dragFinger(screen, "Drag finger");
  intro.dragFinger2Fade = tutorial::dragFinger(screen, "Drag finger 2");
  intro.dragFinger3Fade = tutorial::dragFinger(screen, "Drag finger 3");

  intro.presentsLabel = logoLabel(screen, "Presents", "intro presents", 30, 190);
  intro.titleLabel = logoLabel(screen, "Title", "intro title", 72, 10);
  buildLogo(intro, screen, logoVideo);

  intro.tapToContinue = tutorial::tapToContinue(screen);
  Button& skip = textButton(safe, "Skip", Color::white(), iconInk, 22);
  place(*skip.object().getComponent<RectTransform>(), {1, 0}, {1, 0}, {-20, 20}, {150, 56});
  if (Text* title = skip.object().getComponentInChildren<Text>(true))
    title->object().addComponent<LocalizedLabel>().key = "intro skip";
  skip.object().setActive(false);
  intro.skipButton = skip;
  intro.whiteFadePanel = tutorial::whiteCover(screen);
  screen.object().setActive(true);
}
