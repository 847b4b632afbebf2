/*
 * Assembles the world map's screen elements in code: objects, layout, pictures, sounds and
 * animations, wired by reference into the components that drive them. Three functions return a
 * Template around a building function, while regionPanel builds straight into a given parent. The
 * floating and the fixed region panel go through the same buildRegionPanel, so a change there
 * shows in both. Parts are created before the component fields that refer to them are filled in.
 * The animations set up here ignore the time scale, so they keep their speed while game time is
 * slowed or stopped.
 */
#include "worldmap/world_map_interface.h"

#include "anim/audio_effect.h"
#include "anim/position_animation.h"
#include "anim/scale_animation.h"
#include "anim/sound_effect_library.h"
#include "anim/ui_alpha_animation.h"
#include "anim/ui_button_sound.h"
#include "anim/ui_position_animation.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/ui.h"
#include "hud/floating_ui.h"
#include "hud/hat_theme.h"
#include "interface/widgets.h"
#include "worldmap/ui_level_button.h"
#include "worldmap/ui_level_button_rating_animation.h"
#include "worldmap/ui_region_panel.h"
#include "worldmap/ui_region_stars.h"
#include "worldmap/ui_region_title_animation.h"

namespace worldmap {
using namespace widgets;
namespace {
const Color ink = Color::hex(0x2c3e50);
const Color softInk = Color::hex(0x5b6b80);
const Color playGreen = Color::hex(0x35b05a);
// buildRegionPanel makes this many slots up front: 6 levels × (3 stars + 1 hat) = 24. It has to
// grow with the largest number of levels in a region.
constexpr int starSlots = 24;  // three stars and a propeller hat for up to six levels

// Adds a scale animation starting from `from`; the way back takes 70% of the time, so a 0.25 s
// opening closes in 0.175 s. The end value keeps its default unless the caller sets one, and what
// happens after the way back is also left to the caller, through the returned reference.
ScaleAnimation& popAnimation(SceneObject& o, Vec3 from, float seconds) {
  auto& pop = o.addComponent<ScaleAnimation>();
  pop.fromValue = from;
  pop.curve = popCurve();
  pop.backCurve = AnimationCurve::easeInOut();
  pop.duration = seconds;
  pop.durationBack = seconds * 0.7f;
  pop.ignoreTimeScale = true;
  return pop;
}

Text& boldLabel(RectTransform& parent, const std::string& name, float size, Color color, Vec2 anchor, Vec2 position,
                Vec2 box, TextAlignment alignment = TextAlignment::center) {
  Text& text = label(parent, name, size, alignment, color);
  text.setWordWrap(false);
  place(text.rectTransform(), anchor, {anchor.x, 0.5f}, position, box);
  return text;
}

// The building function keeps the `sprite` pointer, not a copy of the text, so the name must
// outlive the template. String literals do.
Template flyingIcon(const char* name, const char* sprite) {
  return Template(name, [sprite](SceneObject& root) {
    place(root.addComponent<RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30});
    Image& image = root.addComponent<Image>();
    image.setSprite(icon(image, sprite));
    image.setPreserveAspect(true);
    image.raycastTarget = false;
    auto& move = root.addComponent<PositionAnimation>();
    // World space lets an icon fly between objects with different parents. The end points are not
    // set here, as they differ with each flight.
    move.space = PositionAnimation::Space::world;
    move.duration = 0.45f;
    move.curve = easeOut();
    move.ignoreTimeScale = true;
  });
}

// Builds the information card above the button and hands its parts to `button`. The bubble's pivot
// is its bottom middle, 36 above the button's centre, so it scales up from the edge nearest the
// disc and stays 4 clear of the 64-unit ring (36 - 32).
void buildBubble(UILevelButton& button, RectTransform& root) {
  RectTransform& bubble = place(child(root, "Bubble"), {0.5f, 0.5f}, {0.5f, 0}, {0, 36}, {228, 118});
  Image& card = panel(bubble, "Card", Color::white());
  stretch(card.rectTransform());
  Button& info = bubble.object().addComponent<Button>();
  info.setTargetGraphic(&card);
  UIButtonSound::addTo(info);
  // Under the disc too: with the bubble open, a second tap on the disc starts the level.
  Image& reach = picture(bubble, "Start area", nullptr, Color::clear());
  // The picture is fully transparent and there only to take taps, hence the raycast target.
  reach.setPreserveAspect(false);
  reach.raycastTarget = true;
  // Hangs from the bubble's bottom edge: from 36 above the button's centre down to 36 below it,
  // which covers the ring's 32 on both sides. As a child of the bubble it is active only while the
  // bubble is.
  place(reach.rectTransform(), {0.5f, 0}, {0.5f, 1}, {0, 0}, {72, 72});
  button.startArea = reach.rectTransform();

  // Text rows are placed by their centre lines, 16, 40 and 69 below the card's top. The difficulty
  // pill is measured from the bottom instead: 22 up on a card 118 high, so 96 below the top.
  button.levelNumberLabel = boldLabel(bubble, "Level number", 15, softInk, {0, 1}, {16, -16}, {150, 20}, TextAlignment::left);
  button.titleLabel = boldLabel(bubble, "Title", 21, ink, {0, 1}, {16, -40}, {300, 28}, TextAlignment::left);
  Image& person = picture(bubble, "Passenger icon", icon(button, "passenger"), ink);
  place(person.rectTransform(), {0, 1}, {0, 0.5f}, {14, -69}, {20, 20});
  button.passengersCountLabel = boldLabel(bubble, "Passengers", 17, ink, {0, 1}, {38, -69}, {50, 22}, TextAlignment::left);
  Image& clock = picture(bubble, "Time icon", icon(button, "time"));
  place(clock.rectTransform(), {0, 1}, {0, 0.5f}, {88, -69}, {20, 20});
  button.timeLabel = boldLabel(bubble, "Time", 17, ink, {0, 1}, {112, -69}, {60, 22}, TextAlignment::left);
  Image& pill = panel(bubble, "Difficulty", Color::white());
  pill.raycastTarget = false;
  place(pill.rectTransform(), {0, 0}, {0, 0.5f}, {14, 22}, {90, 24});
  button.difficultyBackground = pill;
  button.difficultyLabel = boldLabel(pill.rectTransform(), "Label", 15, ink, {0.5f, 0.5f}, {0, 0}, {200, 24});
  Image& play = picture(bubble, "Play", icon(button, "circle"), playGreen);
  place(play.rectTransform(), {1, 0}, {1, 0}, {-10, 9}, {44, 44});
  place(picture(play.rectTransform(), "Arrow", icon(button, "play")).rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {3, 0}, {26, 26});

  auto& open = popAnimation(bubble.object(), {0.2f, 0.2f, 1}, 0.25f);
  // Closing plays the opening backwards and then switches the bubble off, so the same object can
  // be opened again.
  open.onBackCompletion = AnimationBehaviour::CompletionAction::disable;
  button.levelInfoAnimation = open;
  button.infoButton = info;
  button.buttonRect = bubble;
  bubble.object().setActive(false);
}
}  // namespace

