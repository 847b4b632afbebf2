/*
 * Builds the level select screen in code and handles the way in and out of it. buildLevelListScene
 * makes the camera, canvas and title, then a block for each available region with a card for each
 * level; the save game is read while building, so the cards don't follow later changes to it. A
 * tap on an open card goes through LevelList::enterLevel to a closing wipe and then to loadScene
 * with the level's id. On start the list takes the title and colour left in the shared
 * WorldMapTransition and opens its wipe with them.
 */
#include "scenes/level_list_scene.h"

#include "anim/audio_effect.h"
#include "anim/ui_button_sound.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/ui/ui.h"
#include "interface/adjust_canvas_scale_to_portrait.h"
#include "interface/widgets.h"
#include "interface/ui_wipe_transition.h"
#include "play/level_scene_args.h"
#include "play/world_map_transition.h"
#include "progress/level_info.h"
#include "progress/localizations_handler.h"
#include "progress/save_game_handler.h"
#include "progress/world_info.h"

namespace {
using namespace widgets;

constexpr Vec2 cardSize{172, 176};
const Color skyColor = Color::hex(0x8fc9e8);
const Color cardColor{1, 1, 1, 0.92f};
const Color lockedCardColor{1, 1, 1, 0.45f};
const Color inkColor = Color::hex(0x2c3e50);

// Falls back to the key itself, so a missing translation still leaves a label that can be
// recognised.
std::string translated(Engine& engine, const std::string& key) {
  return engine.shared<LocalizationsHandler>().translate(key).value_or(key);
}

// One level: its number, its name and the hats earned, or a lock.
void buildCard(LevelList& list, RectTransform& row, const LevelInfo& level, const SaveGame& saveGame) {
  // Decided once for the life of the card: the background, the button and the row at the bottom
  // all follow it.
  bool open = level.isAvailable(saveGame);
  RectTransform& card = child(row, "Level " + level.levelId);
  card.setSizeDelta(cardSize);
  Image& background = panel(card, "Card", open ? cardColor : lockedCardColor);
  stretch(background.rectTransform());
  Button& button = card.object().addComponent<Button>();
  button.setTargetGraphic(&background);
  button.setInteractable(open);
  // The listener checks its Ref to the list on every tap. The level is held as a plain pointer, so
  // the level object must outlive the card.
  Ref<LevelList> listRef(list);
  const LevelInfo* target = &level;
  button.onClick.addListener([listRef, target] {
    if (LevelList* l = listRef.get()) l->enterLevel(*target);
  });
  UIButtonSound::addTo(button);

  // Without a translation the bare number is shown, such as "7".
  std::string number = list.engine()
                           .shared<LocalizationsHandler>()
                           .translate("level number", "number", std::to_string(level.levelNumber))
                           .value_or(std::to_string(level.levelNumber));
  Text& numberLabel = label(card, "Number", 18, TextAlignment::center, inkColor);
  place(numberLabel.rectTransform(), {0.5f, 1}, {0.5f, 1}, {0, -12}, {cardSize.x - 16, 24});
  numberLabel.setText(number);
  Text& name = label(card, "Name", 20, TextAlignment::center, inkColor);
  place(name.rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 8}, {cardSize.x - 16, 64});
  name.setText(level.levelName);

  RectTransform& hats = place(child(card, "Hats"), {0.5f, 0}, {0.5f, 0}, {0, 14}, {cardSize.x - 20, 36});
  if (!open) {
    place(picture(hats, "Lock", icon(hats, "lock"), inkColor).rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
          {30, 30});
    return;
  }
  LevelRating rating = level.getRating(saveGame);
  // Compares the rating's numeric value with the slot, so the enumerators must keep rising with
  // the hats earned. A rating of value 2 fills slots 1 and 2 and leaves a faint empty star in slot
  // 3.
  for (int i = 1; i <= 3; ++i) {
    bool earned = static_cast<int>(rating) >= i;
    // One cap a slot (the "hatN" pictures show N caps in a row); the propeller hat crowns a top rating.
    std::string hat = (i == 3 && rating == LevelRating::hat4) ? "propellerHat" : "hat1";
    Image& image = picture(hats, "Hat " + std::to_string(i), icon(hats, earned ? hat : "starEmpty"),
                           earned ? Color::white() : Color{inkColor.r, inkColor.g, inkColor.b, 0.35f});
    // Slot centres lie at -38, 0 and 38; pictures 34 wide leave a gap of 4 between them.
    place(image.rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {(i - 2) * 38.0f, 0}, {34, 34});
  }
}

