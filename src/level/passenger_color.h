#pragma once
// One passenger colour with its materials and its colour-blind alternative. Colours are compared by identity of
// the record: the catalogue (PassengerColors) owns every colour for the whole run and nothing else copies them.
#include <functional>
#include <memory>
#include <string>

#include "art/passenger_marks.h"
#include "engine/math.h"

class Material;

class PassengerColor {
 public:
  std::string id;                                    // content key ("red")
  const PassengerColor* colorblindColor = nullptr;   // alternative used in colour-blind mode
  Color color;                                       // the plain colour (drop-point smoke: shownColor)
  std::shared_ptr<Material> material;                // lit: cubes, airports, airplanes
  std::shared_ptr<Material> unlitMaterial;           // an airport's outline
  std::shared_ptr<Material> clippedMaterial;         // reflections
  std::shared_ptr<Material> greyscaleMaterial;
  bool isUserControllable = true;                    // false marks freight airplanes, which the player cannot steer
  PassengerMark mark = PassengerMark::none;          // its passengers' shape in colour-blind mode
  // Reads the colour-blind setting (the save game's); unset means the setting is off.
  std::function<bool()> colorblindModeEnabled;

  bool colorblind() const { return colorblindColor && colorblindModeEnabled && colorblindModeEnabled(); }
  // The alternative's material in colour-blind mode (one level of substitution), else this colour's own.
  std::shared_ptr<Material> getMaterial() const { return pick().material; }
  std::shared_ptr<Material> getUnlitMaterial() const { return pick().unlitMaterial; }
  std::shared_ptr<Material> getClippedMaterial() const { return pick().clippedMaterial; }
  std::shared_ptr<Material> getGreyscaleMaterial() const { return pick().greyscaleMaterial; }
  // The plain colour shown (the alternative's in colour-blind mode), for what is tinted rather than lit.
  Color shownColor() const { return pick().color; }

  // Makes the four materials from `color`.
  void makeMaterials();

 private:
  const PassengerColor& pick() const { return colorblind() ? *colorblindColor : *this; }
};

// Material of a colour, or none for no colour.
inline std::shared_ptr<Material> materialOf(const PassengerColor* color) { return color ? color->getMaterial() : nullptr; }

// The mesh a passenger of this colour shows: its colour's mark in colour-blind mode, else the plain cube.
std::shared_ptr<Mesh> passengerMeshOf(const PassengerColor* color, const std::shared_ptr<Mesh>& cube,
                                      const PassengerMarkMeshes* marks);
