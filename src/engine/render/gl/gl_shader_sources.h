#pragma once
// The GLSL ES 3.00 text of the backend's programs, without the version line and defines that pick a variant.
namespace glsl {
extern const char* const sceneFeatures;  // what both scene stages derive from the defines asked for
extern const char* const sceneVertex;
extern const char* const sceneFragment;
extern const char* const shadowVertex;
extern const char* const shadowFragment;
extern const char* const overlayVertex;
extern const char* const overlayFragment;
}  // namespace glsl
