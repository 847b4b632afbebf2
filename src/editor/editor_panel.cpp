#include "editor/editor_panel.h"

#include <cmath>
#include <functional>

#include "editor/editor_state.h"
#include "editor/level_json_format.h"
#include "editor/new_pieces.h"
#include "engine/ui/ui.h"
#include "interface/widgets.h"

namespace {
using namespace widgets;
using Json = LevelDocument::Json;

const Color ink = Color::hex(0x2c3e50);
const Color idle = Color::white();
const Color chosen = Color::hex(0xf2c230);
const Color faultRed = Color::hex(0xff8a80);

// Rows laid out from the panel's top down, each as wide as the panel.
class Rows {
 public:
  Rows(RectTransform& panel, float width, float fontSize) : panel_(panel), width_(width), font_(fontSize) {}

  float lineHeight() const { return font_ * 1.7f; }
  void gap(float height) { y_ += height; }

  Text& text(const std::string& name, const std::string& value, Color color = Color::white(), int lines = 1) {
    Text& t = label(panel_, name, font_, TextAlignment::left, color);
    t.setWordWrap(lines > 1);
    place(t.rectTransform(), {0, 1}, {0, 1}, {margin, -y_}, {width_ - 2 * margin, lineHeight() * static_cast<float>(lines)});
    t.setText(value);
    y_ += lineHeight() * static_cast<float>(lines);
    return t;
  }

  // Buttons side by side filling a row; each one's action and whether it shows as chosen.
  struct Choice {
    std::string title;
    std::function<void()> action;
    bool chosen = false;
    float weight = 1;  // its share of the row's width
  };
  void buttons(const std::string& name, const std::vector<Choice>& choices, float leftInset = 0) {
    float room = width_ - 2 * margin - leftInset, spacing = 4, weights = 0;
    for (const Choice& c : choices) weights += c.weight;
    float unit = (room - spacing * static_cast<float>(choices.size() - 1)) / weights, x = margin + leftInset;
    for (size_t i = 0; i < choices.size(); ++i) {
      float each = unit * choices[i].weight;
      Button& b = textButton(panel_, name + " " + choices[i].title, choices[i].chosen ? chosen : idle, ink, font_,
                             choices[i].action);
      place(*b.object().getComponent<RectTransform>(), {0, 1}, {0, 1}, {x, -y_}, {each, lineHeight()});
      x += each + spacing;
      Text* title = b.object().getComponentInChildren<Text>();
      title->setText(choices[i].title);
      title->setWordWrap(false);  // short titles: one line, the pill's rounded ends may take a letter's room
      title->rectTransform().setOffsetMin({2, 2});
      title->rectTransform().setOffsetMax({-2, -2});
    }
    y_ += lineHeight() + 4;
  }
  // A caption at the left and buttons after it, on one row.
  void labelled(const std::string& caption, const std::vector<Choice>& choices, float captionWidth) {
    Text& t = label(panel_, caption, font_, TextAlignment::left);
    place(t.rectTransform(), {0, 1}, {0, 1}, {margin, -y_}, {captionWidth, lineHeight()});
    t.setText(caption);
    buttons(caption, choices, captionWidth);
  }

  static constexpr float margin = 8;

 private:
  RectTransform& panel_;
  float width_;
  float font_;
  float y_ = margin;
};

std::string numberText(const Json& value) { return value.is_null() ? "-" : level_json::compact(value); }

double numberOr(const Json& object, const char* key, double fallback) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<double>() : fallback;
}

std::string formatted(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string pieceName(const PieceRef& ref) {
  return ref.block + "[" + std::to_string(ref.index) + "]" + (ref.end.empty() ? "" : "." + ref.end);
}
}  // namespace

