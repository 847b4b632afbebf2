#pragma once
// Builds a boss badge with its medal, glow and animations: the same badge on the world map and in the submarine's
// level. A badge's look follows the theme of the region it stands for.
#include "art/palette.h"

class Scene;
class SubmarineBossBadge;
class Transform;

struct BossBadgeLook {
  Color face;
  int emblem = 0;  // see makeBossBadge
  static BossBadgeLook forTheme(RegionTheme theme);
};

// A badge at the local origin of `parent`, coloured (setActivated(false) greys it), at full size.
SubmarineBossBadge& buildBossBadge(Scene& scene, Transform& parent, const BossBadgeLook& look);
