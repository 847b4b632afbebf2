#pragma once
// "Render test": a small island of tiles with two airports, airplanes flying over it, a route ribbon in the
// warning colour, the level's effects and the airport's default name in solid letters, to look at the renderer and
// the models (windowed or headless alike).
class Scene;

void buildRenderTestScene(Scene& scene);
