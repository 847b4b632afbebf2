// Colour-blind mode: besides each colour's alternative, a second cue that is no colour. Waiting passengers and
// those on board take their colour's shape instead of a cube, and an airport shows its colour's shape over its
// tower; out of the mode everything is a plain cube and no airport shows a mark. What is tinted rather than lit
// (a drop point's smoke) takes the alternative colour as well.
#include <array>

#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "level/airport_passenger.h"
#include "level/pieces/drop_point_trigger.h"
#include "level/templates/level_art.h"
#include "level_fixture.h"

namespace {

class ColorblindMarksTest : public LevelTest {
 protected:
  BuiltLevel twoAirports() {
    return build(R"({
      "map": {"rows": [".....", "....."]},
      "airports": [
        {"name": "Red", "tile": [0, 0], "color": "red", "spawnColors": ["blue"], "spawnPassengers": false},
        {"name": "Blue", "tile": [4, 1], "color": "blue", "spawnColors": ["red"], "spawnPassengers": false}
      ],
      "airplanes": [{"name": "Gull", "kind": "light", "dockedAt": "Red"}],
      "dropPoints": [{"tile": [2, 0], "color": "green"}]
    })");
  }
  std::shared_ptr<Mesh> markOf(const BuiltLevel& level, const char* colour) {
    return level.art->passengerMarks->at(color(colour)->mark);
  }

  // Builds the level with colour-blind mode as given and checks what its passengers and airports show.
  void expectMarks(bool colourBlind) {
    saveGame().colorblindModeEnabled = colourBlind;
    BuiltLevel level = twoAirports();
    frames(30);
    Airport& red = *level.airports.at("Red").get();
    red.spawnRandomPassenger();
    ASSERT_FALSE(red.passengers.empty());
    AirportPassenger& waiting = *red.passengers.front().get();  // a blue passenger
    EXPECT_EQ(waiting.shape->mesh, colourBlind ? markOf(level, "blue") : level.art->waitingPassengerCube);
    EXPECT_EQ(red.markRenderer->object().activeSelf(), colourBlind);
    if (colourBlind) {
      EXPECT_EQ(red.markRenderer->mesh, markOf(level, "red"));
      EXPECT_EQ(red.markRenderer->sharedMaterials[0], color("red")->getMaterial()) << "in the colour's alternative";
      EXPECT_NE(markOf(level, "red"), markOf(level, "blue")) << "a shape of its own for each colour";
    }
    AirplaneInstance* gull = level.airplanes.at("Gull")->object().getComponentInChildren<AirplaneInstance>();
    ASSERT_NE(gull, nullptr);
    gull->showColor(color("blue"));
    ASSERT_FALSE(gull->passengerShapes.empty());
    EXPECT_EQ(gull->passengerShapes[0]->mesh, colourBlind ? gull->seatMarks->at(color("blue")->mark) : gull->seatCube);
    // The drop point's smoke is tinted, not lit: it takes the alternative too.
    Color smoke = scene().findObjectOfType<DropPointTrigger>()->smoke->startColor;
    Color shown = color(colourBlind ? "green-cb" : "green")->color;
    EXPECT_EQ((std::array{smoke.r, smoke.g, smoke.b}), (std::array{shown.r, shown.g, shown.b}));
  }
};

TEST_F(ColorblindMarksTest, InColourBlindModePassengersAndAirportsTakeTheirColoursShape) { expectMarks(true); }

TEST_F(ColorblindMarksTest, OutOfItEveryPassengerIsACubeAndNoAirportShowsAMark) { expectMarks(false); }

}  // namespace
