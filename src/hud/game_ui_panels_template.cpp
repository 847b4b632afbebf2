// The panels of the level interface's template: the corner panel with the clock, the coin counter, the intro,
// the pause and end panels, and the wipe.
#include <memory>

#include "anim/audio_effect.h"
#include "anim/fast_spin.h"
#include "anim/scale_animation.h"
#include "anim/sound_effect_library.h"
#include "anim/ui_alpha_animation.h"
#include "anim/ui_position_animation.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/ui/ui.h"
#include "hud/clock_parent.h"
#include "hud/clock_sector.h"
#include "hud/game_ui.h"
#include "hud/game_ui_coins_panel.h"
#include "hud/game_ui_intro_screen.h"
#include "hud/game_ui_lose_panel.h"
#include "hud/game_ui_passenger_time_panel.h"
#include "hud/game_ui_passengers_panel.h"
#include "hud/game_ui_pause_panel.h"
#include "hud/game_ui_template_parts.h"
#include "hud/game_ui_time_panel.h"
#include "hud/game_ui_win_screen.h"
#include "hud/hat_theme.h"
#include "interface/widgets.h"
#include "interface/ui_safe_area.h"
#include "interface/ui_wipe_transition.h"
#include "interface/ui_wipe_transition_animation.h"
#include "interface/ui_wipe_transition_graphic.h"

