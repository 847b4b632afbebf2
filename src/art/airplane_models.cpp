/*
 * Holds the proportions, paint and seating of eight airplanes and turns a model name into meshes.
 * The name is looked up in the recipes table, its design function fills an AirplaneDesign, and
 * buildAirplane makes the model; makeAirplaneArt then wraps the meshes for sharing and adds a
 * passenger cube sized for that model's seats. The same table supplies the list of names, so a new
 * row reaches both. Numbers within a design depend on each other: seat height follows the fuselage
 * top, and a T-tail's height follows the fin.
 */
#include "art/airplane_models.h"

#include "art/airplane_design.h"
#include "art/mesh_builder.h"

namespace {
using Power = AirplaneDesign::Power;
using Tail = AirplaneDesign::Tail;

const Color white = Color::hex(0xf7f7f2);

// The first model: a small propeller airplane, low straight wing, white with a grey belly.
AirplaneDesign sparrow() {
  // Power stays at its default noseProp and engineX stays empty, so no nacelles are made and the
  // one hub goes on the last station.
  AirplaneDesign d;
  d.fuselage = {{-1.65f, 0.22f, 0.24f, 0.78f}, {-0.9f, 0.5f, 0.46f, 0.62f}, {-0.1f, 0.72f, 0.6f, 0.5f},
                {0.9f, 0.72f, 0.6f, 0.5f},     {1.35f, 0.56f, 0.5f, 0.48f}, {1.55f, 0.36f, 0.34f, 0.48f}};
  d.windscreenCenter = {0, 0.85f, 1.05f};
  d.windscreenSize = {0.44f, 0.12f, 0.24f};
  // In member order: half span, root and tip chord, leading-edge z, sweep, height, thickness,
  // dihedral, tip share. Equal chords and no sweep make the wing straight; 0.17 of 1.8 puts the
  // outer 0.31 of each half in the colour slot.
  d.wing = {1.8f, 0.78f, 0.78f, 0.74f, 0, 0.42f, 0.09f, 0, 0.17f};
  d.tailplane = {0.65f, 0.38f, 0.38f, -1.31f, 0, 0.8f, 0.06f};
  d.fin = {{-1.72f, 0.78f}, {-1.3f, 0.78f}, {-1.6f, 1.42f}, {-1.82f, 1.42f}};
  d.finThickness = 0.035f;
  d.mainGearX = 0.42f, d.mainGearZ = 0.45f, d.auxGearZ = -1.45f, d.wheelSize = 0.2f;
  d.seatRows = {0.6f, 0.05f};
  // seatY has to match the fuselage top under the seats, here middle 0.5 plus half of height 0.6.
  // If the stations at -0.1 and 0.9 change, this must follow.
  d.seatY = 0.8f;
  d.top = white, d.side = white, d.belly = Color::hex(0xc9ced6), d.trim = white;
  d.accent = Color::hex(0xe2574c);
  return d;
}

// A small jet: a long pointed nose, swept wings, a T-tail and two engines beside the tail; white and navy.
AirplaneDesign swift() {
  AirplaneDesign d;
  d.fuselage = {{-1.9f, 0.2f, 0.22f, 0.8f},  {-1.2f, 0.46f, 0.44f, 0.66f}, {-0.3f, 0.62f, 0.56f, 0.55f},
                {0.8f, 0.62f, 0.56f, 0.55f}, {1.5f, 0.48f, 0.44f, 0.5f},   {2.0f, 0.2f, 0.18f, 0.46f}};
  d.windscreenCenter = {0, 0.8f, 1.3f};
  d.windscreenSize = {0.38f, 0.1f, 0.3f};
  d.wing = {1.6f, 1.0f, 0.4f, 0.8f, 0.7f, 0.36f, 0.09f, 0.08f, 0.2f};
  d.tail = Tail::tee;
  d.fin = {{-1.85f, 0.75f}, {-1.15f, 0.75f}, {-1.6f, 1.5f}, {-1.92f, 1.5f}};
  // buildAirplane makes a tee fin like a single one, so only this y puts the tailplane on top: its
  // underside at 1.52 - 0.025 = 1.495 sinks just below the fin's top at 1.5.
  d.tailplane = {0.7f, 0.42f, 0.25f, -1.48f, 0.18f, 1.52f, 0.05f};
  d.power = Power::tailJets;
  d.engineX = {0.46f};
  d.engineRadius = 0.15f, d.engineY = 0.66f, d.engineFrontZ = -0.6f, d.engineBackZ = -1.35f;
  d.mainGearX = 0.4f, d.mainGearZ = 0.2f, d.auxGearZ = 1.4f, d.wheelSize = 0.18f;
  d.seatRows = {0.55f, 0.0f};
  d.seatX = 0.15f, d.seatY = 0.83f, d.seatSize = 0.28f;
  Color navy = Color::hex(0x2d4a7a);
  d.top = white, d.side = navy, d.belly = navy, d.trim = navy;
  d.accent = Color::hex(0x4aa3df);
  return d;
}

// A chubby propeller airplane with a tapered wing and twin fins; cream and green.
AirplaneDesign robin() {
  AirplaneDesign d;
  d.fuselage = {{-1.4f, 0.3f, 0.3f, 0.85f}, {-0.8f, 0.62f, 0.56f, 0.7f}, {-0.1f, 0.86f, 0.74f, 0.6f},
                {0.8f, 0.86f, 0.74f, 0.6f}, {1.2f, 0.68f, 0.6f, 0.56f},  {1.4f, 0.44f, 0.4f, 0.56f}};
  d.windscreenCenter = {0, 0.99f, 0.95f};
  d.windscreenSize = {0.52f, 0.1f, 0.26f};
  d.wing = {1.9f, 0.9f, 0.55f, 0.75f, 0.1f, 0.45f, 0.1f, 0.18f, 0.18f};
  d.tail = Tail::twin;
  d.tailplane = {0.8f, 0.45f, 0.4f, -1.0f, 0, 0.9f, 0.06f};
  // With twin fins only height differences count, since buildAirplane moves the profile to the
  // tailplane's tips. The z values are used as they are, and -1.38 to -1.04 fits the tip chord
  // from -1.4 to -1.0.
  d.fin = {{-1.38f, 0.9f}, {-1.04f, 0.9f}, {-1.22f, 1.42f}, {-1.4f, 1.42f}};
  d.mainGearX = 0.5f, d.mainGearZ = 0.4f, d.auxGearZ = -1.25f, d.wheelSize = 0.22f;
  d.seatRows = {0.55f, 0.0f};
  d.seatX = 0.19f, d.seatY = 0.97f, d.seatSize = 0.32f;
  Color green = Color::hex(0x2f6b4f);
  d.top = Color::hex(0xf4e9cc), d.side = green, d.belly = green, d.trim = green;
  d.accent = Color::hex(0x58b368);
  return d;
}

// A fast twin: a needle nose, propellers on the wings, a tall fin; silver and burgundy.
AirplaneDesign falcon() {
  AirplaneDesign d;
  d.fuselage = {{-2.0f, 0.2f, 0.22f, 0.85f}, {-1.3f, 0.5f, 0.48f, 0.7f},  {-0.4f, 0.66f, 0.6f, 0.58f},
                {0.9f, 0.66f, 0.6f, 0.58f},  {1.7f, 0.46f, 0.42f, 0.55f}, {2.2f, 0.14f, 0.14f, 0.52f}};
  d.windscreenCenter = {0, 0.88f, 1.2f};
  d.windscreenSize = {0.4f, 0.1f, 0.34f};
  d.wing = {2.0f, 0.9f, 0.45f, 0.7f, 0.25f, 0.42f, 0.09f, 0.05f, 0.15f};
  d.fin = {{-1.95f, 0.82f}, {-1.2f, 0.82f}, {-1.7f, 1.62f}, {-2.05f, 1.62f}};
  d.tailplane = {0.85f, 0.42f, 0.28f, -1.45f, 0.15f, 0.86f, 0.05f};
  d.power = Power::wingProps;
  d.engineX = {0.95f};
  // The hubs come out at engineFrontZ + 0.01 = 0.96, ahead of the wing, whose leading edge is at
  // about 0.58 at this x. engineRadius also sets the blade, 0.17 * 4.4 = 0.75 long.
  d.engineRadius = 0.17f, d.engineY = 0.36f, d.engineFrontZ = 0.95f, d.engineBackZ = -0.2f;
  d.mainGearX = 0.45f, d.mainGearZ = 0.3f, d.auxGearZ = 1.6f, d.wheelSize = 0.18f;
  d.seatRows = {0.75f, 0.2f, -0.35f};
  d.seatX = 0.16f, d.seatY = 0.88f, d.seatSize = 0.28f;
  Color burgundy = Color::hex(0x7a2b3a);
  d.top = Color::hex(0xe6e9ed), d.side = burgundy, d.belly = burgundy, d.trim = burgundy;
  d.accent = Color::hex(0xd1495b);
  return d;
}

// The first heavy model: a twin-jet with its tailplane on top of the fin; white with a grey belly.
AirplaneDesign pelican() {
  AirplaneDesign d;
  d.fuselage = {{-2.35f, 0.3f, 0.34f, 1.06f}, {-1.55f, 0.74f, 0.7f, 0.86f}, {-0.7f, 0.96f, 0.82f, 0.72f},
                {1.4f, 0.96f, 0.82f, 0.72f},   {2.05f, 0.78f, 0.7f, 0.68f},  {2.45f, 0.42f, 0.42f, 0.64f}};
  d.windscreenCenter = {0, 1.1f, 1.62f};
  d.windscreenSize = {0.62f, 0.12f, 0.3f};
  d.wing = {2.6f, 1.0f, 1.0f, 0.75f, 0, 0.6f, 0.11f, 0, 0.154f};
  d.tail = Tail::tee;
  d.fin = {{-2.4f, 1.1f}, {-1.7f, 1.1f}, {-2.15f, 1.95f}, {-2.45f, 1.95f}};
  d.finThickness = 0.05f;
  d.tailplane = {0.85f, 0.42f, 0.42f, -2.09f, 0, 1.97f, 0.06f};
  d.power = Power::wingJets;
  d.engineX = {1.35f};
  d.engineRadius = 0.27f, d.engineY = 0.33f, d.engineFrontZ = 0.95f, d.engineBackZ = -0.25f;
  d.mainGearX = 0.5f, d.mainGearZ = 0.15f, d.auxGearZ = 1.9f, d.wheelSize = 0.26f;
  d.seatRows = {1.05f, 0.45f, -0.15f};
  d.seatX = 0.22f, d.seatY = 1.13f, d.seatSize = 0.36f;
  d.top = white, d.side = white, d.belly = Color::hex(0xc9ced6), d.trim = white;
  d.accent = Color::hex(0xf2a541);
  return d;
}

// A high-flying twin turboprop: a long straight wing, propellers on the nacelles, a T-tail; cream and brown.
AirplaneDesign heron() {
  AirplaneDesign d;
  d.fuselage = {{-2.3f, 0.34f, 0.36f, 1.1f}, {-1.5f, 0.78f, 0.72f, 0.9f}, {-0.6f, 0.98f, 0.84f, 0.78f},
                {1.3f, 0.98f, 0.84f, 0.78f}, {1.9f, 0.8f, 0.7f, 0.74f},   {2.3f, 0.46f, 0.44f, 0.7f}};
  d.windscreenCenter = {0, 1.17f, 1.55f};
  d.windscreenSize = {0.64f, 0.12f, 0.3f};
  d.wing = {3.0f, 1.0f, 0.6f, 0.7f, 0.05f, 0.62f, 0.12f, 0.05f, 0.1f};
  d.tail = Tail::tee;
  d.fin = {{-2.35f, 1.15f}, {-1.6f, 1.15f}, {-2.1f, 2.2f}, {-2.42f, 2.2f}};
  d.finThickness = 0.05f;
  d.tailplane = {1.0f, 0.5f, 0.35f, -1.95f, 0.05f, 2.22f, 0.06f};
  d.power = Power::wingProps;
  d.engineX = {1.3f};
  // The blade is 0.24 * 4.4 = 1.056 long, so with hubs at 0.56 its tips pass 0.03 above the
  // ground; a larger radius or a lower engineY uses that up.
  d.engineRadius = 0.24f, d.engineY = 0.56f, d.engineFrontZ = 1.05f, d.engineBackZ = -0.4f;
  d.mainGearX = 0.6f, d.mainGearZ = 0.25f, d.auxGearZ = 1.85f, d.wheelSize = 0.28f;
  d.seatRows = {1.0f, 0.45f, -0.1f, -0.65f};
  d.seatX = 0.23f, d.seatY = 1.2f, d.seatSize = 0.34f;
  Color brown = Color::hex(0x8a4b2a);
  d.top = Color::hex(0xf4efe4), d.side = brown, d.belly = Color::hex(0xd6cbb5), d.trim = brown;
  d.accent = Color::hex(0xe9c46a);
  return d;
}

// A long-range jet: four engines under a long swept wing; white and teal.
AirplaneDesign albatross() {
  AirplaneDesign d;
  d.fuselage = {{-3.0f, 0.3f, 0.34f, 1.12f}, {-2.1f, 0.8f, 0.76f, 0.9f}, {-1.1f, 1.0f, 0.86f, 0.76f},
                {0.35f, 1.0f, 0.86f, 0.76f}, {1.8f, 1.0f, 0.86f, 0.76f},  {2.5f, 0.8f, 0.72f, 0.7f},  {2.95f, 0.4f, 0.4f, 0.66f}};
  d.windscreenCenter = {0, 1.15f, 2.1f};
  d.windscreenSize = {0.64f, 0.12f, 0.3f};
  d.wing = {3.2f, 1.4f, 0.5f, 1.0f, 1.0f, 0.6f, 0.12f, 0.15f, 0.12f};
  d.fin = {{-3.0f, 1.2f}, {-2.2f, 1.2f}, {-2.75f, 2.3f}, {-3.1f, 2.3f}};
  d.finThickness = 0.05f;
  d.tailplane = {1.2f, 0.7f, 0.3f, -2.3f, 0.5f, 1.05f, 0.07f};
  d.power = Power::wingJets;
  // Each entry is mirrored, so two make four engines. They share one height and one z range even
  // though the wing sweeps back.
  d.engineX = {1.15f, 2.2f};
  d.engineRadius = 0.22f, d.engineY = 0.32f, d.engineFrontZ = 0.75f, d.engineBackZ = -0.3f;
  d.mainGearX = 0.55f, d.mainGearZ = 0.1f, d.auxGearZ = 2.4f, d.wheelSize = 0.28f;
  d.seatRows = {1.4f, 0.8f, 0.2f, -0.4f};
  d.seatX = 0.23f, d.seatY = 1.19f, d.seatSize = 0.36f;
  Color teal = Color::hex(0x1f5f6b);
  d.top = white, d.side = teal, d.belly = teal, d.trim = Color::hex(0xd9dde3);
  d.accent = Color::hex(0x2a9d8f);
  return d;
}

// The jumbo: a wide body with a raised deck behind the cockpit, four engines and winglets; white, charcoal and
// a gold cheat line.
AirplaneDesign condor() {
  AirplaneDesign d;
  // The raised deck comes from a taller section with a higher middle: from z = 0.6 to 1.6 the top
  // climbs from 1.32 to 1.62 while the belly stays at 0.32. The foremost seat row is centred at
  // 0.5, just behind the start of the climb.
  d.fuselage = {{-3.3f, 0.34f, 0.38f, 1.2f}, {-2.4f, 0.9f, 0.86f, 0.98f}, {-1.2f, 1.16f, 1.0f, 0.82f},
                {0.6f, 1.16f, 1.0f, 0.82f},  {1.6f, 1.1f, 1.3f, 0.97f},   {2.7f, 0.9f, 1.1f, 0.9f},
                {3.2f, 0.46f, 0.5f, 0.8f}};
  d.windscreenCenter = {0, 1.5f, 2.45f};
  d.windscreenSize = {0.7f, 0.12f, 0.3f};
  d.wing = {3.6f, 1.7f, 0.55f, 1.0f, 1.3f, 0.64f, 0.14f, 0.2f, 0.1f};
  d.winglets = true;
  d.fin = {{-3.3f, 1.3f}, {-2.3f, 1.3f}, {-2.95f, 2.6f}, {-3.4f, 2.6f}};
  d.finThickness = 0.06f;
  d.tailplane = {1.4f, 0.8f, 0.35f, -2.4f, 0.6f, 1.1f, 0.07f};
  d.power = Power::wingJets;
  d.engineX = {1.3f, 2.45f};
  d.engineRadius = 0.26f, d.engineY = 0.34f, d.engineFrontZ = 0.8f, d.engineBackZ = -0.4f;
  d.mainGearX = 0.7f, d.mainGearZ = 0, d.auxGearZ = 2.7f, d.wheelSize = 0.3f;
  d.seatRows = {0.5f, 0.0f, -0.5f, -1.0f, -1.5f};
  d.seatX = 0.26f, d.seatY = 1.32f, d.seatSize = 0.38f;
  Color charcoal = Color::hex(0x3a3f4a);
  d.top = white, d.side = Color::hex(0xd8a73a), d.belly = charcoal, d.trim = charcoal;
  d.accent = Color::hex(0x7b6cd9);
  return d;
}

// design is a function, so the table holds no built designs and a lookup fills only the one it
// needs. heavy is kept here because AirplaneDesign has no such field.
struct Recipe {
  const char* name;
  bool heavy;
  AirplaneDesign (*design)();
};
// Row order is the order airplaneModelNames returns, so light models must stay ahead of heavy
// ones.
const Recipe recipes[] = {{"sparrow", false, sparrow}, {"swift", false, swift},     {"robin", false, robin},
                          {"falcon", false, falcon},   {"pelican", true, pelican},  {"heron", true, heron},
                          {"albatross", true, albatross}, {"condor", true, condor}};
}  // namespace

