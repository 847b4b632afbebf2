/*
 * Builds the contract cards, the panel that handles them and the airport level-up card from
 * widgets in code. Parts that change later are stored in fields of the component that drives them.
 * contractsPanel is the entry: it hands the panel a card template, fills the corner, then adds the
 * layers over the canvas from back to front. Siblings made later lie over earlier ones, so the
 * order of creation matters.
 */
#include "worldmap/contracts_panel_template.h"

#include "anim/scale_animation.h"
#include "anim/ui_alpha_animation.h"
#include "anim/ui_button_sound.h"
#include "anim/ui_position_animation.h"
#include "art/hq_models.h"
#include "engine/engine.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/ui/ui.h"
#include "interface/airport_level_bar.h"
#include "interface/ui_fill_bar.h"
#include "interface/ui_fill_bar_shine.h"
#include "interface/widgets.h"
#include "progress/contracts_handler.h"
#include "progress/localized_label.h"
#include "worldmap/ui_airport_level.h"
#include "worldmap/ui_contract.h"
#include "worldmap/ui_contracts_hidden_list.h"
#include "worldmap/ui_contracts_panel.h"
#include "worldmap/ui_hq_button.h"

namespace worldmap {
namespace {
using namespace widgets;

// Also sizes both lists and the flip piece. Text and bar widths follow its width, but heights and
// the icon are fixed numbers.
constexpr Vec2 cardSize{236, 86};
const Color cardColor = Color::hex(0x2d7dd2);

// The fade takes the same time both ways. The alpha is left alone, so a part that must start
// invisible needs setImmediately(0) after this call.
UIAlphaAnimation& fader(SceneObject& o, float seconds) {
  auto& fade = o.addComponent<UIAlphaAnimation>();
  fade.duration = fade.durationBack = seconds;
  return fade;
}

// The card: background, icon, name, goal, points and the progress bar along its foot.
Template contractTemplate() {
  return Template("Contract", [](SceneObject& root) {
    RectTransform& rect = root.addComponent<RectTransform>();
    rect.setSizeDelta(cardSize);
    auto& card = root.addComponent<UIContract>();
    card.rectTransform = rect;
    card.defaultColor = cardColor;
    auto& move = root.addComponent<UIPositionAnimation>();
    move.animatePivotAndAnchor = true;
    card.positionAnimation = move;
    Image& back = panel(rect, "Background", cardColor);
    stretch(back.rectTransform());
    card.background = back;
    Button& button = root.addComponent<Button>();
    button.setTargetGraphic(&back);
    UIButtonSound::addTo(button);
    card.button = button;
    Image& icon = picture(rect, "Icon", nullptr);
    place(icon.rectTransform(), {0, 0.5f}, {0, 0.5f}, {8, 2}, {42, 42});
    card.icon = icon;
    Text& title = label(rect, "Title", card.titleFontSize, TextAlignment::left);
    title.setWordWrap(false);
    // Text starts at 56, past the icon's end at 8 + 42 = 50; 236 - 64 = 172 of width leaves 8 free
    // on the right.
    place(title.rectTransform(), {0, 1}, {0, 1}, {56, -6}, {cardSize.x - 64, 22});
    card.titleLabel = title;
    Text& goal = label(rect, "Goal", 13, TextAlignment::left, Color{1, 1, 1, 0.85f});
    place(goal.rectTransform(), {0, 1}, {0, 1}, {56, -28}, {cardSize.x - 64, 34});
    card.descriptionLabel = goal;
    // The daily contract's way into its level, where a counted goal's bar would be.
    Ref<UIContract> cardRef(card);
    // The card is looked up at the tap, so one that is gone does nothing. A null callback or
    // another type fails the cast, and taps during a transition are ignored.
    Button& play = iconButton(rect, "Play", "play", "", 28, [cardRef] {
      if (UIContract* c = cardRef.get())
        if (auto* contracts = dynamic_cast<UIContractsPanel*>(c->callback.get()); contracts && !contracts->inTransition)
          contracts->goToDailyLevel();
    });
    Image* disc = play.object().getComponent<Image>();
    if (disc) disc->setColor(Color::hex(0x3fb950));
    place(*play.object().getComponent<RectTransform>(), {1, 0}, {0.5f, 0.5f}, {-84, 15}, {28, 28});
    // Starts switched off because it lies over the progress bar: it spans 138 to 166 across the
    // card, the bar 56 to 170.
    play.object().setActive(false);
    card.playButton = play.object();
    // The last 58 is kept for the points: the bar ends at 170 and the label runs from 172 to 228.
    RectTransform& bar = place(child(rect, "Progress"), {0, 0}, {0, 0}, {56, 9}, {cardSize.x - 64 - 58, 9});
    Image& barBack = panel(bar, "Back", Color{0, 0, 0, 0.35f});
    stretch(barBack.rectTransform());
    card.barBackImage = barBack;
    card.barBackRect = bar;
    Image& fill = panel(bar, "Fill", Color::hex(0x7ee081));
    // Width 0 with the pivot at the left edge: setting the width alone makes the fill grow to the
    // right.
    place(fill.rectTransform(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 9});
    card.barFillRect = fill.rectTransform();
    card.barMaskObject = bar.object();
    Text& points = label(rect, "Points", 16, TextAlignment::right, Color::hex(0xffd23f));
    points.setWordWrap(false);
    place(points.rectTransform(), {1, 0}, {1, 0}, {-8, 3}, {56, 20});
    card.pointsLabel = points;
    RectTransform& status = stretch(child(rect, "Status"));
    Image& statusBack = panel(status, "Back", Color::hex(0x3fb950));
    stretch(statusBack.rectTransform());
    // The status covers the whole card even at alpha 0, so its back must let taps through to the
    // card's button.
    statusBack.raycastTarget = false;
    Text& statusLabel = label(status, "Label", 22);
    statusLabel.setWordWrap(false);
    stretch(statusLabel.rectTransform());
    auto& statusFade = fader(status.object(), 0.25f);
    statusFade.setImmediately(0);
    card.statusTitleFade = statusFade;
    card.statusTitleLabel = statusLabel;
  });
}

// Returns the card switched off, so showing it means activating its object and not only playing
// the pop. goToHQ is moved into the upgrade button and must not be used after that.
UIAirportLevel& airportLevelPresentation(RectTransform& canvas, std::function<void()> goToHQ) {
  RectTransform& rect = place(child(canvas, "Airport level presentation"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {460, 300});
  auto& presentation = rect.object().addComponent<UIAirportLevel>();
  // A tap anywhere goes on with the map.
  RectTransform& cover = child(rect, "Tap to continue");
  // Anchored to a point, so the size counts as it stands: 4000 by 4000 round the card's middle.
  // Stretching would keep it to the card's 460 by 300.
  cover.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  cover.setSizeDelta({4000, 4000});
  HitArea& area = cover.object().addComponent<HitArea>();
  Button& tap = cover.object().addComponent<Button>();
  tap.setTargetGraphic(&area);
  tap.transition = Button::Transition::none;
  Ref<UIAirportLevel> presentationRef(presentation);
  tap.onClick.addListener([presentationRef] {
    if (UIAirportLevel* p = presentationRef.get()) p->continuePressed();
  });
  Text& hint = translatedLabel(cover, "Tap hint", "tap to continue", 20, TextAlignment::center, Color{1, 1, 1, 0.8f});
  // The card ends 150 below its middle and the hint starts at 160, so 10 lie between. As the
  // cover's child it is shown and hidden with it.
  place(hint.rectTransform(), {0.5f, 0.5f}, {0.5f, 1}, {0, -160}, {400, 30});
  cover.object().setActive(false);
  presentation.tapToContinueButton = cover.object();

  RectTransform& glow = stretch(child(rect, "Upgrade shine"));
  Image& glowImage = panel(glow, "Glow", Color{1, 0.85f, 0.3f, 0.35f});
  stretch(glowImage.rectTransform());
  // Negative insets push the glow 14 past the card on each side; the back, made after it, covers
  // the middle and leaves the rim.
  glowImage.rectTransform().stretch(-14, -14, -14, -14);
  glowImage.raycastTarget = false;
  auto& shine = fader(glow.object(), 0.6f);
  shine.setImmediately(0);
  glow.object().setActive(false);
  presentation.upgradeShine = shine;
  Image& back = panel(rect, "Back", Color{0.07f, 0.09f, 0.15f, 0.92f});
  back.raycastTarget = false;  // "tap to continue" means on the card too, not only round it
  stretch(back.rectTransform());

  RectTransform& stage = place(child(rect, "Airport"), {0.5f, 1}, {0.5f, 1}, {0, -16}, {300, 120});
  auto& stageImage = stage.object().addComponent<MeshGraphic>();
  stageImage.viewRotation = math::euler(28, 0, 0);
  stageImage.unitsPerMeshUnit = 11;
  stageImage.raycastTarget = false;
  presentation.airportImage = stageImage;
  const Palette palette = paletteFor(RegionTheme::meadow);
  // Stages are pushed in order from 1, so stage n is at index n - 1.
  for (int level = 1; level <= airportStageCount; ++level)
    presentation.airportImages.push_back(std::make_shared<Mesh>(makeAirportStage(level, palette)));

  Text& title = translatedLabel(rect, "Title", "airport level up", 26);
  place(title.rectTransform(), {0.5f, 0}, {0.5f, 0}, {0, 112}, {420, 34});
  presentation.titleLabel = title;
  AirportLevelBar bar = airportLevelBar(rect, {380, 28});
  place(*bar.rect, {0.5f, 0}, {0.5f, 0}, {0, 64}, bar.rect->sizeDelta());
  presentation.fillBar = *bar.bar;
  presentation.shine1 = *bar.shine;
  presentation.shine2 = *bar.shine;

  Button& upgrade = iconButton(rect, "Upgrade button", "tower", "", 52, std::move(goToHQ));
  // The button reaches from 8 to 60 above the foot and the level bar starts at 64, so a taller
  // button would soon touch it.
  place(*upgrade.object().getComponent<RectTransform>(), {0.5f, 0}, {0.5f, 0.5f}, {-40, 34}, {52, 52});
  Text& upgradeCaption = translatedLabel(*upgrade.object().getComponent<RectTransform>(), "Label", "level select upgrade", 18,
                                         TextAlignment::left);
  upgradeCaption.setWordWrap(false);
  place(upgradeCaption.rectTransform(), {1, 0.5f}, {0, 0.5f}, {10, 0}, {160, 30});
  upgrade.object().setActive(false);
  presentation.upgradeButton = upgrade.object();

  auto& pop = rect.object().addComponent<ScaleAnimation>();
  pop.fromValue = Vec3{0};
  pop.toValue = Vec3{1};
  pop.duration = 0.35f;
  pop.durationBack = 0.25f;
  pop.curve = popCurve();
  presentation.pop = pop;
  rect.object().setActive(false);
  return presentation;
}
}  // namespace

// The returned pointers own nothing: they refer to components on objects under the canvas and hold
// only while those exist.
ContractsPanel contractsPanel(RectTransform& corner, RectTransform& canvas, Ref<CameraPanning> panning,
                              std::function<void()> goToHQ) {
  ContractsPanel made;
  RectTransform& root = stretch(child(canvas, "Contracts"));
  auto& panel = root.object().addComponent<UIContractsPanel>();
  made.panel = &panel;
  panel.contractPrefab = contractTemplate();
  panel.disablePanning = panning;
  panel.unlocksAirportContract = ContractsHandler::of(root.engine()).unlocksAirportContract;

  // The darkened map behind fanned-out cards; a tap on it closes them.
  RectTransform& overlay = stretch(child(root, "Overlay"));
  Image& dim = picture(overlay, "Dim", nullptr, dimColor);
  stretch(dim.rectTransform());
  dim.raycastTarget = true;
  Button& close = overlay.object().addComponent<Button>();
  close.setTargetGraphic(&dim);
  close.transition = Button::Transition::none;
  panel.overlayButton = close;
  auto& overlayFade = fader(overlay.object(), 0.25f);
  // Once faded out the overlay is switched off; otherwise its invisible picture would go on
  // catching taps meant for the map.
  overlayFade.onBackCompletion = AnimationBehaviour::CompletionAction::disable;
  panel.overlayFade = overlayFade;

  // The corner: the airport's name, its level, the points bar and the stack of cards with their count.
  Text& name = label(corner, "Airport name", 20, TextAlignment::left);
  name.setWordWrap(false);
  place(name.rectTransform(), {0, 1}, {0, 1}, {4, 0}, {216, 26});
  panel.airportNameLabel = name;
  RectTransform& levelTitle = place(child(corner, "Airport level"), {0, 1}, {0, 1}, {4, -24}, {216, 22});
  auto& levelOnly = levelTitle.object().addComponent<UIFillBar>();
  Text& levelLabel = label(levelTitle, "Title", 16, TextAlignment::left, Color{1, 1, 1, 0.85f});
  stretch(levelLabel.rectTransform());
  levelOnly.titleLabel = levelLabel;
  panel.airportPointsBar = levelOnly;
  AirportLevelBar bar = airportLevelBar(corner, {210, 20});
  place(*bar.rect, {0, 1}, {0, 1}, {4, -22}, bar.rect->sizeDelta());
  // The level's text above lies in the same strip, 24 to 46 down against the bar's 22 to 42, so
  // the bar's own title is switched off.
  if (bar.bar->titleLabel) bar.bar->titleLabel->object().setActive(false);
  panel.levelBar = *bar.bar;

  // Each card starts 86 - 62 = 24 below the last, so four take 3 * 24 + 86 = 158 of the 180 and a
  // fifth would pass it by 2.
  RectTransform& stack = place(child(corner, "Stacked cards"), {0, 1}, {0, 1}, {0, -86}, {cardSize.x, 180});
  auto& stackLayout = stack.object().addComponent<VerticalLayoutGroup>();
  stackLayout.setSpacing(-cardSize.y + 24);  // each card shows its top edge, with its name, above the next
  stackLayout.setChildAlignment(TextAnchor::upperLeft);
  auto& hidden = stack.object().addComponent<UIContractsHiddenList>();
  hidden.parent = stack;
  hidden.spaceSize = cardSize;
  panel.hiddenList = hidden;
  RectTransform& badge = place(child(corner, "Contracts count"), {0, 1}, {0.5f, 0.5f}, {cardSize.x - 4, -88}, {30, 30});
  picture(badge, "Disc", icon(badge, "circle"), Color::hex(0xe2574c)).rectTransform().stretch();
  Text& count = label(badge, "Count", 18);
  stretch(count.rectTransform());
  panel.contractsCountLabel = count;
  panel.contractsCountParent = fader(badge.object(), 0.2f);

  // Four cards take 4 * 86 + 3 * 12 = 380 of the 420; a fifth would need 478 and, being centred,
  // stick out at both ends.
  RectTransform& open = place(child(root, "Open cards"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -24}, {cardSize.x, 420});
  auto& openLayout = open.object().addComponent<VerticalLayoutGroup>();
  openLayout.setSpacing(12);
  openLayout.setChildAlignment(TextAnchor::middleCenter);
  auto& openList = open.object().addComponent<UIContractsHiddenList>();
  openList.parent = open;
  openList.spaceSize = cardSize;
  panel.openList = openList;
  panel.openListFade = fader(open.object(), 0.25f);

  RectTransform& flip = place(child(root, "Flip"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, cardSize);
  auto& flipAway = flip.object().addComponent<ScaleAnimation>();
  flipAway.fromValue = Vec3{1};
  // Scaling only x to 0 round the centred pivot narrows the piece to an upright line, like a card
  // turned edge-on.
  flipAway.toValue = Vec3{0, 1, 1};
  flipAway.duration = 0.12f;
  panel.contractFlipAnimation = flipAway;

  // Made last so that it lies over the overlay and the open cards. goToHQ is moved on and must not
  // be used below.
  made.airportLevel = &airportLevelPresentation(root, std::move(goToHQ));
  panel.airportLevel = *made.airportLevel;
  return made;
}

UIHQButton& hqButtonImage(RectTransform& button) {
  RectTransform& stage = stretch(child(button, "Airport stage"));
  auto& graphic = stage.object().addComponent<MeshGraphic>();
  graphic.viewRotation = math::euler(35, 0, 0);
  // The scale is worked out once, so the button must have its size before this call: a width of 54
  // gives 2 canvas units per mesh unit.
  graphic.unitsPerMeshUnit = button.size().x / 27;
  graphic.raycastTarget = false;
  auto& hq = button.object().addComponent<UIHQButton>();
  hq.image = graphic;
  const Palette palette = paletteFor(RegionTheme::meadow);
  for (int level = 1; level <= airportStageCount; ++level)
    hq.levelImages.push_back(std::make_shared<Mesh>(makeAirportStage(level, palette)));
  return hq;
}

}  // namespace worldmap
