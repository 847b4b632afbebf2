/*
 * Builds the editor's side panel as rows of captions and buttons from the level as it stands, and
 * works out which part of the screen is left to the map. Buttons change the shared EditorState,
 * through an action line or by setting its fields, then load a scene again. Captions and button
 * lines hold values read while building, so a change without a reload would leave them stale.
 */
#include "editor/editor_panel.h"

#include <cmath>
#include <functional>

#include "editor/editor_state.h"
#include "editor/level_json_format.h"
#include "editor/new_pieces.h"
#include "editor/piece_panel.h"
#include "engine/ui/ui.h"
#include "interface/adjust_canvas_scale_to_portrait.h"
#include "interface/widgets.h"
#include "progress/content_catalogue.h"

namespace {
using namespace editor_panel;
}  // namespace

Vec2 editorPanelSize(bool portrait) { return portrait ? Vec2{562.5f, 580} : Vec2{330, 562.5f}; }

Rect editorMapViewport(bool portrait) {
  Vec2 panel = editorPanelSize(portrait);
  if (portrait) {
    float bottom = panel.y / AdjustCanvasScaleToPortrait::portraitReference.y;
    return {0, bottom, 1, 1 - bottom};
  }
  return {0, 0, 1 - panel.x / AdjustCanvasScaleToPortrait::landscapeReference.x, 1};
}

