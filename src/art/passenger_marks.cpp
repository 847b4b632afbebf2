/*
 * Turns passenger marks into text and back, and builds a small white mesh for each. The names
 * table drives both lookups and the list of marks makePassengerMarks() builds, while
 * makePassengerMark() chooses the shape in its switch. A new mark therefore needs both a table
 * entry and a case.
 */
#include "art/passenger_marks.h"

#include <cmath>

#include "art/mesh_builder.h"

namespace {
const std::pair<PassengerMark, const char*> names[] = {
    {PassengerMark::none, "none"},       {PassengerMark::ball, "ball"}, {PassengerMark::pyramid, "pyramid"},
    {PassengerMark::diamond, "diamond"}, {PassengerMark::disc, "disc"}, {PassengerMark::pillar, "pillar"},
    {PassengerMark::bar, "bar"}};

// stack() adds nothing when given no band colours, so even an all-white mark has to pass a list.
std::vector<Color> white(size_t bands) { return std::vector<Color>(bands, Color::white()); }
}  // namespace

// The match is exact, capitals included. "none" gives PassengerMark::none, while an unknown name
// gives no value.
std::optional<PassengerMark> passengerMarkNamed(const std::string& name) {
  for (auto [mark, text] : names)
    if (name == text) return mark;
  return std::nullopt;
}

const char* passengerMarkName(PassengerMark mark) {
  for (auto [m, text] : names)
    if (m == mark) return text;
  return "none";
}

Mesh makePassengerMark(PassengerMark mark, float size) {
  MeshBuilder b(1);
  float h = size / 2;
  switch (mark) {
    case PassengerMark::none:
      b.box({0, 0, 0}, Vec3{size}, Color::white());
      break;
    case PassengerMark::ball: {
      // Rings of eight from pole to pole: round enough at a passenger's size.
      std::vector<std::vector<Vec3>> rings{{{0, -h * 1.1f, 0}}};
      for (int i = 1; i < 5; ++i) {
        // Steps of 36 degrees up from the lower pole: the first ring sits at about −0.89 h with a
        // radius of 0.65 h.
        float a = static_cast<float>(i) / 5 * 3.14159265f;
        rings.push_back(ringXZ(8, std::sin(a) * h * 1.1f, -std::cos(a) * h * 1.1f, 22.5f));
      }
      rings.push_back({{0, h * 1.1f, 0}});
      b.stack(rings, white(rings.size() - 1), false, false);
      break;
    }
    case PassengerMark::pyramid:
      // Turned by 45 degrees, the base's sides run along X and Z, each about 0.95 h from the
      // middle.
      b.stack({ringXZ(4, h * 1.35f, -h, 45), {{0, h * 1.2f, 0}}}, white(1), true, false);
      break;
    case PassengerMark::diamond:
      b.stack({{{0, -h * 1.3f, 0}}, ringXZ(4, h * 1.05f, 0), {{0, h * 1.3f, 0}}}, white(2), false, false);
      break;
    case PassengerMark::disc:
      b.stack({ringXZ(10, h * 1.3f, -h * 0.45f), ringXZ(10, h * 1.3f, h * 0.45f)}, white(1), true, true);
      break;
    case PassengerMark::pillar:
      b.stack({ringXZ(6, h * 0.6f, -h * 1.4f), ringXZ(6, h * 0.6f, h * 1.4f)}, white(1), true, true);
      break;
    case PassengerMark::bar:
      b.box({0, 0, 0}, {size * 1.7f, size * 0.5f, size * 0.5f}, Color::white());
      break;
  }
  return b.build(std::string("passenger mark ") + passengerMarkName(mark));
}

PassengerMarkMeshes makePassengerMarks(float size) {
  PassengerMarkMeshes marks;
  // The plain box for `none` is left out, so the result has no entry for that mark.
  for (auto [mark, text] : names)
    if (mark != PassengerMark::none) marks[mark] = std::make_shared<Mesh>(makePassengerMark(mark, size));
  return marks;
}
