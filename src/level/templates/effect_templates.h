#pragma once
// Recipes of the small objects a level makes while it runs: the waiting passenger, the delivery coin, the wreck,
// the parachute passenger (and its swimming twin for water levels) and the explosion.
#include <memory>

#include "engine/template.h"

class SoundEffectLibrary;
struct LevelArt;

Template passengerTemplate(std::shared_ptr<const LevelArt> art);
// Rises 3 units over 0.7 s, facing the camera, then removes itself.
Template coinTemplate(std::shared_ptr<const LevelArt> art);
// Tumbles away under gravity with the crash sound; its parachute passengers are `parachute` (or `swimmer` in
// "Aqua" scenes).
Template wreckTemplate(std::shared_ptr<const LevelArt> art, SoundEffectLibrary& sounds, Template parachute,
                       Template swimmer);
Template parachuteTemplate(std::shared_ptr<const LevelArt> art, bool swimmer);
// A bang and a puff of smoke that swells and is gone after 1.2 s.
Template explosionTemplate(std::shared_ptr<const LevelArt> art, SoundEffectLibrary& sounds);