Text& buildEditorPanel(RectTransform& canvas, EditorState& state, bool portrait) {
  Engine& engine = canvas.engine();
  auto reload = [&engine] { engine.loadScene(editor_scenes::editor); };
  // The line is captured by value because the button runs it after this function has returned. Any
  // line but a save drops a pending replace question, so the next press on save asks afresh.
  auto act = [&state, reload](const std::string& line) {
    return [&state, reload, line] {
      state.replaceAsked = state.replaceAsked && line.rfind("save", 0) == 0;
      state.act(line);
      reload();
    };
  };
  // The optional step runs before the reload, so the rebuilt panel shows the new tool and its new
  // setting together.
  auto setTool = [&state, reload](EditorState::Tool tool, std::function<void()> also = nullptr) {
    return [&state, reload, tool, also] {
      state.tool = tool;
      if (also) also();
      reload();
    };
  };

  Vec2 size = editorPanelSize(portrait);
  Image& back = panel(canvas, "Editor panel", widgets::panelColor);
  RectTransform& rect = back.rectTransform();
  if (portrait) {
    place(rect, {0.5f, 0}, {0.5f, 0}, {0, 0}, size);
  } else {
    place(rect, {1, 0.5f}, {1, 0.5f}, {0, 0}, size);
  }
  Rows rows(rect, size.x, 12);
  const LevelDocument& document = state.session->document();
  const Json& level = document.level;

  rows.labelled("Editor: " + document.levelId() + " - " + textOr(level, "levelName"),
                {{"rename", [&state, reload] {
                    // The editor scene builds the name keyboard while `naming` is set, so the name
                    // to start from is stored before the reload.
                    state.naming = true;
                    state.pendingName = textOr(state.session->document().level, "levelName");
                    reload();
                  }}},
                size.x - 2 * Rows::margin - 70);
  // A missing member counts as the number given here, for the steps too: without timeAvailable,
  // +10 writes 160. Steps down stop at 10, 1 and 0, so a time of 14 goes to 10.
  double time = numberOr(level, "timeAvailable", 150), goal = numberOr(level, "passengerGoal", 100),
         hat = numberOr(level, "propelHatTimeLeft", 30);
  float caption = portrait ? 200 : 150;
  rows.labelled("Time " + formatted(time) + " s",
                {{"-10", act("level timeAvailable " + formatted(std::max(10.0, time - 10)))},
                 {"+10", act("level timeAvailable " + formatted(time + 10))}},
                caption);
  rows.labelled("Goal " + formatted(goal),
                {{"-1", act("level passengerGoal " + formatted(std::max(1.0, goal - 1)))},
                 {"+1", act("level passengerGoal " + formatted(goal + 1))}},
                caption);
  rows.labelled("Propeller hat " + formatted(hat) + " s",
                {{"-5", act("level propelHatTimeLeft " + formatted(std::max(0.0, hat - 5)))},
                 {"+5", act("level propelHatTimeLeft " + formatted(hat + 5))}},
                caption);
  static const std::vector<std::string> themes = {"meadow", "desert", "winter", "volcanic", "aqua"};
  std::string theme = textOr(document.scene, "theme", "meadow");
  // The remainder wraps aqua (4) round to meadow (0). A theme outside the list gets index 5, and 6
  // % 5 leads it to desert.
  size_t themeIndex = std::find(themes.begin(), themes.end(), theme) - themes.begin();
  rows.labelled("Theme " + theme, {{"next", act("scene theme \"" + themes[(themeIndex + 1) % themes.size()] + "\"")}},
                caption);

  // One level it depends on, stepped through the catalogue's order (a script sets several).
  {
    std::vector<std::string> ids;
    for (const auto& other : state.session->catalogue().levels)
      if (other->levelId != document.levelId()) ids.push_back(other->levelId);
    const Json& dependencies = level.contains("dependencies") ? level["dependencies"] : Json::array();
    // Only the first entry is stepped, but both buttons write the whole list: "next" on a level
    // with several leaves it with one.
    std::string first = dependencies.is_array() && !dependencies.empty() && dependencies[0].is_string()
                            ? dependencies[0].get<std::string>()
                            : "";
    size_t at = std::find(ids.begin(), ids.end(), first) - ids.begin();
    // Of three ids, index 1 leads to 2 and 2 back to 0. A first entry that is absent or not among
    // the ids gives at == ids.size(), which starts at 0.
    std::string next = ids.empty() ? "" : ids[at < ids.size() ? (at + 1) % ids.size() : 0];
    std::string shown = first.empty() ? "none" : first + (dependencies.size() > 1 ? " and more" : "");
    rows.labelled("After " + shown, {{"next", act("level dependencies [\"" + next + "\"]")},
                                     {"none", act("level dependencies []")}},
                  caption);
  }

  rows.gap(4);
  using Tool = EditorState::Tool;
  struct Brush {
    char symbol;
    const char* name;
  };
  static const Brush brushes[] = {{'.', "land"}, {',', "sand"},  {'*', "snow"},  {'~', "water"},
                                  {'t', "tree"}, {'T', "grove"}, {'R', "rocks"}, {' ', "erase"}};
  // Two rows of four use up the eight brushes, so a new brush needs these bounds changed as well.
  // The space symbol is turned into an erase line by the tap handler.
  for (int half = 0; half < 2; ++half) {
    std::vector<Rows::Choice> choices;
    for (int i = 0; i < 4; ++i) {
      const Brush& b = brushes[half * 4 + i];
      char symbol = b.symbol;
      choices.push_back({b.name, setTool(Tool::paint, [&state, symbol] { state.brush = symbol; }),
                         state.tool == Tool::paint && state.brush == symbol});
    }
    rows.buttons(half == 0 ? "Brush" : "Brush more", choices);
  }
  // The tap handler in the editor scene has its own list in this order; only windIndex is shared,
  // so both lists must change together.
  static const std::vector<std::string> winds = {"north", "northEast", "southEast", "south", "southWest", "northWest"};
  std::string wind = winds[state.windIndex % winds.size()];
  rows.buttons("Wind", {{"wind " + wind, setTool(Tool::wind), state.tool == Tool::wind, 2.2f},
                        {"turn", setTool(Tool::wind, [&state] { state.windIndex = (state.windIndex + 1) % 6; }), false, 1}});
  const std::vector<std::string>& blocks = placeableBlocks();
  size_t count = blocks.size();
  // Adding count - 1 steps back without going below zero: with 5 kinds, 0 becomes 4. Either arrow
  // also picks the place tool.
  rows.buttons("Tools", {{"<", setTool(Tool::place, [&state, count] { state.placeIndex = (state.placeIndex + count - 1) % count; }), false, 0.5f},
                         {"place " + blocks[state.placeIndex % count], setTool(Tool::place), state.tool == Tool::place, 2.2f},
                         {">", setTool(Tool::place, [&state, count] { state.placeIndex = (state.placeIndex + 1) % count; }), false, 0.5f},
                         {"select", setTool(Tool::select), state.tool == Tool::select, 1.2f}});

  // Taken once per build, so the piece's rows and the list below show the same faults.
  std::vector<LevelFault> faults = state.session->faults();
  addPieceRows(rows, rect, state, faults, act, size.x, caption);
  for (const LevelFault& fault : faults) rows.text("Fault", fault.message(), faultRed, 2);
  Text& status = rows.text("Status", state.message, Color::white(), 2);

  // The actions at the panel's foot.
  Rows foot(rect, size.x, 12);
  // Leaves room for two lines at the bottom whether or not the proof's line is shown, so the
  // actions keep their place when it appears.
  foot.gap(size.y - 2 * (foot.lineHeight() + 4) - Rows::margin - 4);
  std::vector<Rows::Choice> main = {{"undo", act("undo")}, {"redo", act("redo")},
                                    {"play", [&engine, &state] {
                                       if (state.shown) engine.loadScene(editor_scenes::playtest);
                                     }},
                                    {"solve", [&state, reload] {
                                       // A search needs a built level without faults, and one
                                       // still running is kept; only a finished one is replaced.
                                       if (!state.shown || !state.session->faults().empty()) return;
                                       if (state.solver && !state.solver->report().done) return;
                                       state.solver = std::make_unique<SolverCheck>(*state.shown, 20);
                                       reload();
                                     }},
                                    {state.replaceAsked ? "replace?" : "save", [&state, reload] {
                                       // Saving over other files takes two presses. The first runs
                                       // "save", and if the outcome says "would be replaced" the
                                       // question is set; the second runs "save replace" and
                                       // clears it. The test reads the message's wording, so
                                       // rewording that message would break the second step.
                                       state.act(state.replaceAsked ? "save replace" : "save");
                                       state.replaceAsked = !state.replaceAsked && state.message.find("would be replaced") != std::string::npos;
                                       if (state.replaceAsked) state.message += ": press again to replace";
                                       reload();
                                     }, state.replaceAsked}};
  foot.buttons("Actions", main);
  if (state.solver && state.solver->report().done && state.solver->report().won) {
    foot.buttons("Proof", {{"watch the win", [&engine, &state] {
                              // Set before the scene loads, because the playtest reads the flag
                              // while building and then clears it.
                              state.watchProof = true;
                              engine.loadScene(editor_scenes::playtest);
                            }},
                           {state.proofReplaceAsked ? "replace proof?" : "save as proof", [&state, reload] {
                              state.saveProof();
                              reload();
                            }, state.proofReplaceAsked}});
  }
  return status;
}
