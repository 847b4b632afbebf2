/*
 * Assembles the level interface as a Template whose function fills a root object with the canvas,
 * the GameUI component and its layers and panels. Smaller templates for icons, flight lines,
 * flying passengers and stars are stored for later use, not built with it. The builders pass data
 * through GameUI: each leaves its panel there, and later ones read it to link panels together.
 * Their order therefore matters twice, for these links and because later layers lie over earlier
 * ones.
 */
#include "hud/game_ui_template.h"

#include "anim/audio_effect.h"
#include "anim/position_animation.h"
#include "anim/scale_animation.h"
#include "anim/ui_button_sound.h"
#include "anim/ui_position_animation.h"
#include "anim/ui_rotate_animation.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/ui.h"
#include "interface/floating_ui.h"
#include "hud/game_ui.h"
#include "hud/game_ui_lose_panel.h"
#include "hud/game_ui_pause_panel.h"
#include "hud/game_ui_template_parts.h"
#include "hud/game_ui_win_screen.h"
#include "hud/ui_airplane_icon.h"
#include "hud/ui_cancel_route_button.h"
#include "hud/ui_edge_markers.h"
#include "hud/ui_hidden_while_shown.h"
#include "hud/ui_star_particle.h"
#include "interface/widgets.h"
#include "interface/ui_adjust_rect_to_orientation.h"
#include "interface/ui_message.h"
#include "routes/ui_line_renderer.h"
#include "routes/ui_line_renderer_animation.h"

