/*
 * Adds the rows for the selected piece to the editor's panel: its text, turn and delete buttons,
 * and controls for the members it has. Nearly all buttons carry an action line composed now from
 * the piece's present values, so the panel has to be built again before a further step can count
 * from the new value. Rows go in from the top down through the shared `rows` cursor. With nothing
 * selected it adds none.
 */
#include "editor/piece_panel.h"

#include <algorithm>
#include <optional>

#include "editor/editor_state.h"
#include "editor/piece_at.h"

using namespace editor_panel;

namespace {
// The first airport on the tile, in the order piecesAt lists them.
std::optional<PieceRef> airportAt(const LevelDocument& document, GridPoint at) {
  for (const PieceRef& piece : piecesAt(document, at))
    if (piece.block == "airports") return piece;
  return std::nullopt;
}
}  // namespace

void addPieceRows(Rows& rows, RectTransform& rect, EditorState& state, const std::vector<LevelFault>& faults,
                  const Act& act, float width, float caption) {
  const LevelDocument& document = state.session->document();
  Engine& engine = rect.engine();
  auto reload = [&engine] { engine.loadScene(editor_scenes::editor); };
  if (state.selected) {
    const PieceRef ref = *state.selected;
    try {
      const Json& piece = state.session->editor().piece(ref);
      // Faults are matched by block and index alone, so a fault in a pair colours either of its
      // ends.
      bool faulty = std::any_of(faults.begin(), faults.end(),
                                [&](const LevelFault& f) { return f.block == ref.block && f.index == ref.index; });
      rows.text("Piece", pieceName(ref) + ": " + level_json::compact(piece), faulty ? faultRed : Color::white(), 3);
      // An end of a pair turns by its exitYaw. The buttons send the resulting angle and not the
      // difference: from 90 they send 60 and 120.
      double yaw = numberOr(piece, ref.end.empty() ? "yaw" : "exitYaw", 0);
      std::string block = ref.block, index = std::to_string(ref.index);
      // Names an end where there is one, as in "portals 0.b". Deleting uses block and index
      // without it, so the whole pair goes.
      std::string target = block + " " + index + (ref.end.empty() ? "" : "." + ref.end);
      rows.buttons("Piece moves", {{"turn -30", act("turn " + target + " " + formatted(yaw - 30))},
                                   {"turn +30", act("turn " + target + " " + formatted(yaw + 30))},
                                   {"delete", [&state, reload, block, index] {
                                      // The click comes after this function has returned, hence
                                      // the copies of block and index. The selection is dropped
                                      // before the reload, as its index no longer stands for the
                                      // deleted piece.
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
        // Wraps round: orange is at 5 of six, and (5 + 1) % 6 is 0, so red follows.
        std::string next = values[(at + 1) % values.size()];
        rows.labelled(key + " " + it->get<std::string>(), {{"next", act("set " + target + " " + key + " \"" + next + "\"")}},
                      caption);
      }
      // The colours an airport's passengers are drawn from, each on or off.
      if (piece.contains("spawnColors") && piece["spawnColors"].is_array()) {
        const Json& spawn = piece["spawnColors"];
        std::vector<Rows::Choice> toggles;
        for (const char* name : {"red", "blue", "green", "yellow", "purple", "orange"}) {
          std::string color = name;
          bool on = std::find(spawn.begin(), spawn.end(), Json(color)) != spawn.end();
          // Each button sends the complete new list. With red and blue on, the red button sends
          // only blue, and the green one sends red, blue and green.
          Json changed = Json::array();
          for (const Json& c : spawn)
            if (c != Json(color)) changed.push_back(c);
          if (!on) changed.push_back(color);
          toggles.push_back({color.substr(0, 3), act("set " + target + " spawnColors " + level_json::compact(changed)), on});
        }
        rows.labelled("spawns", toggles, caption * 0.45f);
      }
      // An airplane starts docked at the airport under it, or in the air over its tile.
      if (block == "airplanes" || block == "freightAirplanes") {
        // For a docked airplane this is its airport's point. When no point is found neither branch
        // applies, and no button is offered.
        std::optional<Vec3> at = pieceGroundPoint(document, ref);
        Json changed = Json::object();
        std::string offer;
        if (piece.contains("dockedAt") && at) {
          // The entry is rebuilt whole, because switching the start removes some members and adds
          // others: the dock goes, and a position at height 5 over the airport comes with a yaw of
          // 0.
          for (auto m = piece.begin(); m != piece.end(); ++m)
            if (m.key() != "dockedAt") changed[m.key()] = *m;
          changed["position"] = Json::array({std::round(at->x * 1000) / 1000, 5, std::round(at->z * 1000) / 1000});
          changed["yaw"] = 0;
          offer = "start in the air";
        } else if (std::optional<PieceRef> under = at ? airportAt(document, GridPoint(*at)) : std::nullopt) {
          // The members that describe a start in the air are left out, as the airport now gives
          // the place.
          for (auto m = piece.begin(); m != piece.end(); ++m)
            if (m.key() != "position" && m.key() != "yaw" && m.key() != "initialRoute") changed[m.key()] = *m;
          changed["dockedAt"] = document.scene.at("airports").at(static_cast<size_t>(under->index)).value("name", Json());
          offer = "start docked";
        }
        if (!offer.empty()) rows.buttons("Start", {{offer, act("put " + block + " " + index + " " + level_json::compact(changed))}});
      }
      // The first numbers of the piece (spawn rate, limit, passengers …), each a step either way, two a row.
      int shown = 0;
      float half = width / 2, rowEnd = rows.y();
      for (auto it = piece.begin(); it != piece.end() && shown < 4; ++it) {
        // The angles are skipped because the turn buttons above handle them.
        if (!it->is_number() || it.key() == "yaw" || it.key() == "exitYaw") continue;
        // The step follows the value's size: 12 steps by 5, 3 by 1 and 1.5 by 0.5.
        double v = it->get<double>(), step = std::fabs(v) >= 10 ? 5 : (std::floor(v) == v ? 1 : 0.5);
        std::string set = "set " + target + " " + it.key() + " ";
        // Even ones take the left half and odd ones the right, each in its own Rows that starts at
        // the shared cursor's height.
        Rows column(rect, half, 12, shown % 2 == 0 ? 0 : half);
        column.moveTo(rows.y());
        // A long name puts its value on a line of its own.
        column.labelled(it.key() + (it.key().size() + numberText(*it).size() > 11 ? "\n" : " ") + numberText(*it), {{"-", act(set + formatted(v - step))}, {"+", act(set + formatted(v + step))}},
                        half * 0.55f);
        rowEnd = column.y();
        // The cursor moves down only after the right half, so both halves of a pair line up.
        if (shown % 2 == 1) rows.moveTo(rowEnd);
        ++shown;
      }
      // An odd count ends on a left half that has not moved the cursor yet; with three numbers
      // this makes room for the third.
      if (shown % 2 == 1) rows.moveTo(rowEnd);
    } catch (const EditError&) {
      // An EditError while the rows are built drops the selection, so the next build does not try
      // the same piece again.
      state.selected.reset();
    }
  }

}
