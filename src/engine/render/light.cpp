/*
 * Adds a light to its scene's RenderWorld while enabled and takes its direction from the
 * transform.
 */
#include "engine/render/light.h"

#include "engine/render/render_world.h"
#include "engine/scene.h"

Vec3 Light::direction() const { return transform().forward(); }
void Light::onEnable() { scene().service<RenderWorld>().add(this); }
void Light::onDisable() { scene().service<RenderWorld>().remove(this); }
