/*
 * Plays the edited level in a scene of its own, either recording the player's touches or feeding
 * in the solver's win. The builder starts the level and attaches a component that collects touches
 * each frame and watches for the end; leaving writes the recording, puts its outcome in the shared
 * EditorState and loads the editor again.
 */
#include "editor/editor_playtest.h"

#include <cstdio>

#include "editor/editor_state.h"
#include "engine/file_system.h"
#include "engine/input.h"
#include "engine/replay.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/ui.h"
#include "interface/widgets.h"
#include "level/level_manager.h"
#include "progress/level_info.h"
#include "solver/solution_file.h"

namespace {
// Digits are significant ones: 17 bring a double back exactly when read, 9 a float.
std::string number(double value, int digits) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return text;
}

// Writes the playtest's touches, timed from the playtest's start, and takes the editor back when the level is over.
class PlaytestRun : public Component {
 public:
  Ref<LevelManager> manager;
  bool recording = true;
  std::string levelId;

  void onStart() override { start_ = engine().clock().unscaledTime(); }

  void update() override {
    double now = engine().clock().unscaledTime();
    if (recording) {
      std::string time = number(now - start_, 17);
      for (const Touch& t : engine().input().touches()) {
        // A resting finger changes nothing, so it adds no line.
        if (t.phase == TouchPhase::stationary) continue;
        events_ += time + " " + std::to_string(t.fingerId) + " " + touchPhaseName(t.phase) + " screen " +
                   number(t.position.x, 9) + " " + number(t.position.y, 9) + "\n";
      }
    }
    LevelManager* level = manager.get();
    // Only the first frame that sees the end sets the time. On the unscaled clock, an end at 62.5
    // leads back at 66.5 even if the level's time stands still.
    if (level && level->gameIsOver() && !overAt_) overAt_ = now;
    if (overAt_ && now >= *overAt_ + 4) back();
  }

  void back() {
    // Both the button and update() come here, and update() would do so every frame after the wait;
    // the flag keeps it to one file and one load.
    if (left_) return;
    left_ = true;
    EditorState& state = engine().shared<EditorState>();
    if (recording) {
      std::string folder = state.dataFolder;
      std::string path = folder + "/editor-playtest-" + levelId + ".replay", error;
      std::string text = "# level " + levelId + "\n# save new\n" + events_;
      FileSystem& disk = FileSystem::real();
      // The folder must exist before the file is written; `error` holds the reason of whichever
      // step failed.
      bool written = disk.createDirectories(folder, error) &&
                     disk.replaceFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
      state.lastPlaytestReplay = written ? path : "";
      state.message = written ? "Playtest recorded to " + path : "Playtest not recorded: " + error;
    }
    engine().loadScene(editor_scenes::editor);
  }

 private:
  double start_ = 0;
  std::optional<double> overAt_;
  std::string events_;
  bool left_ = false;
};

void buildPlaytest(Scene& scene) {
  Engine& engine = scene.engine();
  EditorState& state = engine.shared<EditorState>();
  // The editor scene sets the time scale to 0, which would leave the level standing still.
  engine.clock().setTimeScale(1);
  if (!state.shown) {
    engine.loadScene(editor_scenes::editor);
    return;
  }
  BuiltLevel built = state.shown->build(scene, DocumentLevel::Use::play);
  SceneObject& root = scene.createObject("Playtest");
  auto& run = root.addComponent<PlaytestRun>();
  run.manager = built.manager;
  run.levelId = state.shown->level->levelId;
  if (state.watchProof && state.solver && state.solver->report().won) {
    Replay replay = Solution::parse(state.solver->report().proof, "the solver's win").replay();
    double now = engine.clock().unscaledTime();  // the proof counts from a level's first frame
    // Shifts the proof onto the engine's clock: with now at 100, an event at 2.5 plays at 102.5.
    for (ReplayEvent& event : replay.events) event.time += now;
    engine.setReplay(std::move(replay));
    run.recording = false;
  }
  // Cleared on either path, so the next plain play records again.
  state.watchProof = false;

  SceneObject& canvasObject = scene.createObject("Playtest interface");
  RectTransform& canvas = widgets::screenCanvas(canvasObject).rectTransform();
  // The button holds a Ref and checks it at the press, rather than relying on the component still
  // being there.
  Ref<PlaytestRun> runRef(run);
  Button& back = widgets::textButton(canvas, "Back to the editor", Color::white(), widgets::iconInk, 14, [runRef] {
    if (PlaytestRun* r = runRef.get()) r->back();
  });
  widgets::place(*back.object().getComponent<RectTransform>(), {0, 0}, {0, 0}, {12, 12}, {210, 34});
  Text* title = back.object().getComponentInChildren<Text>();
  title->setText("Back to the editor");
  title->setWordWrap(false);
}
}  // namespace

void registerEditorPlaytest(Engine& engine) { engine.registerScene(editor_scenes::playtest, buildPlaytest); }
