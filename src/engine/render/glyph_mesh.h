#pragma once
// Solid lettering: a glyph's outline extruded into a closed mesh, in the outline's units (em for a font), x right,
// y up. The front cap lies at z = 0 facing -z, so the letter reads the right way round to a camera looking along
// +z; the back cap lies at z = depth facing +z. Side walls have outward normals, smooth along curves and split at
// corners. Holes ("o", "A", "8") go through.
//
//   GlyphOutline outline;
//   font.outline(U'a', outline);
//   Mesh letter = makeGlyphMesh(outline, 0.2f);
#include "engine/render/glyph_outline.h"
#include "engine/render/mesh.h"

// Corners of the outline sharper than this many degrees get split normals; gentler ones are shaded smooth.
constexpr float glyphSmoothCornerDegrees = 30;

// An empty mesh when the outline has no contours (a space).
Mesh makeGlyphMesh(GlyphOutline& outline, float depth);
