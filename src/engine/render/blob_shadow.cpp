/*
 * Lists the shadow in the scene's RenderWorld while enabled, where DrawList finds it.
 */
#include "engine/render/blob_shadow.h"

#include "engine/render/render_world.h"
#include "engine/scene.h"

void BlobShadow::onEnable() { scene().service<RenderWorld>().add(this); }
void BlobShadow::onDisable() { scene().service<RenderWorld>().remove(this); }
