#pragma once
// The pieces of the headquarters scene, built by hq_scene.cpp from the parts below and wired together there.
// World units: the camera looks along +z over the display places at the origin; the airport stands behind them,
// the hangar's row runs back along -z, light models on the left, heavy ones on the right.
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/template.h"

class AirportSign;
class CameraPosition;
class GameUICoinsPanel;
class HQAirplane;
class HQAirplaneInfoUI;
class HQAirplaneUnlockUI;
class HQUI;
class KeyboardLayout;
class Material;
class RectTransform;
class Scene;
class SceneObject;
class UIAlphaAnimation;
class UIFillBar;
struct Palette;

namespace hq {

inline constexpr int tapLayer = 9;              // the sign's and the models' tap volumes
inline constexpr float rowSpacing = 9;          // between models of a class, along z
inline constexpr float firstRowZ = -9;          // the row's first model
inline constexpr float lightX = -4.5f, heavyX = 4.5f;
inline constexpr Vec3 lightDisplayPlace{-4.5f, 0, 2.5f}, heavyDisplayPlace{4.5f, 0, 2.5f};
inline constexpr Vec3 signPlace{0, 0, 6.5f};
inline constexpr Vec3 airportPlace{0, 0, 15};

// The effects, particle systems that go on their own after a few seconds.
Template puffCloudTemplate();
Template fireworksTemplate();

// The models of the hangar, one per airplane of the catalogue, light ones then heavy ones, each class in order of
// airport level and price.
std::vector<Ref<HQAirplane>> buildHangar(Scene& scene, const Palette& palette, Ref<CameraPosition> camera);
// The sign's board and lettering with its tap volume.
AirportSign& buildSign(Scene& scene, const Palette& palette, std::shared_ptr<Material>& lettering,
                       std::shared_ptr<Material>& board);

// The interface of the scene.
struct Interface {
  RectTransform* canvas = nullptr;
  HQUI* ui = nullptr;
  SceneObject* hud = nullptr;  // back button and hangar panels: hidden while naming or during the unlock show
  GameUICoinsPanel* coins = nullptr;
  UIFillBar* levelBar = nullptr;
  UIAlphaAnimation* levelBarFade = nullptr;
  KeyboardLayout* keyboard = nullptr;
  HQAirplaneInfoUI *smallInfo = nullptr, *bigInfo = nullptr, *middleInfo = nullptr;
  HQAirplaneUnlockUI* unlockPanel = nullptr;
  SceneObject* tapToName = nullptr;
  SceneObject* backFinger = nullptr;
};
Interface buildInterface(Scene& scene);

}  // namespace hq