// The theme is captured as a shared pointer, so it lives at least as long as the template's
// building function.
Template levelButtonTemplate(Engine& engine) {
  std::shared_ptr<HatTheme> hats = HatTheme::of(engine);
  return Template("Level button", [hats](SceneObject& root) {
    // Bottom-left anchor, centred pivot and zero position, as in the other templates with a
    // FloatingUI, which is given this rect to keep over a world point.
    RectTransform& rect = place(root.addComponent<RectTransform>(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {64, 64});
    auto& button = root.addComponent<UILevelButton>();
    auto& floating = root.addComponent<FloatingUI>();
    floating.rectTransform = rect;
    floating.offset = {0, 3.5f, 0};
    button.floatingUI = floating;
    auto& popin = popAnimation(root, {0, 0, 1}, 0.3f);
    // Playing the pop-in backwards destroys the whole button, unlike the bubble, which is only
    // disabled. Nothing should hold on to the button after that.
    popin.onBackCompletion = AnimationBehaviour::CompletionAction::destroy;
    button.popinAnimation = popin;
    button.popSound = soundPlayer(root, "Pop sound", "level_pop");
    button.hatTheme = hats;
    button.levelAvailable = icon(button, "levelOpen");
    button.levelLocked = icon(button, "lock");

    buildBubble(button, rect);

    // The disc on top is 56 wide, so the 64-unit ring shows as a rim of 4 on each side.
    Image& ring = picture(rect, "Ring", icon(button, "circle"), ink);
    place(ring.rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
    Image& disc = picture(rect, "Disc", icon(button, "circle"));
    place(disc.rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {56, 56});
    disc.raycastTarget = true;
    Button& tap = disc.object().addComponent<Button>();
    tap.setTargetGraphic(&disc);
    tap.disabledColor = Color::white();  // a locked level's disc has its own colour
    UIButtonSound::addTo(tap);
    button.iconButton = tap;
    button.iconDisc = disc;
    button.iconNumberLabel = boldLabel(disc.rectTransform(), "Number", 28, ink, {0.5f, 0.5f}, {0, 1}, {56, 40});
    Image& hatsImage = picture(rect, "Hats", nullptr);
    place(hatsImage.rectTransform(), {0.5f, 0}, {0.5f, 0.5f}, {0, -6}, {100, 34});
    button.levelIcon = hatsImage;

    auto& rating = root.addComponent<UILevelButtonRatingAnimation>();
    rating.levelButton = Ref<UILevelButton>(button);
    // This animation sits on the hats' own object. The root's ScaleAnimation is the pop-in, which
    // would scale the whole button.
    rating.popAnimation = popAnimation(hatsImage.object(), {0.6f, 0.6f, 1}, 0.3f);
    rating.floatingStarPrefab = flyingIcon("Flying star", "starFilled");
    rating.floatingPropelhatPrefab = flyingIcon("Flying propeller hat", "propellerHat");
    rating.floatingUI = floating;
    rating.soundEffectPlayer = soundPlayer(root, "Hat sound", "hat_pop");
    rating.hatTheme = hats;
    button.ratingAnimation = rating;

    Image& finger = picture(rect, "Pointing finger", icon(button, "finger"));
    place(finger.rectTransform(), {0.5f, 0.5f}, {0.5f, 0}, {44, 10}, {50, 50});
    auto& bob = finger.object().addComponent<UIPositionAnimation>();
    // Same x as the finger's place below the fold of the rect, {44, 10}, so it moves only up and
    // down, by 14. Change both together.
    bob.toPosition = {44, 24, 0};
    // Rises to 1 at half time (0.45 s) and returns to 0. Both ends are equal, so the loop repeats
    // without a jump.
    bob.curve = AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    bob.duration = 0.9f;
    bob.ignoreTimeScale = true;
    bob.startAnimation = AnimationBehaviour::AnimationStart::onEnable;
    bob.onCompletion = AnimationBehaviour::CompletionAction::loop;
    button.pointingFinger = Ref<SceneObject>(finger.object());
    // Starts hidden; as the bob starts on enable, activating the object is enough to set it
    // moving.
    finger.object().setActive(false);
  });
}

Template pathPointTemplate() {
  return Template("Path point", [](SceneObject& root) {
    RectTransform& rect = place(root.addComponent<RectTransform>(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {16, 16});
    Image& dot = root.addComponent<Image>();
    dot.setSprite(icon(dot, "pathDot"));
    dot.raycastTarget = false;
    auto& floating = root.addComponent<FloatingUI>();
    floating.rectTransform = rect;
    auto& pop = popAnimation(root, {0, 0, 1}, 0.25f);
    // Run backwards, the pop removes the dot for good, as with the level button.
    pop.onBackCompletion = AnimationBehaviour::CompletionAction::destroy;
  });
}

namespace {
// Fills a rect its caller has already placed and sized. The labels and the star row come before
// the title animation, which refers to the labels and is in turn given to both the stars and the
// panel.
void buildRegionPanel(RectTransform& rect) {
  SceneObject& root = rect.object();
  root.addComponent<CanvasGroup>();
  auto& fade = root.addComponent<UIAlphaAnimation>();
  fade.duration = fade.durationBack = 0.25f;
  fade.ignoreTimeScale = true;
  auto& panelComponent = root.addComponent<UIRegionPanel>();
  panelComponent.fadeAnimation = fade;
  Image& background = panel(rect, "Background", panelColor);
  background.raycastTarget = false;  // the map goes on under the panel
  stretch(background.rectTransform());
  panelComponent.titleLabel = boldLabel(rect, "Title", 26, Color::white(), {0.5f, 1}, {0, -21}, {380, 32});
  Image& pill = panel(rect, "Difficulty", Color::white());
  pill.raycastTarget = false;
  place(pill.rectTransform(), {0.5f, 1}, {0.5f, 0.5f}, {0, -49}, {170, 22});
  panelComponent.regionLabelBackground = pill;
  panelComponent.regionLabel = boldLabel(pill.rectTransform(), "Label", 14, Color::white(), {0.5f, 0.5f}, {0, 0}, {170, 20});

  // The width comes from a default-made UIRegionStars, so the row and the component agree on it
  // without a second number.
  RectTransform& row = place(child(rect, "Stars"), {0.5f, 0}, {0.5f, 0}, {0, 5}, {UIRegionStars().maxWidth, 28});
  auto& stars = row.object().addComponent<UIRegionStars>();
  stars.filledStar = icon(stars, "starFilled");
  stars.emptyStar = icon(stars, "starEmpty");
  stars.filledPropelhat = icon(stars, "propellerHat");
  stars.emptyPropelhat = icon(stars, "propellerHatEmpty");
  SoundEffectLibrary& sounds = SoundEffectLibrary::of(row.scene().engine());
  stars.soundEffectPlayer = soundPlayer(row.object(), "Star sound", "star_pop");
  stars.starSound = sounds.named("star_pop");
  for (int i = 0; i < starSlots; ++i) {
    Image& star = picture(row, "Star " + std::to_string(i), icon(row, "starEmpty"));
    // Each slot starts at the row's left end with the empty star; nothing here spreads them out.
    place(star.rectTransform(), {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {24, 24});
    // The stars settle from 1.6 times their size down to 1, where the other pops grow, so the end
    // value is spelled out.
    auto& pop = popAnimation(star.object(), {1.6f, 1.6f, 1}, 0.3f);
    pop.toValue = {1, 1, 1};
    auto& slot = star.object().addComponent<UIRegionStar>();
    slot.popAnimation = pop;
    stars.stars.emplace_back(slot);
  }
  auto& title = root.addComponent<UIRegionTitleAnimation>();
  title.titleLabel = panelComponent.titleLabel;
  title.regionLabel = panelComponent.regionLabel;
  title.duration = 0.8f;
  title.ignoreTimeScale = true;
  title.soundEffectsPlayer = soundPlayer(root, "Title sound", "check");
  title.soundEffect = sounds.named("check");
  stars.titleAnimation = title;
  panelComponent.titleAnimation = title;
  panelComponent.stars = stars;
}
}  // namespace

UIRegionPanel& regionPanel(RectTransform& parent) {
  RectTransform& rect = place(child(parent, "Region panel"), {0.5f, 1}, {0.5f, 1}, {0, -8}, {420, 96});
  buildRegionPanel(rect);
  // Cannot be null: buildRegionPanel has just added the component to this object.
  return *rect.object().getComponent<UIRegionPanel>();
}

Template floatingRegionPanelTemplate() {
  return Template("Region panel", [](SceneObject& root) {
    RectTransform& rect = place(root.addComponent<RectTransform>(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {420, 96});
    // Laid out at 420 × 96 like the fixed panel, then scaled as a whole to about 302 × 69, so the
    // offsets inside need no second set.
    rect.transform().setLocalScale({0.72f, 0.72f, 1});  // over the region it names, smaller than the map's own
    buildRegionPanel(rect);
    auto& floating = root.addComponent<FloatingUI>();
    floating.rectTransform = rect;
  });
}

}  // namespace worldmap