Text& buildEditorPanel(RectTransform& canvas, EditorState& state, bool portrait) {
  Engine& engine = canvas.engine();
  auto reload = [&engine] { engine.loadScene(editor_scenes::editor); };
  auto act = [&state, reload](const std::string& line) {
    return [&state, reload, line] {
      state.replaceAsked = state.replaceAsked && line.rfind("save", 0) == 0;
      state.act(line);
      reload();
    };
  };
  auto setTool = [&state, reload](EditorState::Tool tool, std::function<void()> also = nullptr) {
    return [&state, reload, tool, also] {
      state.tool = tool;
      if (also) also();
      reload();
    };
  };

  Vec2 size = portrait ? Vec2{562.5f, 470} : Vec2{330, 562.5f};
  Image& back = panel(canvas, "Editor panel", widgets::panelColor);
  RectTransform& rect = back.rectTransform();
  if (portrait) {
    place(rect, {0.5f, 0}, {0.5f, 0}, {0, 0}, size);
  } else {
    place(rect, {1, 0.5f}, {1, 0.5f}, {0, 0}, size);
  }
  Rows rows(rect, size.x, portrait ? 13 : 12);
  const LevelDocument& document = state.session->document();
  const Json& level = document.level;

  rows.text("Title", "Editor: " + document.levelId() + " - " + level.value("levelName", std::string()),
            Color::white());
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
  std::string theme = document.scene.value("theme", std::string("meadow"));
  size_t themeIndex = std::find(themes.begin(), themes.end(), theme) - themes.begin();
  rows.labelled("Theme " + theme, {{"next", act("scene theme \"" + themes[(themeIndex + 1) % themes.size()] + "\"")}},
                caption);

  rows.gap(4);
  using Tool = EditorState::Tool;
  struct Brush {
    char symbol;
    const char* name;
  };
  static const Brush brushes[] = {{'.', "land"}, {',', "sand"},  {'*', "snow"},  {'~', "water"},
                                  {'t', "tree"}, {'T', "grove"}, {'R', "rocks"}, {' ', "erase"}};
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
  const std::vector<std::string>& blocks = placeableBlocks();
  size_t count = blocks.size();
  rows.buttons("Tools", {{"<", setTool(Tool::place, [&state, count] { state.placeIndex = (state.placeIndex + count - 1) % count; }), false, 0.5f},
                         {"place " + blocks[state.placeIndex % count], setTool(Tool::place), state.tool == Tool::place, 2.2f},
                         {">", setTool(Tool::place, [&state, count] { state.placeIndex = (state.placeIndex + 1) % count; }), false, 0.5f},
                         {"select", setTool(Tool::select), state.tool == Tool::select, 1.2f}});

  std::vector<LevelFault> faults = state.session->faults();
  if (state.selected) {
    const PieceRef ref = *state.selected;
    try {
      const Json& piece = state.session->editor().piece(ref);
      bool faulty = std::any_of(faults.begin(), faults.end(),
                                [&](const LevelFault& f) { return f.block == ref.block && f.index == ref.index; });
      rows.text("Piece", pieceName(ref) + ": " + level_json::compact(piece), faulty ? faultRed : Color::white(), 3);
      double yaw = numberOr(piece, ref.end.empty() ? "yaw" : "exitYaw", 0);
      std::string block = ref.block, index = std::to_string(ref.index);
      std::string target = block + " " + index + (ref.end.empty() ? "" : "." + ref.end);
      rows.buttons("Piece moves", {{"turn -30", act("turn " + target + " " + formatted(yaw - 30))},
                                   {"turn +30", act("turn " + target + " " + formatted(yaw + 30))},
                                   {"delete", [&state, reload, block, index] {
                                      state.act("delete " + block + " " + index);
                                      state.selected.reset();
                                      reload();
                                    }}});
      // Members with a few values step to the next one.
      static const std::vector<std::pair<std::string, std::vector<std::string>>> choices = {
          {"color", {"red", "blue", "green", "yellow", "purple", "orange"}},
          {"kind", {"light", "heavy"}},
          {"model", {"mountain", "rocks", "none"}},
          {"landingSide", {"left", "right"}},
          {"spawnMode", {"random", "cycle"}}};
      for (const auto& [key, values] : choices) {
        auto it = piece.find(key);
        if (it == piece.end() || !it->is_string()) continue;
        size_t at = std::find(values.begin(), values.end(), it->get<std::string>()) - values.begin();
        std::string next = values[(at + 1) % values.size()];
        rows.labelled(key + " " + it->get<std::string>(), {{"next", act("set " + target + " " + key + " \"" + next + "\"")}},
                      caption);
      }
      // The first numbers of the piece (spawn rate, limit, passengers …), each a step either way.
      int shown = 0;
      for (auto it = piece.begin(); it != piece.end() && shown < 4; ++it) {
        if (!it->is_number() || it.key() == "yaw" || it.key() == "exitYaw") continue;
        double v = it->get<double>(), step = std::fabs(v) >= 10 ? 5 : (std::floor(v) == v ? 1 : 0.5);
        std::string set = "set " + target + " " + it.key() + " ";
        rows.labelled(it.key() + " " + numberText(*it), {{"-", act(set + formatted(v - step))}, {"+", act(set + formatted(v + step))}},
                      caption);
        ++shown;
      }
    } catch (const EditError&) {
      state.selected.reset();
    }
  }

  for (const LevelFault& fault : faults) rows.text("Fault", fault.message(), faultRed, 2);
  Text& status = rows.text("Status", state.message, Color::white(), 2);

  // The actions at the panel's foot.
  Rows foot(rect, size.x, portrait ? 13 : 12);
  foot.gap(size.y - 2 * (foot.lineHeight() + 4) - Rows::margin - 4);
  std::vector<Rows::Choice> main = {{"undo", act("undo")}, {"redo", act("redo")},
                                    {"play", [&engine, &state] {
                                       if (state.shown) engine.loadScene(editor_scenes::playtest);
                                     }},
                                    {"solve", [&state, reload] {
                                       if (!state.shown || !state.session->faults().empty()) return;
                                       if (state.solver && !state.solver->report().done) return;
                                       state.solver = std::make_unique<SolverCheck>(*state.shown, 20);
                                       reload();
                                     }},
                                    {state.replaceAsked ? "replace?" : "save", [&state, reload] {
                                       state.act(state.replaceAsked ? "save replace" : "save");
                                       state.replaceAsked = !state.replaceAsked && state.message.find("would be replaced") != std::string::npos;
                                       if (state.replaceAsked) state.message += ": press again to replace";
                                       reload();
                                     }, state.replaceAsked}};
  foot.buttons("Actions", main);
  if (state.solver && state.solver->report().done && state.solver->report().won) {
    foot.buttons("Proof", {{"watch the win", [&engine, &state] {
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
