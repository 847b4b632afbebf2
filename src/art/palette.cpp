/*
 * Fills a region theme's palette in two layers. common() sets the shared colours, then
 * paletteFor() adds the ten that differ by theme: ground, water, rock and leaves. A theme may also
 * replace a shared colour, as desert and volcanic do with peakSnow, so common() has to run first.
 * The colours are fixed numbers, so a theme gives the same palette on each call.
 */
#include "art/palette.h"

namespace {

// Shared by every theme: the things people build look the same everywhere.
Palette common() {
  Palette p;
  p.platform = Color::hex(0xd9d4c7);
  p.platformEdge = Color::hex(0xb3ad9f);
  p.building = Color::hex(0xf2efe6);
  p.window = Color::hex(0x4a6a86);
  p.asphalt = Color::hex(0x5b5f66);
  p.marking = Color::hex(0xf5f5f0);
  p.fuselage = Color::hex(0xf7f7f2);
  p.fuselageDark = Color::hex(0x39424e);
  p.propeller = Color::hex(0x2f3338);
  p.coin = Color::hex(0xf6c443);
  p.coinRim = Color::hex(0xd99a21);
  p.smoke = Color::hex(0xe9e6e1);
  p.flame = Color::hex(0xf08a24);
  p.soot = Color::hex(0x3b3734);
  p.canopy = Color::hex(0xfbfbf8);
  p.canopyStripe = Color::hex(0xe2574c);
  p.trunk = Color::hex(0x8a5a3b);
  // No theme replaces the sand and snow colours, so they look the same in meadow and volcanic
  // alike.
  p.sand = Color::hex(0xefd9a0);
  p.sandEdge = Color::hex(0xdcc184);
  p.sandBody = Color::hex(0xc9a66b);
  p.snow = Color::hex(0xf4f7fa);
  p.snowEdge = Color::hex(0xdce6ef);
  p.snowBody = Color::hex(0x9aa7b4);
  // Only a starting value: a theme's case may overwrite it.
  p.peakSnow = Color::hex(0xf7f9fb);
  return p;
}

}  // namespace

Palette paletteFor(RegionTheme theme) {
  Palette p = common();
  // There is no default case: a new theme needs a case that sets all ten colours common() leaves
  // out, or they stay as Palette starts them.
  switch (theme) {
    case RegionTheme::meadow:
      p.grass = Color::hex(0x8fcb5a);
      p.grassEdge = Color::hex(0x74ad45);
      p.soil = Color::hex(0x9b7653);
      p.water = Color::hex(0x47b3e0);
      p.waterBed = Color::hex(0x2f86b5);
      p.waterSide = Color::hex(0x2a6f97);
      p.rock = Color::hex(0x9c9a94);
      p.rockDark = Color::hex(0x7b7974);
      p.leaves = Color::hex(0x4fa24a);
      p.leavesDark = Color::hex(0x2f7d3b);
      break;
    case RegionTheme::desert:
      p.grass = Color::hex(0xe8c987);
      p.grassEdge = Color::hex(0xd4ad68);
      p.soil = Color::hex(0xb9834f);
      p.water = Color::hex(0x3fc1c9);
      p.waterBed = Color::hex(0x2a9aa5);
      p.waterSide = Color::hex(0x237e8a);
      p.rock = Color::hex(0xc98a5a);
      p.rockDark = Color::hex(0xa86b43);
      p.leaves = Color::hex(0x6fae57);
      p.leavesDark = Color::hex(0x4c8a3d);
      // Replaces the near-white from common(), so peaks here are tan.
      p.peakSnow = Color::hex(0xe4b27c);
      break;
    case RegionTheme::winter:
      // Still the ground's top colour, though nearly white here; peakSnow keeps its shared value.
      p.grass = Color::hex(0xeef3f7);
      p.grassEdge = Color::hex(0xd3dee8);
      p.soil = Color::hex(0x8795a3);
      p.water = Color::hex(0x6ab7d9);
      p.waterBed = Color::hex(0x4a91b5);
      p.waterSide = Color::hex(0x3a7396);
      p.rock = Color::hex(0x8e98a3);
      p.rockDark = Color::hex(0x6b7580);
      p.leaves = Color::hex(0x3f7f5e);
      p.leavesDark = Color::hex(0x2c5f46);
      break;
    case RegionTheme::volcanic:
      p.grass = Color::hex(0x6f6a66);
      p.grassEdge = Color::hex(0x5a5551);
      p.soil = Color::hex(0x3f3a37);
      p.water = Color::hex(0xf06d2f);  // lava lakes take the water's place
      p.waterBed = Color::hex(0xb8401c);
      p.waterSide = Color::hex(0x7a2a14);
      p.rock = Color::hex(0x4d4845);
      p.rockDark = Color::hex(0x34302e);
      p.leaves = Color::hex(0x7e8a4a);
      p.leavesDark = Color::hex(0x5c6635);
      // Takes the place of the shared near-white with an orange red close to this theme's water
      // colour.
      p.peakSnow = Color::hex(0xd9552a);
      break;
    case RegionTheme::aqua:
      // The ground is a pale sand colour, close to the shared `sand` but set apart from it.
      p.grass = Color::hex(0xe9d9a9);
      p.grassEdge = Color::hex(0xd2bd86);
      p.soil = Color::hex(0xb59866);
      p.water = Color::hex(0x2f9fd6);
      p.waterBed = Color::hex(0x1f6ea6);
      p.waterSide = Color::hex(0x1a5583);
      p.rock = Color::hex(0x7d8fa0);
      p.rockDark = Color::hex(0x5c6e80);
      p.leaves = Color::hex(0xef7a6a);  // coral in place of trees
      p.leavesDark = Color::hex(0xc85a5a);
      break;
  }
  return p;
}
