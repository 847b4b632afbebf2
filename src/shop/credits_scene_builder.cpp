// The credits as they are built: the title and close button over one scrolling column that holds the player's
// collection, then each section of content/credits.json (a translated heading over its lines), then the thanks.
#include "anim/ui_button_sound.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/ui.h"
#include "interface/ui_adjust_rect_to_orientation.h"
#include "interface/ui_message.h"
#include "interface/ui_wipe_transition.h"
#include "interface/widgets.h"
#include "shop/credits_all_stars_panel.h"
#include "shop/credits_scene.h"
#include "shop/credits_text.h"
#include "shop/shop_scene.h"

namespace {
using namespace widgets;

constexpr float columnWidth = 620;          // landscape
// Leaves (562.5 - 530) / 2 = 16.25 units free on either side.
constexpr float uprightColumnWidth = 530;  // portrait: within the canvas's 562.5 units
const Color headingInk = Color::hex(0xf2c230);
const Color lineInk{0.9f, 0.9f, 0.93f, 1};

// The key serves twice, as the object's name and as the translation key. The fixed preferred
// height gives a 30-unit text 64 units of the column, which sets it apart from the lines around
// it.
void heading(RectTransform& column, const std::string& key) {
  Text& text = translatedLabel(column, key, key, 30, TextAlignment::center, headingInk);
  text.object().addComponent<LayoutElement>().setPreferredHeight(64);
}

// Wraps at the column's width; its height follows its lines.
void line(RectTransform& column, const std::string& words) {
  Text& text = label(column, "Line", 21, TextAlignment::center, lineInk);
  text.setFont(column.scene().engine().shared<UiAssets>().font("regular"));
  text.setText(words);
  text.setLineSpacing(1.1f);
}

// Builds the scrolling list under the title and returns its content, the parent to which headings,
// lines and the collection are added.
RectTransform& creditsColumn(RectTransform& safe, CreditsScene& credits) {
  RectTransform& viewport = child(safe, "List");
  // Anchored to the middle across and to both ends down: the width comes from the offsets (-310 to
  // 310) and the height follows the safe area. The top offset of -100 keeps the list clear of the
  // title, which ends 78 units down, and of the close button, which ends at 80.
  viewport.setAnchors({0.5f, 0}, {0.5f, 1});
  viewport.setPivot({0.5f, 0.5f});
  viewport.setOffsetMin({-columnWidth / 2, 0});
  viewport.setOffsetMax({columnWidth / 2, -100});
  auto& turn = viewport.object().addComponent<UIAdjustRectToOrientation>();
  turn.adjustWidth = true;
  turn.landscapeWidth = columnWidth;
  turn.portraitWidth = uprightColumnWidth;
  ScrollRect& scroll = widgets::scrollingColumn(viewport, 6, {16, 16, 10, 80});
  // scrollRoutine moves the list through this reference; left unset, its loop would end on the
  // first check.
  credits.scrollContents = scroll;
  return *scroll.content;
}

// Prepares an empty vertical stack and the panel component with its sprites; the stars and hats
// themselves are added by the panel, not here.
void buildCollection(RectTransform& column) {
  heading(column, "credits collection");
  RectTransform& panelRect = child(column, "Collection");
  auto& rows = panelRect.object().addComponent<VerticalLayoutGroup>();
  rows.setSpacing(4);
  rows.setChildAlignment(TextAnchor::upperCenter);
  rows.setChildControl(true, true);
  // Rows are widened to the panel but not stretched in height, so they stay packed together.
  rows.setChildForceExpand(true, false);
  auto& panel = panelRect.object().addComponent<CreditsAllStarsPanel>();
  panel.starFilled = icon(panel, "starFilled");
  panel.starEmpty = icon(panel, "starEmpty");
  panel.propelHatFilled = icon(panel, "propellerHat");
  // Falls back to the empty star when there is no icon for the empty hat.
  panel.propelHatEmpty = icon(panel, "propellerHatEmpty") ? icon(panel, "propellerHatEmpty") : icon(panel, "starEmpty");
}
}  // namespace

void buildCreditsScene(Scene& scene) {
  // Loaded before the first object is created, so a bad content file throws while the scene is
  // still untouched.
  CreditsText text = CreditsText::load();
  SceneObject& cameraObject = scene.createObject("Camera");
  cameraObject.setTag("MainCamera");
  // The same grey as the wipes, so the cover and the background behind it match.
  cameraObject.addComponent<Camera>().backgroundColor = ShopScene::settingsSectionColor;

  SceneObject& root = scene.createObject("Credits");
  // Code that looks for the main canvas, such as ShopFPSPanel::prefabShow, finds it by this tag.
  root.setTag(UIMessage::mainCanvasTag);
  RectTransform& canvasRect = screenCanvas(root).rectTransform();
  SceneObject& controller = scene.createObject("Credits controller");
  CreditsScene& credits = controller.addComponent<CreditsScene>();
  // The tag goes on the object that carries the CreditsScene, which is the scene's handler for the
  // back key.
  controller.setTag(AndroidButtonHandler::tag);
  AndroidButtonsHandler::ensureIn(scene);

  RectTransform& safe = safeArea(canvasRect, "Safe area");
  Text& title = translatedLabel(safe, "Title", "credits title", 40, TextAlignment::center, Color::white());
  title.setWordWrap(false);
  place(title.rectTransform(), {0.5f, 1}, {0.5f, 1}, {0, -22}, {360, 56});
  RectTransform& column = creditsColumn(safe, credits);
  buildCollection(column);
  // Children are added in reading order: a section with three lines adds four, its heading first.
  for (const CreditsText::Section& section : text.sections) {
    heading(column, section.heading);
    for (const std::string& words : section.lines) line(column, words);
  }
  heading(column, "credits thanks");

  Button& close = iconButton(safe, "Close", "exit", "", 60, nullptr);
  place(*close.object().getComponent<RectTransform>(), {0, 1}, {0.5f, 0.5f}, {52, -50}, {60, 60});
  // This and the wipe below are read in CreditsScene::onStart, so they must be set before it runs.
  credits.closeButton = close;
  // A child of the canvas and not of the safe area, so that the cover is not held to the safe
  // area's bounds.
  credits.wipeTransition = wipeCover(canvasRect);
}
