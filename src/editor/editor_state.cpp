/*
 * Runs the editor's actions as text lines through the edit session and turns each outcome into a
 * message. begin must come first, since act and refreshShown use the session without testing it.
 * An action that is done refreshes the shown level, then writes the whole script file again.
 * Saving a proof takes another way, from the solver's report straight to the content folder.
 */
#include "editor/editor_state.h"

#include "engine/content.h"
#include "engine/file_system.h"
#include "solver/solution_file.h"

EditorState::EditorState(Engine& engine)
    : dataFolder(engine.device().dataFolder.empty() ? "." : engine.device().dataFolder) {}

std::string EditorState::scriptPath() const { return dataFolder + "/" + scriptFile; }

void EditorState::begin(const std::string& levelId) {
  // A later call returns here and leaves the running session, its undo and the message as they
  // are.
  if (session) return;
  session = std::make_unique<EditSession>();
  std::string id = levelId.empty() ? "new-level" : levelId;
  std::string error, output;
  bool opened = session->run((content::exists("levels/" + id + ".json") ? "open " : "new ") + id, error, output);
  message = opened ? "Editing " + id : error;
  // The message is set before this fallback because the call is handed the same error string.
  if (!opened) session->run("new new-level", error, output);
  refreshShown();
}

bool EditorState::act(const std::string& line) {
  std::string error, output;
  bool done = session->run(line, error, output);
  // Cuts trailing newlines only: for "a\nb\n" the last other character is at 2, so three
  // characters stay. Output of newlines alone gives npos, which wraps to 0 and leaves an empty
  // message.
  message = done ? (output.empty() ? line : output.substr(0, output.find_last_not_of('\n') + 1)) : error;
  if (done) {
    refreshShown();
    std::string script, error;
    for (const std::string& l : session->script()) script += l + "\n";
    FileSystem& disk = FileSystem::real();
    if (!disk.createDirectories(dataFolder, error) ||
        !disk.replaceFile(scriptPath(), reinterpret_cast<const uint8_t*>(script.data()), script.size(), error))
      message += " (the session's script was not written: " + error + ")";
  }
  return done;
}

void EditorState::refreshShown() {
  if (!session->faults().empty()) return;
  try {
    shown = DocumentLevel::of(session->document());
  } catch (const ContentError&) {
    // the faults above cover what can go wrong; the view keeps the last sound level
  }
}

void EditorState::saveProof() {
  if (!solver || !solver->report().won) return;
  std::string proof = solver->report().proof, file = Solution::fileFor(solver->levelId());
  bool other = false;
  if (content::exists(file)) {
    try {
      other = content::readText(file) != proof;
    } catch (const ContentError&) {
      // A proof that cannot be read counts as another one, so it too needs the second press.
      other = true;
    }
  }
  if (other && !proofReplaceAsked) {
    proofReplaceAsked = true;
    message = "Not saved: " + file + " holds another proof: press again to replace it";
    return;
  }
  proofReplaceAsked = false;
  std::string path = content::path(file), error;
  FileSystem& disk = FileSystem::real();
  bool saved = disk.createDirectories(FileSystem::folderOf(path), error) &&
               disk.replaceFile(path, reinterpret_cast<const uint8_t*>(proof.data()), proof.size(), error);
  message = saved ? "Saved " + file : "Not saved: " + error;
}