namespace hud {
using namespace widgets;
namespace {
constexpr float digitSize = 26;
const Color clockGreen = Color::hex(0x4cd964);
const Color clockYellow = Color::hex(0xffcc00);
const Color clockRed = Color::hex(0xff3b30);

// The hat pictures and sounds, read once a run.
struct HudContent : SharedAsset {
  std::shared_ptr<HatTheme> hatTheme;
};

// Loads the theme on the first call and keeps it in the HudContent that the engine shares, so
// later calls reuse the same pictures and sounds. If a load gives null, the next call tries again.
std::shared_ptr<HatTheme> hatTheme(Engine& engine) {
  HudContent& content = engine.shared<HudContent>();
  if (!content.hatTheme)
    content.hatTheme =
        HatTheme::load(HatTheme::file, *engine.shared<UiAssets>().icons(), SoundEffectLibrary::of(engine));
  return content.hatTheme;
}


// Puts a row layout on the object of the rectangle, so the layout arranges that rectangle's own
// children. The layout is returned because a caller may need to change it: the coin counter
// replaces the alignment and adds padding.
HorizontalLayoutGroup& row(RectTransform& rect, float spacing) {
  auto& layout = rect.object().addComponent<HorizontalLayoutGroup>();
  layout.setSpacing(spacing);
  layout.setChildAlignment(TextAnchor::middleCenter);
  layout.setChildControl(true, false);
  return layout;
}

// The size is given twice on purpose: as the preferred size, for an axis on which a parent layout
// controls the child, and as the size delta, for an axis the layout leaves alone. With only one of
// them the icon could be squeezed or keep its old height.
LayoutElement& fixedSize(SceneObject& object, Vec2 size) {
  auto& element = object.addComponent<LayoutElement>();
  element.setPreferredWidth(size.x);
  element.setPreferredHeight(size.y);
  ensureRectTransform(object).setSizeDelta(size);
  return element;
}

// A label for a number in a row. Wrapping is off so that a long number stays on one line instead
// of breaking inside its 40 by 40 starting box.
Text& digits(RectTransform& parent, const std::string& name, float size, Color color = Color::white()) {
  Text& text = label(parent, name, size, TextAlignment::center, color);
  text.setWordWrap(false);
  text.rectTransform().setSizeDelta({40, 40});
  return text;
}

// Sets up a scale animation that starts at the same factor on all three axes; above 1 the object
// shrinks into place, below 1 it grows. The end scale and the way it starts stay at the
// component's defaults. It ignores the time scale, so it also plays while game time is slowed or
// stopped.
ScaleAnimation& pop(SceneObject& object, float from, float seconds) {
  auto& a = object.addComponent<ScaleAnimation>();
  a.fromValue = {from, from, from};
  a.curve = popCurve();
  a.duration = seconds;
  a.ignoreTimeScale = true;
  return a;
}

// Adds one coloured disc over the whole clock. The sector is the return value, and its pop
// animation comes back through popOut, so one call fills both fields of the clock for that colour.
ClockSector& sector(RectTransform& clock, const std::string& name, Color color, float start,
                    Ref<ScaleAnimation>& popOut) {
  RectTransform& rect = stretch(child(clock, name));
  auto& graphic = rect.object().addComponent<MeshGraphic>();
  graphic.viewRotation = math::euler(0, 90, 0);  // the disc's front face (+x) towards the viewer, 12 o'clock up
  graphic.setColor(color);
  graphic.raycastTarget = false;
  auto& c = rect.object().addComponent<ClockSector>();
  c.color = color;
  c.start = start;
  c.components = 48;  // enough rim points that the disc reads round at any size it is shown
  c.meshRenderer = graphic;
  popOut = pop(rect.object(), 0.7f, 0.35f);
  return c;
}

// Places a title by its centre, y units above the middle of the parent (negative is below). It
// turns wrapping off, so a text that needs several lines has to be placed by hand, as the message
// of the lose panels is.
void placeTitle(Text& title, float y, float width = 900, float height = 60) {
  title.setWordWrap(false);
  place(title.rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {width, height});
}
}  // namespace

// Builds the corner panel and hands it, with its clock, to the intro and win screens. Both screens
// must be built before this runs: a screen that is not yet in ui is skipped without notice, and
// would then have no panel to move and no clock to pop.
void buildPassengerTimePanel(GameUI& ui, RectTransform& parent) {
  RectTransform& safe = safeArea(parent, "Corner");
  RectTransform& rect = place(child(safe, "Passengers and time"), {0, 1}, {0, 1}, {16, -14}, {330, 64});
  auto& move = rect.object().addComponent<GameUIPassengerTimePanel>();
  // The corner placement repeats the position, pivot and anchors given to place above. Keep the
  // two in step, or the panel will come back from the middle to a different spot from the one it
  // was built in.
  move.cornerPosition = {16, -14, 0};
  move.cornerPivot = move.cornerAnchorMin = move.cornerAnchorMax = {0, 1};
  // In the middle the panel is 64 high around y = 104, so it covers 72 to 136. That fits between
  // the intro's goal text, which ends at 46 (26 + 20), and its level name, which begins at 166
  // (196 - 30). Moving any of the three means checking the other two.
  move.centerPosition = {0, 104, 0};
  move.centerPivot = move.centerAnchorMin = move.centerAnchorMax = {0.5f, 0.5f};
  move.duration = 0.5f;
  move.ignoreTimeScale = true;
  stretch(panel(rect, "Background", panelColor).rectTransform());

  // The row is a child of its own beside the background, so the layout arranges only the two
  // counters and leaves the background stretched over the panel.
  RectTransform& content = stretch(child(rect, "Row"));
  row(content, 18);

  RectTransform& passengers = child(content, "Passengers");
  row(passengers, 4);
  auto& passengersPanel = passengers.object().addComponent<GameUIPassengersPanel>();
  Image& person = picture(passengers, "Icon", icon(passengers, "passenger"));
  fixedSize(person.object(), {34, 34});
  auto& spin = person.object().addComponent<FastSpin>();
  spin.axis = FastSpin::Axis::y;
  spin.speed = 24;
  spin.duration = 0.8f;
  spin.scaleMultiplier = 0.02f;
  passengersPanel.iconSpin = spin;
  Text& count = digits(passengers, "Count", digitSize);
  // Digits of equal width keep the count from changing width when, say, 11 becomes 12, which would
  // shift the slash and the goal beside it.
  count.setMonospaceDigits(true);
  passengersPanel.passengersCountLabel = count;
  digits(passengers, "Slash", digitSize, Color{1, 1, 1, 0.55f}).setText("/");
  Text& goal = digits(passengers, "Goal", digitSize, Color{1, 1, 1, 0.75f});
  goal.setMonospaceDigits(true);
  passengersPanel.passengersGoalLabel = goal;
  ui.passengersPanel = passengersPanel;
  ui.passengersPanelPopAnimation = pop(passengers.object(), 1.3f, 0.4f);

  RectTransform& time = child(content, "Time");
  row(time, 6);
  auto& timePanel = time.object().addComponent<GameUITimePanel>();
  RectTransform& clock = child(time, "Clock");
  fixedSize(clock.object(), {42, 42});
  Image& face = picture(clock, "Face", icon(clock, "circle"), Color{1, 1, 1, 0.16f});
  stretch(face.rectTransform());
  auto& clockParent = clock.object().addComponent<ClockParent>();
  // The sectors are siblings of the same size added in the order green, yellow, red, so a later
  // one lies over an earlier one where they overlap. Their start values, 0, 0.3 and 0.85, rise in
  // the same order.
  clockParent.greenClock = sector(clock, "Green", clockGreen, 0, clockParent.greenPopAnimation);
  clockParent.yellowClock = sector(clock, "Yellow", clockYellow, 0.3f, clockParent.yellowPopAnimation);
  clockParent.redClock = sector(clock, "Red", clockRed, 0.85f, clockParent.redPopAnimation);
  // The clock pops inside the time counter, which has a pop of its own below, and nested scales
  // multiply: if both began together the clock would start at 1.35 * 1.3, about 1.76 times its
  // size.
  timePanel.clockPopAnimation = pop(clock.object(), 1.35f, 0.3f);
  Text& number = digits(time, "Seconds", digitSize);
  timePanel.numberLabel = number;
  Text& unit = translatedLabel(time, "Unit", "game seconds", 20);
  unit.setWordWrap(false);
  timePanel.secondLabel = unit;
  ui.timePanel = timePanel;
  ui.timePanelPopAnimation = pop(time.object(), 1.3f, 0.4f);
  ui.clock = clockParent;

  // The intro is kept in ui as a plain object, so its screen component has to be looked up first;
  // the win screen is kept as the component itself.
  if (SceneObject* intro = ui.introPanel.get())
    if (auto* screen = intro->getComponent<GameUIIntroScreen>()) {
      screen->passengersAndTimePanel = move;
      screen->clock = clockParent;
    }
  if (GameUIWinScreen* win = ui.winPanel.get()) {
    win->passengerAndTimePanel = move;
    win->clock = clockParent;
  }
}

// Builds the counter already at its hidden place, so it does not flash on screen before the first
// slide. Anchor and pivot are the top right corner: at x = 260 and 212 wide, its left edge is 48
// units beyond the screen edge. It stays out of sight up to a width of 260; a wider counter needs
// a larger hidden x.
GameUICoinsPanel& coinsPanel(RectTransform& parent) {
  // The y of -92 puts the counter under the pause button, whose lower edge is at -78 (14 + 64),
  // with 14 units between. Both places share this y, so the slide is purely sideways.
  const Vec3 visible{-14, -92, 0}, hidden{260, -92, 0};
  RectTransform& rect = place(child(parent, "Coins"), {1, 1}, {1, 1}, Vec2{hidden}, {212, 52});
  auto& coins = rect.object().addComponent<GameUICoinsPanel>();
  coins.visiblePosition = visible;
  coins.hiddenPosition = hidden;
  auto& slide = rect.object().addComponent<UIPositionAnimation>();
  slide.duration = 0.35f;
  slide.ignoreTimeScale = true;
  coins.positionAnimation = slide;
  // The panel hugs its numbers: pinned by its right edge, it grows to the left as they grow.
  Image& background = panel(rect, "Background", panelColor);
  stretch(background.rectTransform());
  // Here the row layout sits on the panel itself, so the background is one of its children. Unless
  // it is left out of the layout, it would take a slot beside the coin and count towards the
  // panel's width.
  background.object().addComponent<LayoutElement>().setIgnoreLayout(true);
  RectTransform& content = rect;
  HorizontalLayoutGroup& layout = row(content, 6);
  // Replaces the centring set by row, so that the numbers keep to the pinned right edge.
  layout.setChildAlignment(TextAnchor::middleRight);
  layout.setPadding({.left = 14, .right = 16});
  // Sizes the panel from what the row asks for, so the width of 212 given above is only the
  // starting one.
  rect.object().addComponent<ContentSizeFitter>();
  Image& coin = picture(content, "Coin icon", icon(content, "coin"));
  fixedSize(coin.object(), {32, 32});
  auto& spin = coin.object().addComponent<FastSpin>();
  spin.axis = FastSpin::Axis::y;
  spin.speed = 30;
  spin.duration = 0.5f;
  spin.scaleMultiplier = 0.01f;
  coins.coinSpin = spin;
  coins.totalLabel = digits(content, "Total", digitSize);
  const Color gain = Color::hex(0xffd23f);
  coins.plusLabel = digits(content, "Sign", 22, gain);
  coins.earnedLabel = digits(content, "Earned", 22, gain);
  SoundEffectLibrary& sounds = SoundEffectLibrary::of(rect.engine());
  coins.soundPlayer = soundPlayer(rect.object(), "Counting sound", "coin_count_loop");
  coins.coinsLoopSound = sounds.named("coin_count_loop");
  coins.coinsLoopEndSound = sounds.named("coin_count_end");
  return coins;
}

// Shares one counter between the interface, the pause panel and the win screen. Those two must
// exist before this call; one that is missing is passed over and never gets the counter.
void buildCoinsPanel(GameUI& ui, RectTransform& parent) {
  GameUICoinsPanel& coins = coinsPanel(parent);
  ui.coinsPanel = coins;
  if (GameUIPausePanel* pause = ui.pausePanel.get()) pause->coinsPanel = coins;
  if (GameUIWinScreen* win = ui.winPanel.get()) win->coinsPanel = coins;
}

// Builds the intro visible, with a fade from 1 to 0 that waits for the intro screen's routine to
// begin it.
void buildIntroPanel(GameUI& ui, RectTransform& parent) {
  RectTransform& rect = stretch(child(parent, "Intro"));
  auto& fade = rect.object().addComponent<UIAlphaAnimation>();
  fade.fromValue = 1;
  fade.toValue = 0;
  fade.duration = 0.45f;
  fade.ignoreTimeScale = true;
  // Switches the intro off once it is transparent, so that its full-screen rectangle no longer
  // lies over the play controls.
  fade.onCompletion = AnimationBehaviour::CompletionAction::disable;
  auto& intro = rect.object().addComponent<GameUIIntroScreen>();
  intro.fadeOut = fade;
  dimBackground(rect);
  RectTransform& safe = safeArea(rect, "Safe area");
  Text& name = label(safe, "Level name", 44);
  placeTitle(name, 196);
  // Joins the same list as the names on the pause panel and in the corner, so code that goes
  // through the list reaches every copy of the name.
  ui.titleLabels.emplace_back(name);
  Text& goal = label(safe, "Goal", 26, TextAlignment::center, Color{1, 1, 1, 0.9f});
  placeTitle(goal, 26, 520, 40);
  ui.goalLabels.emplace_back(goal);
  ui.introPanel = rect.object();
}

// Builds the pause panel with a fade that runs by itself each time the panel is enabled. The click
// handlers hold a Ref to the interface and look it up at the press, so a press does nothing if the
// lookup finds none.
void buildPausePanel(GameUI& ui, RectTransform& parent) {
  Ref<GameUI> self(ui);
  RectTransform& rect = stretch(child(parent, "Pause"));
  auto& fade = rect.object().addComponent<UIAlphaAnimation>();
  fade.duration = fade.durationBack = 0.25f;
  fade.ignoreTimeScale = true;
  fade.startAnimation = AnimationBehaviour::AnimationStart::onEnable;
  // Disabling at the end of the fade back is also what sends the coins away, through the panel's
  // onDisable. Without it the faded panel would stay active and the coin counter would stay out.
  fade.onBackCompletion = AnimationBehaviour::CompletionAction::disable;
  auto& pausePanel = rect.object().addComponent<GameUIPausePanel>();
  pausePanel.fadeAnimation = fade;
  dimBackground(rect);
  RectTransform& safe = safeArea(rect, "Safe area");
  placeTitle(translatedLabel(safe, "Title", "game paused", 48), 150);
  Text& name = label(safe, "Level name", 22, TextAlignment::center, Color{1, 1, 1, 0.8f});
  placeTitle(name, 98, 900, 32);
  ui.titleLabels.emplace_back(name);
  // The action is a pointer to a GameUI method, called on the interface found at the click. The
  // button's object is returned so that the exit button can be kept for lockIntoLevel.
  auto button = [&](const char* name, const char* iconName, const char* caption, float x, auto action) {
    Button& b = iconButton(safe, name, iconName, caption, 96, [self, action] {
      if (GameUI* g = self.get()) (g->*action)();
    });
    ensureRectTransform(b.object()).setAnchoredPosition({x, -20});
    return &b.object();
  };
  button("Resume", "play", "game resume", -160, &GameUI::unPauseGame);
  button("Retry", "retry", "game retry", 0, &GameUI::retry);
  pausePanel.backButton = button("World map", "exit", "game world map", 160, &GameUI::goToLevelSelect);
  ui.pausePanel = pausePanel;
}

// Builds the two lose panels from one recipe; they differ only in name, texts and title colour.
void buildLosePanels(GameUI& ui, RectTransform& parent) {
  Ref<GameUI> self(ui);
  // This lambda may capture by reference because it is called only within this function. The click
  // handler inside it outlives the function, so it copies self and action instead.
  auto losePanel = [&](const char* name, const char* titleKey, const char* messageKey, Color titleColor) {
    RectTransform& rect = stretch(child(parent, name));
    auto& lose = rect.object().addComponent<GameUILosePanel>();
    dimBackground(rect);
    RectTransform& safe = safeArea(rect, "Safe area");
    placeTitle(translatedLabel(safe, "Title", titleKey, 52, TextAlignment::center, titleColor), 140);
    Text& message = translatedLabel(safe, "Message", messageKey, 24, TextAlignment::center, Color{1, 1, 1, 0.9f});
    // Placed by hand rather than with placeTitle, so the wrapping setting is left alone and the
    // box has room for more than one line. It covers y from 38 to 102, just under the title, which
    // starts at 110.
    place(message.rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 70}, {520, 64});
    auto button = [&](const char* buttonName, const char* iconName, const char* caption, float x, auto action) {
      Button& b = iconButton(safe, buttonName, iconName, caption, 96, [self, action] {
        if (GameUI* g = self.get()) (g->*action)();
      });
      ensureRectTransform(b.object()).setAnchoredPosition({x, -70});
      return &b.object();
    };
    button("Retry", "retry", "game retry", -90, &GameUI::retry);
    lose.backButton = button("World map", "exit", "game world map", 90, &GameUI::goToLevelSelect);
    return &lose;
  };
  ui.timeOutPanel = losePanel("Time out", "game time out", "game time out message", Color::hex(0xffd23f));
  ui.crashPanel = losePanel("Crash", "game crashed", "game crashed message", Color::hex(0xff6b5e));
}