// One region: a heading with its translated difficulty over a row of cards. The 56 units beyond
// the card height hold the 36 high heading and a gap of 20.
void buildRegion(LevelList& list, RectTransform& column, const WorldInfo& region, const SaveGame& saveGame) {
  RectTransform& block = child(column, "Region " + region.regionId);
  block.setSizeDelta({980, cardSize.y + 56});
  Text& heading = label(block, "Heading", 26, TextAlignment::center, Color::white());
  place(heading.rectTransform(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {900, 36});
  std::string difficulty =
      translated(list.engine(), std::string("level select region ") + WorldInfo::difficultyName(region.difficulty));
  heading.setText(region.regionName + "  ·  " + difficulty);
  RectTransform& row = place(child(block, "Levels"), {0.5f, 0}, {0.5f, 0}, {0, 0}, {900, cardSize.y});
  auto& layout = row.object().addComponent<HorizontalLayoutGroup>();
  layout.spacing = 14;
  layout.childAlignment = TextAnchor::middleCenter;
  // An entry without a level gets no child, so it leaves no hole in the row.
  for (const WorldInfo::LevelEntry& entry : region.levels)
    if (entry.level) buildCard(list, row, *entry.level, saveGame);
}
}  // namespace

void LevelList::onStart() {
  Log::info("Entered level select");
  WorldMapTransition& handedOver = engine().shared<WorldMapTransition>();
  // Copied before the reset below wipes the shared data; an empty title counts as none.
  std::optional<std::string> shown =
      handedOver.title.empty() ? std::nullopt : std::optional<std::string>(handedOver.title);
  Color color = handedOver.color;
  // Cleared so that the same title and colour aren't used again the next time the list starts.
  handedOver = WorldMapTransition{};
  if (UIWipeTransition* wipe = wipeTransition.get()) {
    wipe->object().setActive(true);
    // The cover is set before wipeIn, so that the wipe opens from a covered screen.
    wipe->setCovering(shown);
    wipe->wipeIn(shown, color);
  }
}

void LevelList::enterLevel(const LevelInfo& level) {
  if (leaving_) return;
  // Not reset anywhere in this class: once a level is chosen, further taps during the wipe can't
  // start a second load.
  leaving_ = true;
  startRoutine(enterRoutine(level.levelName, level.sceneName, level.levelId));
}

// The strings are taken by value because the coroutine goes on after enterLevel has returned; its
// frame keeps them across the co_await.
Routine LevelList::enterRoutine(std::string levelName, std::string sceneName, std::string levelId) {
  if (UIWipeTransition* wipe = wipeTransition.get()) {
    wipe->object().setActive(true);
    // Waits for the wipe to end, so the load happens behind the cover. Without a wipe the scene is
    // loaded at once.
    co_await wipe->wipeOutRoutine(levelName, Color::black());
  }
  engine().loadScene(sceneName, LevelSceneArgs::of(levelId));
}

void LevelList::onBackButton() { engine().requestQuit(); }

void buildLevelListScene(Scene& scene) {
  Engine& engine = scene.engine();
  SceneObject& cameraObject = scene.createObject("Camera");
  cameraObject.setTag("MainCamera");
  Camera& camera = cameraObject.addComponent<Camera>();
  camera.backgroundColor = skyColor;

  SceneObject& root = scene.createObject("Level list");
  RectTransform& canvasRect = root.addComponent<RectTransform>();
  CanvasScaler& scaler = root.addComponent<CanvasScaler>();
  scaler.referenceResolution = AdjustCanvasScaleToPortrait::landscapeReference;
  // Weighs width and height equally when the screen's shape differs from the reference.
  scaler.matchWidthOrHeight = 0.5f;
  root.addComponent<Canvas>();
  root.addComponent<AdjustCanvasScaleToPortrait>();
  LevelList& list = root.addComponent<LevelList>();
  root.setTag(AndroidButtonHandler::tag);
  AndroidButtonsHandler::ensureIn(scene);

  RectTransform& safe = safeArea(canvasRect, "Safe area");
  Text& title = label(safe, "Title", 56, TextAlignment::center, Color::white());
  place(title.rectTransform(), {0.5f, 1}, {0.5f, 1}, {0, -24}, {900, 70});
  title.setText("Skylanes");

  RectTransform& column = place(child(safe, "Regions"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {980, 400});
  auto& layout = column.object().addComponent<VerticalLayoutGroup>();
  layout.spacing = 24;
  layout.childAlignment = TextAnchor::middleCenter;
  SaveGameHandler& handler = engine.shared<SaveGameHandler>();
  const SaveGame& saveGame = handler.getSaveGame();
  // An unavailable region is left out altogether, unlike a locked level, which still gets a card.
  for (const WorldInfo* region : handler.allRegions)
    if (region && region->regionAvailable(saveGame)) buildRegion(list, column, *region, saveGame);

  // One wipe serves both ways: onStart opens it and enterRoutine closes it.
  list.wipeTransition = wipeCover(canvasRect);
  // The map's tune goes on where it was left when the player comes back from a level.
  AudioEffect& music = soundPlayer(root, "Music", "music_map");
  music.rememberPosition = true;
  music.playOnStart = true;
}
