#pragma once
// The editor panel's layout: rows from the panel's top down, each a text or a row of buttons, and the small
// helpers its parts share. Include only from the panel's .cpp files.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "editor/level_editor.h"
#include "editor/level_json_format.h"
#include "engine/ui/ui.h"
#include "interface/widgets.h"

namespace editor_panel {
using Json = LevelDocument::Json;
using namespace widgets;
// An action line run on the editor's state, as a button's click.
using Act = std::function<std::function<void()>(const std::string& line)>;

inline const Color ink = Color::hex(0x2c3e50);
inline const Color idle = Color::white();
inline const Color chosen = Color::hex(0xf2c230);
inline const Color faultRed = Color::hex(0xff8a80);

// Rows laid out from the panel's top down, each as wide as the panel.
class Rows {
 public:
  // `left`: where the rows begin across the panel (a second column), `width` from there.
  Rows(RectTransform& panel, float width, float fontSize, float left = 0)
      : panel_(panel), width_(width), font_(fontSize), left_(left) {}

  float y() const { return y_; }
  void moveTo(float y) { y_ = y; }

  float lineHeight() const { return font_ * 1.7f; }
  void gap(float height) { y_ += height; }

  Text& text(const std::string& name, const std::string& value, Color color = Color::white(), int lines = 1) {
    Text& t = label(panel_, name, font_, TextAlignment::left, color);
    t.setWordWrap(lines > 1);
    place(t.rectTransform(), {0, 1}, {0, 1}, {left_ + margin, -y_}, {width_ - 2 * margin, lineHeight() * static_cast<float>(lines)});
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
    float unit = (room - spacing * static_cast<float>(choices.size() - 1)) / weights, x = left_ + margin + leftInset;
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
    bool twoLines = caption.find('\n') != std::string::npos;
    Text& t = label(panel_, caption, twoLines ? font_ * 0.8f : font_, TextAlignment::left);
    t.setWordWrap(false);
    if (twoLines) t.setLineSpacing(0.85f);
    place(t.rectTransform(), {0, 1}, {0, 1}, {left_ + margin, -y_}, {captionWidth, lineHeight()});
    t.setText(caption);
    buttons(caption, choices, captionWidth);
  }

  static constexpr float margin = 8;

 private:
  RectTransform& panel_;
  float width_;
  float font_;
  float left_;
  float y_ = margin;
};

inline std::string numberText(const Json& value) { return value.is_null() ? "-" : level_json::compact(value); }

inline double numberOr(const Json& object, const char* key, double fallback) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<double>() : fallback;
}

inline std::string formatted(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

inline std::string pieceName(const PieceRef& ref) {
  return ref.block + "[" + std::to_string(ref.index) + "]" + (ref.end.empty() ? "" : "." + ref.end);
}
// A member that should be text, or `fallback` when it is missing or something else (a script may set anything).
inline std::string textOr(const Json& object, const char* key, const std::string& fallback = "") {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}
}  // namespace editor_panel
