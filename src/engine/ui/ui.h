#pragma once
// The interface toolkit in one include, and helpers to build interface objects in code.
#include <string>

#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_assets.h"
#include "engine/ui/ui_system.h"

// A new interface object with its rectangle, under `parent` (a rectangle, or nothing for a free root).
RectTransform& createUIObject(Scene& scene, std::string name, RectTransform* parent = nullptr);
// A root canvas scaled with the screen from a reference resolution (match 0: width, 1: height).
Canvas& createCanvas(Scene& scene, std::string name, Vec2 referenceResolution, float matchWidthOrHeight = 0);
