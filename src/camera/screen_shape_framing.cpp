/*
 * Picks a camera framing by comparing the screen's width / height with three reference ratios for
 * its orientation.
 */
#include "camera/screen_shape_framing.h"

#include <cmath>

#include "engine/engine.h"

std::optional<CameraAspectRatio::PositionAndYRotation> CameraAspectRatio::positionAndRotationForScreenSize(
    int width, int height) const {
  // A screen without a size has no ratio, and a height of zero would divide by zero.
  if (width <= 0 || height <= 0) return std::nullopt;
  // A square screen counts as landscape.
  bool portrait = width < height;
  float a = static_cast<float>(width) / static_cast<float>(height);
  float r4x3 = portrait ? 0.75f : 1.3333334f, r16x9 = portrait ? 0.5625f : 1.7777778f, r2x1 = portrait ? 0.5f : 2.0f;
  float d4x3 = std::fabs(a - r4x3), d16x9 = std::fabs(a - r16x9), d2x1 = std::fabs(a - r2x1);
  // For 1170 x 2532 the ratio is about 0.46, which lies 0.04 from 2:1 and 0.10 from 16:9, so the
  // tall framing is tried. A tie for nearest with 16:9 goes to 16:9.
  bool is4x3 = d4x3 < d16x9 && d4x3 < d2x1;
  bool is2x1 = !is4x3 && d2x1 < d16x9;
  const PositionAndYRotation& tablet = portrait ? iPadPortrait : iPadLandscape;
  const PositionAndYRotation& tall = portrait ? iPhoneXPortrait : iPhoneXLandscape;
  const PositionAndYRotation& phone = portrait ? iPhonePortrait : iPhoneLandscape;
  if (is4x3 && tablet.isSet()) return tablet;
  if (is2x1 && tall.isSet()) return tall;
  if (phone.isSet()) return phone;
  return std::nullopt;
}

std::optional<CameraAspectRatio::PositionAndYRotation> CameraAspectRatio::positionAndRotationForCurrentScreenSize()
    const {
  const Device& device = engine().device();
  return positionAndRotationForScreenSize(device.screenWidth, device.screenHeight);
}
