#pragma once
// The recipe of one airplane model: fuselage stations, wings, tail, engines, seats and livery. Every model the
// game knows is one design built by the same code (buildAirplane), so models differ in shape and paint, never in
// how they are made. Units are world units in the airplane's local frame (nose along +Z, up +Y, ground y = 0).
#include <vector>

#include "art/airplane_models.h"
#include "art/palette.h"

struct AirplaneDesign {
  // One cross-section of the fuselage: position along Z, width, height and the height of its middle.
  struct Station {
    float z, width, height, middle;
  };
  // A wing half from the centre line out (mirrored to the other side): root chord, tip chord, leading-edge z at
  // the root, how far the tip's leading edge sits behind the root's, its height and thickness, and the rise of
  // the tip. The outer `tipShare` of the span goes into the colour slot.
  struct Wing {
    float halfSpan = 0, rootChord = 0, tipChord = 0, leadZ = 0, sweep = 0, y = 0, thickness = 0.09f,
          dihedral = 0, tipShare = 0;
  };
  enum class Power { noseProp, wingProps, wingJets, tailJets };
  enum class Tail { single, twin, tee };

  std::vector<Station> fuselage;  // tail to nose
  int coloredNoseSegments = 1;    // the last segments of the fuselage show the colour slot
  Wing wing, tailplane;
  // Fin side profile (z, y), convex, from the lower leading corner round; `twin` puts one at each tailplane tip,
  // `tee` puts the tailplane on top of it.
  std::vector<Vec2> fin;
  float finThickness = 0.04f;
  Tail tail = Tail::single;
  Power power = Power::noseProp;
  std::vector<float> engineX;  // engines' x on the right side (mirrored); for tail jets the pod's x
  float engineRadius = 0.25f, engineY = 0.3f, engineFrontZ = 1, engineBackZ = 0;
  bool winglets = false;
  // Seats on the fuselage top: rows along z, two abreast at ±seatX.
  std::vector<float> seatRows;
  float seatX = 0.17f, seatY = 0.8f, seatSize = 0.3f;
  // Windscreen box: centre and size.
  Vec3 windscreenCenter{0, 0, 0}, windscreenSize{0, 0, 0};
  // Gear: main wheels at ±x, nose or tail wheel at z.
  float mainGearX = 0.4f, mainGearZ = 0.4f, auxGearZ = -1.4f, wheelSize = 0.2f;
  // Paint: the fuselage's top, its sides (a cheat line) and its belly; wings and tail take `top`; `trim` goes
  // on engines and the tailplane's edge.
  Color top, side, belly, trim;
  Color accent;  // the colour-slot paint where no passenger colour is shown (the hangar)
};

// The model of a design; `name` names its meshes.
AirplaneModel buildAirplane(const AirplaneDesign& design, const Palette& palette, const std::string& name);
