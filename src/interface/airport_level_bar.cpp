/*
 * Builds the level bar's tree of interface objects and fills it from a save game. The builder
 * hands the title, track, mask and count to the UIFillBar and returns pointers to components that
 * live on the new objects. showAirportLevel then needs only that bar and can be called again when
 * the points change.
 */
#include "interface/airport_level_bar.h"

#include "engine/ui/ui.h"
#include "interface/ui_fill_bar.h"
#include "interface/ui_fill_bar_shine.h"
#include "interface/widgets.h"
#include "progress/save_game_handler.h"

using namespace widgets;

AirportLevelBar airportLevelBar(RectTransform& parent, Vec2 size) {
  AirportLevelBar made;
  RectTransform& root = child(parent, "Airport level bar");
  // The root is 30 units taller than the bar: the title takes 26 at the top, which leaves a gap of
  // 4 above the track.
  root.setSizeDelta({size.x, size.y + 30});
  made.rect = &root;
  auto& bar = root.object().addComponent<UIFillBar>();
  made.bar = &bar;

  Text& title = label(root, "Title", 20, TextAlignment::left);
  title.setWordWrap(false);
  place(title.rectTransform(), {0, 1}, {0, 1}, {6, 0}, {size.x, 26});
  bar.titleLabel = title;

  RectTransform& track = place(child(root, "Track"), {0, 0}, {0, 0}, {0, 0}, size);
  Image& back = panel(track, "Back", Color{0.05f, 0.07f, 0.12f, 0.7f});
  stretch(back.rectTransform());
  bar.parentRect = track;

  // The mask is held at its left edge, so changing its width alone uncovers the fill from the
  // left. The colour inside keeps the full size and is clipped, not squeezed.
  RectTransform& mask = place(child(track, "Fill"), {0, 0.5f}, {0, 0.5f}, {0, 0}, size);
  mask.object().addComponent<RectMask>();
  bar.maskRect = mask;
  Image& fill = panel(mask, "Fill colour", Color::hex(0xffc93c));
  place(fill.rectTransform(), {0, 0.5f}, {0, 0.5f}, {0, 0}, size);
  RectTransform& shineRect = place(child(mask, "Shine"), {0, 0.5f}, {0.5f, 0.5f}, {size.x / 2, 0}, size);
  auto& shine = shineRect.object().addComponent<UIFillBarShine>();
  shine.setColor(Color{1, 1, 1, 0.45f});
  shine.raycastTarget = false;
  // Progress 0 parks the shine left of the bar, where the mask clips it. On a bar 400 wide its
  // centre is 240 left of the middle and its rightmost corner 210, while the bar's edge is at 200.
  shine.setProgress(0);
  auto& sweep = shineRect.object().addComponent<UIFillBarShineAnimation>();
  sweep.duration = 0.6f;
  sweep.shine = shine;
  made.shine = &sweep;

  Text& count = label(track, "Count", 18);
  count.setWordWrap(false);
  stretch(count.rectTransform());
  bar.filledOfTotalLabel = count;
  return made;
}

void showAirportLevel(UIFillBar& bar, const SaveGame& saveGame, const SaveGameHandler& handler) {
  int level = saveGame.getAirportLevel();
  // The total must be in place before setFilledProgress, which divides by it. A level without a
  // requirement gives 0 and so an empty fill.
  bar.total = saveGame.airportPointsRequiredForLevel(level).value_or(0);
  bar.updateLabel(bar.initialFill);
  bar.setFilledProgress(static_cast<float>(saveGame.airportPoints));
  // The next fill animation starts from the points shown now.
  bar.initialFill = saveGame.airportPoints;
  bar.setLevel(level);
  bar.setFillVisible(level < handler.maxAirportLevel);
}
