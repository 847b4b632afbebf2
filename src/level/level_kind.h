#pragma once
// A kind of thing placed in a level (airports, airplanes, obstacles, hazards …): the scene file's block it owns,
// how one entry of that block is read into the kind's own description (faults name the entry's field) and how a
// description is built into the level. Adding a kind is its own file pair and one line in level/level_kinds.cpp.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/level_scene.h"

class Airplane;
class Airport;
class GameplayObjects;
class HexGrid;
class JsonField;
class LevelManager;
class PassengerColors;
class Scene;
class Transform;
struct BuiltLevel;
struct LevelArt;
struct LevelTemplates;

// What reading an entry may look at: the scene as read so far (its map and the pieces of the kinds before).
struct LevelParse {
  const LevelScene& scene;
  const PassengerColors& colors;
};

// What building a piece may use. Kinds are built in their order, after the map and before the camera and route
// drawing; what needs those (the planes manager, the camera) is wired in `whenBuilt`.
struct LevelBuild {
  Scene& scene;
  const LevelScene& description;
  std::shared_ptr<const LevelArt> art;
  LevelTemplates& templates;
  GameplayObjects& objects;
  HexGrid& grid;
  LevelManager& manager;
  Transform& map;    // scenery put under it is merged with the map's
  BuiltLevel& built;  // the airports and airplanes by name, so far
  std::vector<std::function<void(BuiltLevel&)>> finishing;

  // Runs once the whole level stands, before it wakes.
  void whenBuilt(std::function<void(BuiltLevel&)> finish) { finishing.push_back(std::move(finish)); }
};

struct LevelKind {
  std::string block;  // the scene file's member: an array of entries
  std::function<std::shared_ptr<const LevelPiece>(const JsonField& entry, const LevelParse& parse)> parse;
  std::function<void(const LevelPiece& piece, LevelBuild& build)> build;
  // A tutorial's script: it waits for the player to read and tap, so a level with one is won by a proof made by
  // hand, not by the solver.
  bool scripted = false;
};

// A kind from a reader of its own description type and a builder of it.
template <class Description>
LevelKind makeLevelKind(std::string block, Description (*parse)(const JsonField&, const LevelParse&),
                        void (*build)(const Description&, LevelBuild&)) {
  return {std::move(block),
          [parse](const JsonField& entry, const LevelParse& context) -> std::shared_ptr<const LevelPiece> {
            return std::make_shared<Description>(parse(entry, context));
          },
          [build](const LevelPiece& piece, LevelBuild& context) {
            build(static_cast<const Description&>(piece), context);
          }};
}

// Every kind, in the order they are read and built (a kind may look at the pieces of those before it).
const std::vector<LevelKind>& levelKinds();
