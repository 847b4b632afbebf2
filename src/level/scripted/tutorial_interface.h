#pragma once
// The pieces the tutorials put over a level, on a canvas of their own above the level's interface: explanation
// cards (a translated text on a dark card at the top of the screen), the tap-to-continue cover, a finger that shows
// a drag from one place of the world to another, and a white cover for fades. Each piece that appears and goes
// fades on real time (slow motion must not drag a fade out) and starts hidden. Canvas units.
#include <string>

#include "engine/object.h"

class Button;
class Canvas;
class RectTransform;
class Scene;
class SceneObject;
class UIAlphaAnimation;
class UIDragFinger;

namespace tutorial {

inline constexpr float fadeSeconds = 0.35f;
inline constexpr int canvasOrder = 20;  // above the level's interface (10)

// A screen canvas above the level's interface, made inactive: activate it once its pieces are in (so they wake
// with their texts' keys set).
RectTransform& overlay(Scene& scene, const std::string& name);

// A card with the translation of `key`, at the top of the screen; touches pass through it to the world.
UIAlphaAnimation& explanation(RectTransform& parent, const std::string& name, const std::string& key);

// A cover of the whole screen that takes a tap anywhere, with "Tap to continue" pulsing at the bottom. Hidden.
Button& tapToContinue(RectTransform& parent);

// A white cover of the whole screen, shown opaque (fade it backwards to uncover).
UIAlphaAnimation& whiteCover(RectTransform& parent);

// A finger over the world that drags from one place to another again and again, shown by its fade.
UIDragFinger& dragFinger(RectTransform& parent, const std::string& name);

// Shows a faded piece: activates it and fades it in.
void show(UIAlphaAnimation& fade);
// Fades a piece out (it stays active, invisible, and lets touches through).
void hide(UIAlphaAnimation& fade);

}  // namespace tutorial
