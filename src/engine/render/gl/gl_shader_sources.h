#pragma once
// The GLSL ES 3.00 text of the backend's programs, without the version line and defines that pick a variant.
namespace glsl {
extern const char* const sceneFeatures;  // what both scene stages derive from the defines asked for
extern const char* const sceneVertex;
extern const char* const sceneFragment;
// Where the scene fragment stage takes the shader features' uniform declarations, colour code and alpha code.
extern const char* const featureUniformsMark;
extern const char* const featureColorMark;
extern const char* const featureAlphaMark;
extern const char* const shadowVertex;
extern const char* const shadowFragment;
extern const char* const overlayVertex;
extern const char* const overlayFragment;
}  // namespace glsl
