// The shop as it is built: the camera, the canvas with the close button, the two sections with their titles and
// lists of cells, the wipe on top, the music. Sizes are canvas units of a 16:9 screen in either orientation
// (1012.5 × 562.5 or 562.5 × 1012.5), so one list fits both.
#include "anim/audio_effect.h"
#include "anim/audio_effect_fade.h"
#include "anim/background_color_animation.h"
#include "anim/scale_animation.h"
#include "anim/ui_button_sound.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/ui.h"
#include "interface/ui_message.h"
#include "interface/ui_wipe_transition.h"
#include "interface/widgets.h"
#include "progress/localizations_handler.h"
#include "shop/shop_fps_panel.h"
#include "shop/shop_languages.h"
#include "shop/shop_purchase_cell.h"
#include "shop/shop_scene.h"
#include "shop/shop_section.h"
#include "shop/shop_settings.h"

namespace {
using namespace widgets;

// The viewport adds 10 units on either side, so a list takes 560 of the 562.5 units a portrait
// screen is wide. A wider list would no longer fit both orientations.
constexpr float listWidth = 540;
constexpr float cellHeight = 64;
const Color cellColor{0.23f, 0.23f, 0.25f, 1};
const Color titleInk{0.93f, 0.93f, 0.95f, 1};
const Color softInk{0.66f, 0.68f, 0.72f, 1};
const Color destructiveInk = Color::hex(0xff6b6b);

// A section: its title over a scrolling list whose content stacks the cells from the top.
struct SectionParts {
  ShopSection* section;
  RectTransform* content;
};

// Stretches the section over the safe area and returns its component together with the list's
// content, the parent that the caller hands to buildCell(). The two pointers are borrowed: the
// objects behind them belong to the scene.
SectionParts buildSection(RectTransform& safe, const std::string& name, const std::string& titleKey) {
  RectTransform& root = stretch(child(safe, name));
  ShopSection& section = root.object().addComponent<ShopSection>();
  Text& title = translatedLabel(root, "Title", titleKey, 40, TextAlignment::center, Color::white());
  title.setWordWrap(false);
  // Hung from the top centre, the title covers the band from 22 to 78 units below the top edge,
  // which leaves 12 units before the list begins at 90.
  place(title.rectTransform(), {0.5f, 1}, {0.5f, 1}, {0, -22}, {360, 56});

  RectTransform& viewport = child(root, "List");
  // Anchored to the middle across and to both edges in height, so the width stays fixed while the
  // height follows the screen: 562.5 − 8 − 90 = 464.5 units in landscape and 914.5 in portrait,
  // less whatever the safe area cuts off.
  viewport.setAnchors({0.5f, 0}, {0.5f, 1});
  viewport.setPivot({0.5f, 0.5f});
  viewport.setOffsetMin({-listWidth / 2 - 10, 8});
  viewport.setOffsetMax({listWidth / 2 + 10, -90});
  ScrollRect& scroll = scrollingColumn(viewport, 10, {10, 10, 8, 24});
  section.scrollRect = scroll;
  return {&section, scroll.content.get()};
}

// A cell: a rounded row that is a button, its title on the left; `value` adds a label on the right.
ShopPurchaseCell& buildCell(ShopSection& section, RectTransform& content, const std::string& name,
                            const std::string& titleKey) {
  // An empty `titleKey` gives a plain label without a translation key, which is what the language
  // cells use. The row's height comes from its LayoutElement, since the column stacks the rows.
  RectTransform& rect = child(content, name);
  rect.object().addComponent<LayoutElement>().setPreferredHeight(cellHeight);
  // Made before the labels, because later siblings are drawn over earlier ones: a background added
  // last would hide the title.
  Image& background = panel(rect, "Background", cellColor);
  stretch(background.rectTransform());
  Button& button = rect.object().addComponent<Button>();
  // The image sits on a child object and the button on the row itself, so the button has to be
  // told which graphic is its own.
  button.setTargetGraphic(&background);
  UIButtonSound::addTo(button);
  ShopPurchaseCell& cell = rect.object().addComponent<ShopPurchaseCell>();
  cell.button = button;
  Text& title = titleKey.empty() ? label(rect, "Title", 24, TextAlignment::left, titleInk)
                                 : translatedLabel(rect, "Title", titleKey, 24, TextAlignment::left, titleInk);
  title.setWordWrap(false);
  RectTransform& titleRect = stretch(title.rectTransform());
  // The right inset of 200 keeps room for a value label or an arrow. The language cells have
  // neither and replace both insets.
  titleRect.setOffsetMin({24, 0});
  titleRect.setOffsetMax({-200, 0});
  cell.titleLabel = title;
  auto& scale = rect.object().addComponent<ScaleAnimation>();
  // Only the height starts from nothing; the width stays at 1, so a row unfolds in place instead
  // of growing out of a point as the close button does.
  scale.fromValue = {1, 0, 0};
  scale.toValue = {1, 1, 1};
  scale.curve = popCurve();
  scale.backCurve = AnimationCurve::easeInOut();
  // Real time, like the wait in ShopSection::deactivateAfter(): if one of them followed the game's
  // time scale, the section could go inactive before its rows had folded.
  scale.ignoreTimeScale = true;
  cell.scaleAnimation = scale;
  // The order of these calls is also the order of the stagger, since ShopSection derives a cell's
  // delay from its index here.
  section.cells.emplace_back(cell);
  return cell;
}

// Anchored and pivoted at the right middle, so the box reaches leftwards from 24 units inside the
// row's edge. The label is returned for the caller to fill, recolour or move.
Text& valueLabel(ShopPurchaseCell& cell, Color color = titleInk) {
  RectTransform& rect = *cell.object().getComponent<RectTransform>();
  Text& value = label(rect, "Value", 24, TextAlignment::right, color);
  value.setWordWrap(false);
  place(value.rectTransform(), {1, 0.5f}, {1, 0.5f}, {-24, 0}, {220, cellHeight});
  return value;
}

// One point serves as both anchor and pivot, so `position` is the gap from that edge of the
// parent: {1, 0.5} with {-24, 0} puts the flag's right side 24 units inside the row. It starts
// without a sprite.
Image& flagPicture(RectTransform& parent, Vec2 anchor, Vec2 position) {
  Image& flag = picture(parent, "Flag", nullptr);
  place(flag.rectTransform(), anchor, anchor, position, {46, 32});
  return flag;
}

// Copies `shop.music` and `shop.transition` into the settings, so both must be set before this is
// called; a later assignment in the shop would not reach ShopSettings.
void buildSettings(ShopScene& shop, RectTransform& safe, const Template& messageUI) {
  SectionParts parts = buildSection(safe, "Settings", "shop settings title");
  ShopSection& section = *parts.section;
  RectTransform& content = *parts.content;
  ShopSettings& settings = section.object().addComponent<ShopSettings>();
  settings.messageUI = messageUI;
  // The function itself is stored, not a finished template: ShopSettings calls it at every
  // opening, so that the chooser is built for the rate saved at that moment.
  settings.FPSPanel = shopFPSPanelTemplate;
  settings.shopScene = shop;
  settings.music = shop.music;
  settings.wipeTransition = shop.transition;
  shop.settings = settings;
  shop.settingsSection = section;

  // Hands the new cell's button and value label to the two fields passed by reference. The value
  // stays blank here; ShopSettings::updateValues() writes it.
  auto switchCell = [&](const std::string& name, const std::string& key, Ref<Button>& button, Ref<Text>& value) {
    ShopPurchaseCell& cell = buildCell(section, content, name, key);
    button = cell.button;
    value = valueLabel(cell);
  };
  switchCell("Sounds", "shop settings sounds", settings.soundsButton, settings.soundsValueLabel);
  switchCell("Music", "shop settings music", settings.musicButton, settings.musicValueLabel);
  switchCell("Colour-blind mode", "shop settings colorblind mode", settings.colorblindModeButton,
             settings.colorblindModeValueLabel);
  switchCell("Frame rate", "shop settings framerate", settings.framerateButton, settings.framerateValueLabel);
  switchCell("Orientation", "shop settings orientation", settings.orientationButton, settings.orientationValueLabel);

  ShopPurchaseCell& language = buildCell(section, content, "Language", "shop settings language");
  settings.languageButton = language.button;
  settings.languageTitle = valueLabel(language);
  // The flag takes the strip from 24 to 70 units off the right edge, so the name moves to 84, a
  // gap of 14, and its box shrinks from 220 to 170.
  settings.languageTitle->rectTransform().setAnchoredPosition({-84, 0});
  settings.languageTitle->rectTransform().setSizeDelta({170, cellHeight});
  settings.languageFlag = flagPicture(*language.object().getComponent<RectTransform>(), {1, 0.5f}, {-24, 0});
  settings.languageFlag->rectTransform().setPivot({1, 0.5f});

  ShopPurchaseCell& credits = buildCell(section, content, "Credits", "shop settings credits");
  settings.creditsButton = credits.button;
  // A fixed arrow in place of a value marks the rows that lead to another scene; updateValues()
  // leaves it alone.
  valueLabel(credits, softInk).setText("›");
  ShopPurchaseCell& tutorial = buildCell(section, content, "Replay the tutorial", "shop settings replay tutorial");
  settings.tutorialButton = tutorial.button;
  valueLabel(tutorial, softInk).setText("›");
  ShopPurchaseCell& reset = buildCell(section, content, "Reset all data", "shop settings reset data");
  settings.resetDataButton = reset.button;
  reset.titleLabel->setColor(destructiveInk);

  // A plain row, not a cell: without a button and absent from `section.cells`, it neither folds
  // nor opens with the others. ShopSettings::onStart() writes its text.
  RectTransform& versionRow = child(content, "Version");
  versionRow.object().addComponent<LayoutElement>().setPreferredHeight(40);
  Text& version = label(versionRow, "Label", 18, TextAlignment::center, softInk);
  stretch(version.rectTransform());
  settings.versionLabel = version;
}

void buildLanguages(ShopScene& shop, RectTransform& safe) {
  SectionParts parts = buildSection(safe, "Languages", "shop languages title");
  ShopSection& section = *parts.section;
  ShopLanguages& languages = section.object().addComponent<ShopLanguages>();
  languages.shopScene = shop;
  shop.languagesSection = section;
  LocalizationsHandler& translations = safe.scene().engine().shared<LocalizationsHandler>();
  for (const ShopLanguages::Language& language : ShopLanguages::languages()) {
    ShopPurchaseCell& cell = buildCell(section, *parts.content, language.id, "");
    cell.languageCode = language.code;
    cell.titleLabel->setColor(softInk);
    RectTransform& titleRect = cell.titleLabel->rectTransform();
    // The mirror of the settings rows: the flag stands at 24 to 70 units from the left, the name
    // starts at 92, and with no value label the right inset can drop to 24.
    titleRect.setOffsetMin({92, 0});
    titleRect.setOffsetMax({-24, 0});
    Image& flag = flagPicture(*cell.object().getComponent<RectTransform>(), {0, 0.5f}, {24, 0});
    flag.rectTransform().setPivot({0, 0.5f});
    flag.setSprite(icon(cell, translations.localizationForLanguage(language.code).flag));
    // The cell is now in two lists: the section's, which animates it, and this one, through which
    // ShopLanguages reaches it.
    languages.cells.emplace_back(cell);
  }
  section.object().setActive(false);  // until it is asked for
}
}  // namespace

