#include "level/level_look.h"

#include "engine/render/light.h"
#include "engine/render/render_world.h"
#include "engine/scene.h"

LevelLook LevelLook::forTheme(RegionTheme theme) {
  LevelLook look;
  auto sky = [&](uint32_t rgb) { look.fogColor = look.sky = Color::hex(rgb); };
  switch (theme) {
    case RegionTheme::meadow:
      break;
    case RegionTheme::desert:
      // A warm haze and a strong, yellow sun.
      sky(0xf1dfb8);
      look.sunColor = Color::hex(0xffeccc);
      look.sunIntensity = 0.66f;
      look.ambient = {0.5f, 0.47f, 0.43f, 1};
      break;
    case RegionTheme::winter:
      // Pale and cool: snow is bright already, so the sun is a little weaker.
      sky(0xd5e3ee);
      look.sunColor = Color::hex(0xf4f8ff);
      look.sunIntensity = 0.55f;
      look.sunPitch = 40;
      look.ambient = {0.5f, 0.54f, 0.62f, 1};
      break;
    case RegionTheme::volcanic:
      // Ash in the air, lit from below by the lava: a dusky sky and a red-brown ambient.
      sky(0x6a5a5c);
      look.sunColor = Color::hex(0xffd6b8);
      look.sunIntensity = 0.6f;
      look.ambient = {0.44f, 0.37f, 0.36f, 1};
      break;
    case RegionTheme::aqua:
      sky(0x9ed9ea);
      look.sunColor = Color::hex(0xfffaf0);
      look.sunIntensity = 0.6f;
      look.ambient = {0.44f, 0.5f, 0.56f, 1};
      break;
  }
  return look;
}

Light& applyLevelLook(Scene& scene, const LevelLook& look) {
  RenderSettings& settings = scene.service<RenderWorld>().settings;
  settings.fog = look.fog;
  settings.fogMode = FogMode::linear;
  settings.fogColor = look.fogColor;
  settings.ambientLight = look.ambient;
  settings.shadowDistance = 0;

  SceneObject& sun = scene.createObject("Directional Light");
  sun.transform().setRotation(math::euler(look.sunPitch, look.sunYaw, 0));
  auto& light = sun.addComponent<Light>();
  light.color = look.sunColor;
  light.intensity = look.sunIntensity;
  light.shadows = LightShadows::none;
  return light;
}
