/*
 * Runs the editor's actions from lines of text, one action to a line, and can play a whole script
 * file this way. A line loses its comment, is split into words, and is handed to the level editor
 * by its first word; words that stand for numbers or JSON are converted on the way. Faulty input
 * is thrown as an error deep inside and becomes a message and a false result in run. A level must
 * be started with new or open before any other action.
 */
#include "editor/edit_session.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "editor/level_saving.h"
#include "editor/new_pieces.h"
#include "engine/content.h"
#include "level/passenger_colors.h"
#include "progress/content_catalogue.h"

namespace {
using Json = LevelDocument::Json;

// A word and its offset in the line, which lets an action take the rest of the line from that word
// on, spaces included.
struct Word {
  std::string text;
  size_t start;
};

// Splits at spaces and tabs. Runs of them count as one gap, and a blank line gives no words.
std::vector<Word> splitWords(const std::string& line) {
  std::vector<Word> words;
  size_t at = 0;
  while (at < line.size()) {
    size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string::npos) break;
    size_t end = line.find_first_of(" \t", start);
    if (end == std::string::npos) end = line.size();
    words.push_back({line.substr(start, end - start), start});
    at = end;
  }
  return words;
}

// Reads a whole number and insists that the entire word was used: "12" gives 12, while "12x" stops
// after two of three characters and is refused. Words that are no number or too large for an int
// make stoi throw, which ends in the same error.
int number(const std::string& word, const char* what) {
  size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(word, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != word.size()) throw EditError(std::string(what) + " must be a whole number, not '" + word + "'");
  return value;
}

double decimal(const std::string& word, const char* what) {
  size_t used = 0;
  double value = 0;
  try {
    value = std::stod(word, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // stod accepts "inf" and "nan" as well, so the value must also be finite.
  if (used == 0 || used != word.size() || !std::isfinite(value))
    throw EditError(std::string(what) + " must be a number, not '" + word + "'");
  return value;
}

// Text values need their JSON quotes: "Bay" in quotes is a string, the bare word is refused.
// Parsing runs without exceptions and reports failure through the discarded value.
Json value(const std::string& text) {
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) throw EditError("'" + text + "' is no JSON value");
  return json;
}

// Reads INDEX or INDEX.END: "2.b" is end b of piece 2, and "2" is piece 2 with an empty end.
PieceRef pieceRef(const std::string& block, const std::string& word) {
  size_t dot = word.find('.');
  PieceRef ref{block, number(word.substr(0, dot), "the index"), dot == std::string::npos ? "" : word.substr(dot + 1)};
  if (!ref.end.empty() && ref.end != "a" && ref.end != "b") throw EditError("a portal's ends are a and b");
  return ref;
}

void need(const std::vector<Word>& words, size_t count, const char* usage) {
  if (words.size() != count) throw EditError(std::string("usage: ") + usage);
}
}  // namespace

EditSession::EditSession()
    : catalogue_(ContentCatalogue::load()), colors_(std::make_unique<PassengerColors>(PassengerColors::file, nullptr)) {}

EditSession::~EditSession() = default;

void EditSession::start(LevelDocument document) { editor_.emplace(std::move(document)); }

// Checks the document as it stands now, unsaved edits included. Without a level the list is empty.
std::vector<LevelFault> EditSession::faults() const {
  return editor_ ? findLevelFaults(editor_->document(), *catalogue_, *colors_) : std::vector<LevelFault>{};
}