namespace hud {
using namespace widgets;

// An icon that follows something in the world through FloatingUI. Its pivot is the middle of its
// lower edge, so it stands above the point it is placed at. Popping and turning upright both start
// on enable, with equal durations, so they run as one movement in both directions.
Template airplaneIconTemplate() {
  return Template("Airplane icon", [](SceneObject& root) {
    RectTransform& rect = place(root.addComponent<RectTransform>(), {0, 0}, {0.5f, 0}, {0, 0}, {46, 46});
    Image& image = root.addComponent<Image>();
    image.setPreserveAspect(true);
    image.raycastTarget = false;
    auto& scale = root.addComponent<ScaleAnimation>();
    scale.fromValue = {0, 0, 0};
    scale.curve = popCurve();
    scale.duration = 0.3f;
    scale.durationBack = 0.2f;
    scale.ignoreTimeScale = true;
    scale.startAnimation = AnimationBehaviour::AnimationStart::onEnable;
    auto& rotate = root.addComponent<UIRotateAnimation>();
    rotate.fromAngle = -35;
    rotate.toAngle = 0;
    rotate.curve = easeOut();
    rotate.duration = 0.3f;
    rotate.durationBack = 0.2f;
    rotate.ignoreTimeScale = true;
    rotate.startAnimation = AnimationBehaviour::AnimationStart::onEnable;
    auto& floating = root.addComponent<FloatingUI>();
    floating.rectTransform = rect;
    floating.offset = {0, 5, 0};
    floating.keepInside = 30;  // the distress icon of an airplane leaving the view stays in sight
    auto& icon = root.addComponent<UIAirplaneIcon>();
    icon.scaleAnimation = scale;
    icon.rotateAnimation = rotate;
    icon.floatingUI = floating;
    icon.image = image;
  });
}

// One flight line, drawn over a full-screen rectangle. The line and its animation are joined here;
// the points come from whoever creates it.
Template flightLineTemplate() {
  return Template("Flight line", [](SceneObject& root) {
    RectTransform& rect = root.addComponent<RectTransform>();
    // With the pivot in the lower left corner, local coordinates start at (0, 0) there, the same
    // corner to which the warning icon is anchored.
    rect.setPivot({0, 0});
    rect.stretch();
    auto& line = root.addComponent<UILineRenderer>();
    auto& animation = root.addComponent<UILineRendererAnimation>();
    animation.lineRenderer = line;
    animation.curve = AnimationCurve::linear();
    animation.backCurve = AnimationCurve::linear();
    animation.duration = 3.5f;
    animation.ignoreTimeScale = true;
    // The line removes its own object when the forward run ends. No such action is set here for a
    // run backwards.
    animation.onCompletion = AnimationBehaviour::CompletionAction::destroy;
    Image& warning = picture(rect, "Warning", icon(rect, "danger"));
    place(warning.rectTransform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {52, 52});
    warning.object().setActive(false);
    line.warningIcon = warning.rectTransform();
  });
}

// A passenger icon that flies once and then destroys itself. Its end points and duration are not
// set here, so whoever creates it has to supply them. The flight is in world space, so it does not
// depend on the parent rectangle.
Template floatingPassengerTemplate() {
  return Template("Flying passenger", [](SceneObject& root) {
    place(root.addComponent<RectTransform>(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {30, 30});
    Image& image = root.addComponent<Image>();
    image.setSprite(icon(image, "passenger"));
    image.setPreserveAspect(true);
    image.raycastTarget = false;
    auto& flight = root.addComponent<PositionAnimation>();
    flight.space = PositionAnimation::Space::world;
    flight.ignoreTimeScale = true;
    flight.onCompletion = AnimationBehaviour::CompletionAction::destroy;
  });
}

// A star for the win screen. Its path and final angle are left open here, so that each star can be
// given its own. Unlike the other templates, its animations are not told to ignore the time scale.
Template starTemplate() {
  return Template("Star", [](SceneObject& root) {
    place(root.addComponent<RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {34, 34});
    Image& image = root.addComponent<Image>();
    image.setSprite(icon(image, "starFilled"));
    image.raycastTarget = false;
    auto& move = root.addComponent<UIPositionAnimation>();
    move.curve = easeOut();
    auto& turn = root.addComponent<UIRotateAnimation>();
    turn.fromAngle = 0;
    turn.curve = easeOut();
    auto& scale = root.addComponent<ScaleAnimation>();
    scale.toValue = {0, 0, 0};
    // Holds the size back at first: at 0.6 of the run only 0.15 of the way to zero is done, so the
    // star is still at 85 percent of its starting scale, and most of the shrinking falls in the
    // last part.
    scale.curve = AnimationCurve({{0, 0, 0, 0}, {0.6f, 0.15f, 0.6f, 0.6f}, {1, 1, 3, 0}});
    auto& star = root.addComponent<UIStarParticle>();
    star.positionAnimation = move;
    star.rotationAnimation = turn;
    star.scaleAnimation = scale;
  });
}

namespace {
// A layer over the whole parent with its origin in the lower left corner, so children anchored at
// (0, 0) can be placed in canvas units from that corner.
RectTransform& fullScreenLayer(RectTransform& parent, const std::string& name) {
  RectTransform& rect = child(parent, name);
  rect.setPivot({0, 0});
  rect.stretch();
  return rect;
}

// Builds what is on screen during play. The panels that should hide the corner name do not exist
// yet, so its component goes back through hiddenWhile and the caller fills in the list later.
void buildPlayControls(GameUI& ui, RectTransform& parent, UIHiddenWhileShown*& hiddenWhile) {
  Ref<GameUI> self(ui);
  RectTransform& safe = safeArea(parent, "Play controls");

  // Beside the corner panel in landscape, under it in portrait: the name never runs into the panel or the button.
  // White letters vanish over snow and sand, so a dark copy lies under them, a little down and right; the copy is
  // the named object and the letters its child, so that both hide and show together.
  const Vec2 shadowShift{2, -2};
  Text& name = label(safe, "Level name", 22, TextAlignment::left, Color{0.09f, 0.11f, 0.15f, 0.7f});
  RectTransform& nameRect = name.rectTransform();
  nameRect.setAnchors({0, 1}, {1, 1});
  nameRect.setPivot({0, 1});
  // In landscape the box starts at 364, 18 units right of the corner panel (16 + 330 = 346), and
  // ends 96 from the right, 18 units short of the pause button (14 + 64 = 78).
  nameRect.setOffsetMin(Vec2{364, -78} + shadowShift);
  nameRect.setOffsetMax(Vec2{-96, -14} + shadowShift);
  auto& adapt = name.object().addComponent<UIAdjustRectToOrientation>();
  adapt.adjustOffset = true;
  adapt.landscapeOffsetMin = Vec2{364, -78} + shadowShift;
  adapt.landscapeOffsetMax = Vec2{-96, -14} + shadowShift;
  // In portrait the box begins 8 units under the corner panel, which ends at -78, and stops 10
  // units left of the coin counter at its starting width (14 + 212 = 226).
  adapt.portraitOffsetMin = Vec2{18, -118} + shadowShift;
  adapt.portraitOffsetMax = Vec2{-236, -86} + shadowShift;  // clear of the coin counter under the pause button
  name.setWordWrap(false);
  Text& letters = label(nameRect, "Letters", 22, TextAlignment::left, Color{1, 1, 1, 0.9f});
  RectTransform& lettersRect = stretch(letters.rectTransform());
  // Undoes the shadow's shift for the letters: the landscape box starts at (366, -80) with the
  // shift, and the letters inside it return to (364, -78).
  lettersRect.setOffsetMin(Vec2{0, 0} - shadowShift);
  lettersRect.setOffsetMax(Vec2{0, 0} - shadowShift);
  letters.setWordWrap(false);
  ui.titleLabels.emplace_back(name);
  ui.titleLabels.emplace_back(letters);
  ui.cornerLevelName = name.object();
  // The intro and the pause panel show the name large and the end screens put their titles here: this one would
  // only repeat it, or lie under a title, in the dim.
  hiddenWhile = &name.object().addComponent<UIHiddenWhileShown>();

  Button& pause = iconButton(safe, "Pause button", "pause", "", 64, [self] {
    if (self) self->pauseGame();
  });
  place(ensureRectTransform(pause.object()), {1, 1}, {1, 1}, {-14, -14}, {64, 64});
  ui.pauseButton = pause.object();

  // Once the time has run out on a level that goes on, under the corner panel and the level's name.
  Image& timeUp = panel(safe, "Time up", panelColor);
  timeUp.raycastTarget = false;  // routes are drawn through it
  place(timeUp.rectTransform(), {0.5f, 1}, {0.5f, 1}, {0, -96}, {500, 40});
  auto& timeUpPlace = timeUp.object().addComponent<UIAdjustRectToOrientation>();
  timeUpPlace.adjustOffset = true;
  // The landscape offsets describe the same rectangle as place above, 500 wide and 40 high.
  // Portrait lowers it by 34 units, so its top at -130 clears the level name, whose box ends at
  // -120 with the shadow.
  timeUpPlace.landscapeOffsetMin = {-250, -136};
  timeUpPlace.landscapeOffsetMax = {250, -96};
  timeUpPlace.portraitOffsetMin = {-250, -170};
  timeUpPlace.portraitOffsetMax = {250, -130};
  Text& timeUpText = translatedLabel(timeUp.rectTransform(), "Label", "game time up goes on", 18, TextAlignment::center,
                                     Color::hex(0xffd23f));
  stretch(timeUpText.rectTransform());
  timeUp.object().setActive(false);
  ui.timeUpBanner = timeUp.object();

  RectTransform& cancel = place(child(safe, "Cancel route"), {0.5f, 0}, {0.5f, 0}, {0, 18}, {64, 64});
  Image& cancelImage = cancel.object().addComponent<Image>();
  cancelImage.setSprite(icon(cancelImage, "cancelRoute"));
  cancelImage.setPreserveAspect(true);
  Button& cancelButton = cancel.object().addComponent<Button>();
  cancelButton.onClick.addListener([self] {
    if (self) self->cancelRoute();
  });
  UIButtonSound::addTo(cancelButton);
  auto& cancelTarget = cancel.object().addComponent<UICancelRouteButton>();
  Image& titleBack = panel(cancel, "Title", panelColor);
  titleBack.raycastTarget = false;
  titleBack.setPixelsPerUnitMultiplier(4);
  // Anchored to the button's top edge with its own pivot at the bottom, the plate sits 3 units
  // above the button and moves with it.
  place(titleBack.rectTransform(), {0.5f, 1}, {0.5f, 0}, {0, 3}, {96, 14});
  Text& title = translatedLabel(titleBack.rectTransform(), "Label", "game cancel route", 8);
  stretch(title.rectTransform());
  cancelTarget.title = titleBack.object();
  ui.cancelRouteButton = cancelTarget;
}
}  // namespace

}  // namespace hud

Template gameUITemplate() {
  using namespace hud;
  return Template("Game UI", [](SceneObject& root) {
    Canvas& canvas = screenCanvas(root);
    RectTransform& canvasRect = canvas.rectTransform();
    canvas.sortingOrder = 10;
    root.setTag(UIMessage::mainCanvasTag);  // messages shown in a level go over its interface
    GameUI& ui = root.addComponent<GameUI>();
    ui.canvas = canvas;

    // Layers that follow the world, under everything else.
    ui.flightLinesPanel = fullScreenLayer(canvasRect, "Flight lines").object();
    ui.dottedLineRendererPrefab = flightLineTemplate();
    fullScreenLayer(canvasRect, "Edge markers").object().addComponent<UIEdgeMarkers>();
    ui.airplaneIconsParent = fullScreenLayer(canvasRect, "Airplane icons").object();
    ui.airplaneIconsPrefab = airplaneIconTemplate();
    ui.floatingPassengerParent = fullScreenLayer(canvasRect, "Flying passengers").object();
    ui.floatingPassengerPrototype = floatingPassengerTemplate();
    ui.distressIcon = icon(ui, "distress");
    ui.dangerIcon = icon(ui, "danger");
    ui.checkIcon = icon(ui, "check");
    ui.playerFlightLineColor = Color{1, 1, 1, 0.95f};
    ui.opponentFlightLineColor = Color{0.12f, 0.13f, 0.17f, 0.95f};

    UIHiddenWhileShown* cornerName = nullptr;
    buildPlayControls(ui, canvasRect, cornerName);
    buildIntroPanel(ui, canvasRect);
    buildPausePanel(ui, canvasRect);
    buildLosePanels(ui, canvasRect);
    buildWinScreen(ui, canvasRect);
    // Has to follow the builders above: the pause, lose and win panels are dereferenced without a
    // check, and the intro must already be set to be in the list.
    cornerName->others = {ui.introPanel, ui.pausePanel->object(), ui.timeOutPanel->object(), ui.crashPanel->object(),
                          ui.winPanel->object()};
    // The panel and the coins lie over the end screens, which move them to the middle and count into them.
    buildPassengerTimePanel(ui, canvasRect);
    buildCoinsPanel(ui, canvasRect);

    ui.checkSound = soundPlayer(root, "Check sound", "check");
    ui.distressSound = soundPlayer(root, "Distress sound", "distress");
    ui.warningLineSound = soundPlayer(root, "Warning line sound", "warning");
    ui.announcementLineSound = soundPlayer(root, "Announcement line sound", "announcement");

    // Built last so that the wipe lies over every panel, the clock and coins included.
    buildWipe(ui, canvasRect);
  });
}
