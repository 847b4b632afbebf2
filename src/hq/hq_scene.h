#pragma once
// "Airport", the headquarters: the player's airport at its stage, the name sign, the hangar of airplane models
// with the equipped pair in front, and its interface.
class Scene;

void buildHQScene(Scene& scene);