// Returns false with the reason in error when the action fails; blank and comment lines succeed
// and do nothing. Only edit and content errors are turned into messages, other exceptions pass
// through to the caller.
bool EditSession::run(const std::string& line, std::string& error, std::string& output) {
  std::string text = line.substr(0, line.find('#'));
  std::vector<Word> words = splitWords(text);
  if (words.empty()) return true;
  try {
    std::vector<std::string> plain;
    for (const Word& w : words) plain.push_back(w.text);
    runWords(words[0].text, plain, text, output);
  } catch (const EditError& e) {
    error = e.what();
    return false;
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
  return true;
}

void EditSession::runWords(const std::string& verb, const std::vector<std::string>& w, const std::string& line,
                           std::string& output) {
  std::vector<Word> words = splitWords(line);
  // Takes the value from the line itself rather than from the words, because a JSON value may
  // contain spaces. In: level name "Two  Bays", rest(2) is the quoted text with both its spaces.
  auto rest = [&](size_t index) { return line.substr(words[index].start); };
  if (verb == "new" || verb == "open") {
    need(words, 2, "new ID | open ID");
    // The check comes before the id is used to make or open a document.
    if (!isFileNameSafe(w[1])) throw EditError("a level id uses letters, digits, '-' and '_'");
    start(verb == "new" ? LevelDocument::blank(w[1]) : LevelDocument::open(w[1]));
    // Recorded here because this branch returns before the common recording at the end.
    script_.push_back(line);
    return;
  }
  if (!editor_) throw EditError("no level yet: start with new ID or open ID");
  LevelEditor& e = *editor_;
  if (verb == "level" || verb == "scene") {
    if (words.size() < 3) throw EditError("usage: " + verb + " KEY VALUE");
    Json v = value(rest(2));
    verb == "level" ? e.setLevelValue(w[1], v) : e.setSceneValue(w[1], v);
  } else if (verb == "paint") {
    need(words, 4, "paint X Y SYMBOLS");
    e.paintTiles({number(w[1], "X"), number(w[2], "Y")}, w[3]);
  } else if (verb == "erase") {
    need(words, 3, "erase X Y");
    // Erasing is painting a space.
    e.paintTile({number(w[1], "X"), number(w[2], "Y")}, ' ');
  } else if (verb == "wind") {
    need(words, 4, "wind X Y DIRECTION|none");
    e.setWind({number(w[1], "X"), number(w[2], "Y")}, w[3] == "none" ? "" : w[3]);
  } else if (verb == "place") {
    need(words, 4, "place BLOCK X Y");
    GridPoint at{number(w[2], "X"), number(w[3], "Y")};
    e.addPiece(w[1], newPiece(w[1], at, e.document()));
  } else if (verb == "add") {
    if (words.size() < 3) throw EditError("usage: add BLOCK VALUE");
    e.addPiece(w[1], value(rest(2)));
  } else if (verb == "set") {
    if (words.size() < 5) throw EditError("usage: set BLOCK INDEX[.END] KEY VALUE");
    e.setPieceField(pieceRef(w[1], w[2]), w[3], value(rest(4)));
  } else if (verb == "put") {
    if (words.size() < 4) throw EditError("usage: put BLOCK INDEX VALUE");
    e.replacePiece(w[1], number(w[2], "the index"), value(rest(3)));
  } else if (verb == "move") {
    need(words, 5, "move BLOCK INDEX[.END] X Y");
    e.movePiece(pieceRef(w[1], w[2]), {number(w[3], "X"), number(w[4], "Y")});
  } else if (verb == "turn") {
    need(words, 4, "turn BLOCK INDEX[.END] DEGREES");
    e.turnPiece(pieceRef(w[1], w[2]), decimal(w[3], "the heading"));
  } else if (verb == "delete") {
    need(words, 3, "delete BLOCK INDEX");
    e.deletePiece(w[1], number(w[2], "the index"));
  } else if (verb == "undo" || verb == "redo") {
    need(words, 1, "undo | redo");
    // Having nothing to undo or redo is an error, so a script stops there instead of going on from
    // an unexpected state.
    if (!(verb == "undo" ? e.undo() : e.redo())) throw EditError("nothing to " + verb);
  } else if (verb == "check") {
    need(words, 1, "check");
    std::vector<LevelFault> found = faults();
    // Only the first fault is reported, and as a failure, so a check in a script stops it.
    if (!found.empty()) throw EditError(found.front().message());
    output += e.document().levelId() + ": no faults\n";
    // A check changes nothing and is left out of the recorded script.
    return;
  } else if (verb == "save") {
    if (words.size() > 2 || (words.size() == 2 && w[1] != "replace")) throw EditError("usage: save | save replace");
    // The second word can only be "replace" by now, so the word count alone tells whether
    // replacing is allowed.
    SaveResult saved = saveLevel(e.document(), faults(), words.size() == 2);
    if (!saved.saved) throw EditError(saved.message(e.document()));
    output += saved.message(e.document()) + "\n";
  } else {
    throw EditError("unknown action '" + verb + "'");
  }
  // Reached only when the action succeeded, since failures throw. The line is recorded without its
  // comment.
  script_.push_back(line);
}

// Returns 0 when every line succeeded, otherwise 1 after the first failing line, which is named by
// its number counted from 1. Actions before that line keep their effect, a save among them.
int runEditScript(const std::string& file) {
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "skylanes: cannot read %s\n", file.c_str());
    return 1;
  }
  try {
    EditSession session;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::string error, output;
      bool done = session.run(line, error, output);
      // Printed before the result is looked at, so text an action produced before failing is not
      // lost.
      std::fputs(output.c_str(), stdout);
      if (!done) {
        std::fprintf(stderr, "skylanes: %s:%d: %s\n", file.c_str(), number, error.c_str());
        return 1;
      }
    }
    // Reaching the end does not save: edits stay in memory unless the script has a save action.
    return 0;
  } catch (const ContentError& e) {
    // Errors of single lines are handled by run, so this is for content that fails to load while
    // the session is being made.
    std::fprintf(stderr, "skylanes: %s\n", e.what());
    return 1;
  }
}
