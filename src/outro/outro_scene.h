#pragma once
// "Outro", the flight after the last level (content/outro.json over content/scenes/outro.json).
class Scene;

void buildOutroScene(Scene& scene);