// Builds the win screen with its title and end buttons switched off; the screen component gets
// references to them so that it can bring them in during its sequence.
void buildWinScreen(GameUI& ui, RectTransform& parent) {
  Ref<GameUI> self(ui);
  RectTransform& rect = stretch(child(parent, "Win"));
  auto& win = rect.object().addComponent<GameUIWinScreen>();
  win.hatTheme = hatTheme(ui.engine());
  Image& dim = dimBackground(rect);
  auto& fade = dim.object().addComponent<UIAlphaAnimation>();
  fade.duration = 0.4f;
  win.backgroundFade = fade;

  // The tap area fills the screen and is added before the safe area, so the end buttons lie over
  // it and take their own presses; a tap elsewhere goes to the level selection.
  RectTransform& tap = stretch(child(rect, "Tap to continue"));
  tap.object().addComponent<HitArea>();
  Button& tapButton = tap.object().addComponent<Button>();
  // The button is as large as the screen, so a pressed or highlighted look would tint or change
  // all of it.
  tapButton.transition = Button::Transition::none;
  tapButton.onClick.addListener([self] {
    if (self) self->goToLevelSelect();
  });
  win.tapToContinueButton = tapButton;

  RectTransform& safe = safeArea(rect, "Safe area");
  Text& title = translatedLabel(safe, "Title", "game level complete", 48);
  placeTitle(title, 204);
  title.object().setActive(false);
  win.titleLabel = title.object();

  // The stars' parent has the same centre as the hats, (0, -10), so a star placed at its middle
  // appears from the middle of the hats. Its size of 10 by 10 does not matter to stars anchored at
  // the centre.
  RectTransform& stars = place(child(safe, "Stars"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {10, 10});
  win.starParent = stars.object();
  win.starParticle = starTemplate();
  // No picture yet: the image is handed to the win screen, which also holds the hat theme.
  Image& hat = picture(safe, "Hats", nullptr);
  place(hat.rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {384, 96});  // four caps side by side
  win.hatImage = hat;
  win.hatScaleAnimation = pop(hat.object(), 0.4f, 0.3f);

  auto endButton = [&](const char* name, const char* iconName, const char* caption, float x, auto action) {
    Button& b = iconButton(safe, name, iconName, caption, 88, [self, action] {
      if (GameUI* g = self.get()) (g->*action)();
    });
    ensureRectTransform(b.object()).setAnchoredPosition({x, -150});
    // Starting from scale 0, the button grows out of nothing when its pop plays. It is then
    // switched off, so it can be neither seen nor pressed until it is activated.
    pop(b.object(), 0, 0.3f);
    b.object().setActive(false);
    return &b.object();
  };
  win.backButton = endButton("World map", "exit", "game world map", -80, &GameUI::goToLevelSelect);
  win.retryButton = endButton("Retry", "retry", "game retry", 80, &GameUI::retry);
  Text& hint = translatedLabel(safe, "Hint", "tap to continue", 18, TextAlignment::center, Color{1, 1, 1, 0.7f});
  place(hint.rectTransform(), {0.5f, 0}, {0.5f, 0}, {0, 12}, {400, 24});
  win.soundPlayer = soundPlayer(rect.object(), "Hat sound", "hat_pop");
  ui.winPanel = win;
}

void buildWipe(GameUI& ui, RectTransform& parent) { ui.wipeTransition = wipeCover(parent); }

}  // namespace hud
