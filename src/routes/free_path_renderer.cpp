/*
 * Hands a route to the ribbon generator and shows the resulting mesh through a renderer; without a
 * renderer the ribbon is still built, but nothing is shown or recoloured.
 */
#include "routes/free_path_renderer.h"

void FreePathRenderer::drawPath(const Multilist& points) {
  generator.setPoints(points);
  std::shared_ptr<Mesh> mesh = generator.generateMesh();
  if (!meshRenderer) return;
  if (meshRenderer->mesh != mesh) meshRenderer->mesh = std::move(mesh);
  meshRenderer->setEnabled(true);
}

void FreePathRenderer::clearPath() {
  if (meshRenderer) meshRenderer->setEnabled(false);
}

void FreePathRenderer::setWarningColor(bool warning) {
  if (meshRenderer) meshRenderer->setSharedMaterial(warning ? warningColor : normalColor);
}