std::optional<AirplaneModel> makeAirplaneModel(const std::string& modelName, const Palette& palette) {
  // Names match exactly, case included. A match builds its meshes anew on every call.
  for (const Recipe& recipe : recipes)
    if (modelName == recipe.name) {
      AirplaneModel model = buildAirplane(recipe.design(), palette, modelName);
      model.heavy = recipe.heavy;
      return model;
    }
  return std::nullopt;
}

std::optional<AirplaneArt> makeAirplaneArt(const std::string& modelName, const Palette& palette) {
  std::optional<AirplaneModel> model = makeAirplaneModel(modelName, palette);
  if (!model) return std::nullopt;
  AirplaneArt art;
  // The meshes are copied because art.model keeps its own; the move comes last, after everything
  // has been read from model.
  art.body = std::make_shared<Mesh>(model->body);
  art.outline = std::make_shared<Mesh>(model->outline);
  // A jet's propeller mesh has no vertices, so its pointer stays null and must be checked before
  // use.
  if (!model->propeller.vertices.empty()) art.propeller = std::make_shared<Mesh>(model->propeller);
  art.seatCube = std::make_shared<Mesh>(makePassengerCube(model->seatSize));
  art.model = std::move(*model);
  return art;
}

const std::vector<std::string>& airplaneModelNames() {
  // Filled on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const Recipe& recipe : recipes) all.push_back(recipe.name);
    return all;
  }();
  return names;
}

