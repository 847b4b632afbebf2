#pragma once
// "Render test": a small island of tiles with two airports, airplanes flying over it, a route ribbon in the
// warning colour and the level's effects, to look at the renderer and the models (windowed or headless alike).
class Scene;

void buildRenderTestScene(Scene& scene);
