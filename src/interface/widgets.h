#pragma once
// Small builders for interfaces made in code: placed rectangles, labels (plain or translated),
// pictures from the icon sheet, round icon buttons with a caption, sound players and pop curves.
// Sizes and positions are canvas units; anchors and pivots fractions of the parent and own rectangle.
#include <functional>
#include <memory>
#include <string>

#include "engine/curve.h"
#include "engine/math.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rich_text.h"

class AudioEffect;
class Button;
class Canvas;
class Component;
class Image;
class RectTransform;
class Scene;
class SceneObject;
class ScrollRect;
class Text;
class UIWipeTransition;
struct Sprite;

namespace widgets {

inline const Color panelColor{0.07f, 0.09f, 0.15f, 0.78f};
inline const Color dimColor{0.02f, 0.03f, 0.06f, 0.62f};
inline const Color iconInk = Color::hex(0x2c3e50);

// A picture of the run's icon sheet; `near` is any component of the scene it is for.
std::shared_ptr<const Sprite> icon(const Component& near, const std::string& name);

// Makes `object` a root canvas over the screen, laid out in the units of the screen's orientation (portrait or
// landscape, 16:9 either way).
Canvas& screenCanvas(SceneObject& object);

RectTransform& child(RectTransform& parent, const std::string& name);
// Anchors at one point of the parent, with the pivot, the anchored position and the size given.
RectTransform& place(RectTransform& rect, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
RectTransform& stretch(RectTransform& rect);
// A child stretched over `parent` and inset to the screen's safe area.
RectTransform& safeArea(RectTransform& parent, const std::string& name);
// Makes `viewport` scroll a column of rows stacked from its top, the column growing with its rows; the column is
// the scroll rect's `content`.
ScrollRect& scrollingColumn(RectTransform& viewport, float spacing, RectOffset padding);

Text& label(RectTransform& parent, const std::string& name, float fontSize,
            TextAlignment alignment = TextAlignment::center, Color color = Color::white());
// A label showing the translation of `key`.
Text& translatedLabel(RectTransform& parent, const std::string& name, const std::string& key, float fontSize,
                      TextAlignment alignment = TextAlignment::center, Color color = Color::white());
Image& picture(RectTransform& parent, const std::string& name, std::shared_ptr<const Sprite> sprite,
               Color color = Color::white());
// A rounded panel (sliced picture) in `color`.
Image& panel(RectTransform& parent, const std::string& name, Color color);
// The dim over the whole of `parent` behind a panel: it takes every touch, so nothing under the panel does.
Image& dimBackground(RectTransform& parent);

// A white disc with an icon and a translated caption under it; it clicks when pressed (UIButtonSound).
Button& iconButton(RectTransform& parent, const std::string& name, const std::string& iconName,
                   const std::string& captionKey, float size, std::function<void()> onClick);

// A pill (the button picture) in `color` with a label in `textColor` filling it (on two lines when one is too
// short); it clicks when pressed (UIButtonSound). The label is the button's child "Title".
Button& textButton(RectTransform& parent, const std::string& name, Color color, Color textColor, float fontSize,
                   std::function<void()> onClick = nullptr);

// The screen cover between scenes, stretched over `parent` and closed: a scene opens covered, as the scene
// before it left the screen, and wipes itself open.
UIWipeTransition& wipeCover(RectTransform& parent);

// A player for a sound effect of the library, on its own object (every player needs its own audio source).
AudioEffect& soundPlayer(SceneObject& parent, const std::string& name, const std::string& soundId);

// Overshoots a little and settles: for pops from a smaller scale to 1.
AnimationCurve popCurve();
AnimationCurve easeOut();

}  // namespace widgets