Mesh makePassengerCube(float size) {
  MeshBuilder b(1);
  // h is half the edge and i is where the bevel begins: size 0.3 gives h = 0.15, e = 0.036 and i =
  // 0.114. Every vertex uses just these two distances, so faces, bevels and facets meet without
  // gaps.
  const float h = size / 2, e = size * 0.12f, i = h - e;
  Color c = Color::white();
  // Faces, then the bevels along the edges, then the corner facets.
  for (int axis = 0; axis < 3; ++axis)
    for (float s : {-1.0f, 1.0f}) {
      auto point = [&](float u, float v) {
        Vec3 p{0, 0, 0};
        p[axis] = s * h;
        p[(axis + 1) % 3] = u;
        p[(axis + 2) % 3] = v;
        return p;
      };
      // The corner order is the same for s = -1 and 1, though the two faces look opposite ways;
      // out tells them apart.
      Vec3 out{0, 0, 0};
      out[axis] = s;
      b.face({point(i, i), point(i, -i), point(-i, -i), point(-i, i)}, c, out);
    }
  for (int a = 0; a < 3; ++a) {
    // The edge runs along cAxis; three axis pairs times four sign pairs give the cube's twelve
    // edges.
    int bAxis = (a + 1) % 3, cAxis = (a + 2) % 3;
    for (float sa : {-1.0f, 1.0f})
      for (float sb : {-1.0f, 1.0f}) {
        auto point = [&](float pa, float pb, float pc) {
          Vec3 p{0, 0, 0};
          p[a] = pa;
          p[bAxis] = pb;
          p[cAxis] = pc;
          return p;
        };
        Vec3 out{0, 0, 0};
        out[a] = sa;
        out[bAxis] = sb;
        // Joins the border of face a at (h, i) to the border of face b at (i, h), a 45-degree
        // slope across the edge.
        b.face({point(sa * h, sb * i, i), point(sa * h, sb * i, -i), point(sa * i, sb * h, -i), point(sa * i, sb * h, i)},
               c, out);
      }
  }
  // Each of the eight triangles fills the hole between the nearest corners of three faces.
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f})
        b.triangle({sx * h, sy * i, sz * i}, {sx * i, sy * h, sz * i}, {sx * i, sy * i, sz * h}, c, {sx, sy, sz});
  return b.build("passenger cube");
}