// The order matters: the music and the wipe are made and stored in the shop before buildSettings()
// copies them, and the safe area comes before the wipe so that the sections inside it lie beneath
// the cover.
void buildShopScene(Scene& scene) {
  SceneObject& cameraObject = scene.createObject("Camera");
  cameraObject.setTag("MainCamera");
  Camera& camera = cameraObject.addComponent<Camera>();
  // The settings are the section left active at the end of the build, so the camera starts in
  // their colour.
  camera.backgroundColor = ShopScene::settingsSectionColor;
  auto& colorFade = cameraObject.addComponent<BackgroundColorAnimation>();
  colorFade.camera = camera;
  colorFade.duration = 0.4f;
  colorFade.ignoreTimeScale = true;

  SceneObject& root = scene.createObject("Shop");
  root.setTag(UIMessage::mainCanvasTag);
  RectTransform& canvasRect = screenCanvas(root).rectTransform();
  // The canvas carries the message tag; the controller, which answers the back key, the back key's.
  SceneObject& controller = scene.createObject("Shop controller");
  ShopScene& shop = controller.addComponent<ShopScene>();
  controller.setTag(AndroidButtonHandler::tag);
  AndroidButtonsHandler::ensureIn(scene);
  shop.camera = camera;
  shop.colorAnimation = colorFade;

  // The map's tune goes on where it was left, and comes back there when the music is switched on again.
  AudioEffect& music = soundPlayer(root, "Music", "music_map");
  music.rememberPosition = true;
  music.playOnStart = true;
  music.object().addComponent<AudioEffectFade>().duration = 0.5f;
  shop.music = music;

  RectTransform& safe = safeArea(canvasRect, "Safe area");
  Ref<ShopScene> ref(shop);
  Button& close = iconButton(safe, "Close", "exit", "", 60, nullptr);
  // The button covers 22 to 82 units from the left and 20 to 80 from the top, level with the
  // title. On a portrait screen 562.5 wide the title's box begins at 101.25, so the two stay
  // apart.
  place(*close.object().getComponent<RectTransform>(), {0, 1}, {0.5f, 0.5f}, {52, -50}, {60, 60});
  auto& pop = close.object().addComponent<ScaleAnimation>();
  pop.fromValue = {0, 0, 0};
  pop.curve = popCurve();
  pop.duration = pop.durationBack = 0.2f;
  pop.ignoreTimeScale = true;
  pop.startAnimation = AnimationBehaviour::AnimationStart::onStart;
  shop.closeButton = close;
  shop.closeButtonAnimation = pop;

  // Given the canvas, not the safe area, so that the cover is not confined to the safe area's
  // bounds.
  shop.transition = wipeCover(canvasRect);
  buildSettings(shop, safe, uiMessageTemplate());
  buildLanguages(shop, safe);
  // Opens uncovered: the map wiped out in the shop's own grey.
  shop.transition->object().setActive(false);
}
