#pragma once
// "Outro", the flight after the last level (content/outro.json over content/outro_map.json).
class Scene;

void buildOutroScene(Scene& scene);
