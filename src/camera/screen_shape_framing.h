#pragma once
// The camera rig's framing for the screen's shape: a camera position and rotation (Euler degrees) for each of six
// screens, tablets (4:3), tall phones (2:1) and other phones (16:9) in either orientation. A screen takes the
// framing of the class its width / height is strictly nearest to, falling back on the 16:9 framing when its own
// is not set; a framing whose position is 0.01 units or less from the origin is not set.
#include <optional>

#include "engine/component.h"
#include "engine/math.h"

class CameraAspectRatio : public Component {
 public:
  struct PositionAndYRotation {
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};  // Euler degrees
    bool isSet() const { return glm::length(position) > 0.01f; }
  };

  PositionAndYRotation iPadPortrait, iPadLandscape;        // 4:3
  PositionAndYRotation iPhoneXPortrait, iPhoneXLandscape;  // 2:1
  PositionAndYRotation iPhonePortrait, iPhoneLandscape;    // 16:9, and the fallback

  // The framing for a screen of this size (pixels), or none.
  std::optional<PositionAndYRotation> positionAndRotationForScreenSize(int width, int height) const;
  // The same for the device's screen.
  std::optional<PositionAndYRotation> positionAndRotationForCurrentScreenSize() const;
};
