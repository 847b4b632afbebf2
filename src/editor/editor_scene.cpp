// The "Editor" scene: the level being edited, built by the game's own level builder but held still (no interface,
// no controller, time stopped), under the level's camera, free to pan; taps on the map paint, place, select or
// move with the tool in hand; the side panel does the rest. Each action reloads the scene, which rebuilds the view
// from the level as it now stands.
#include <cmath>

#include "camera/camera_tapping.h"
#include "camera/ground_plane.h"
#include "editor/editor_panel.h"
#include "editor/editor_playtest.h"
#include "editor/editor_state.h"
#include "editor/new_pieces.h"
#include "editor/piece_at.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/ui.h"
#include "interface/ui_event_system.h"
#include "interface/widgets.h"
#include "level/level_manager.h"
#include "play/level_scene_args.h"

namespace {
// Turns taps on the map into the tool's action at the tile under them.
class EditorTaps : public Component, public CameraTapping::Callback {
 public:
  Ref<CameraTapping> tapping;
  Ref<Camera> camera;

  void onStart() override {
    if (CameraTapping* t = tapping.get()) t->registerCallback(*this);
  }
  void onDestroy() override {
    if (CameraTapping* t = tapping.get()) t->unregisterCallback(*this);
  }

  void onTap(Vec2 point) override {
    Camera* view = camera.get();
    if (!view) return;
    Ray ray = view->screenPointToRay(point);
    std::optional<Vec3> ground = horizontalPlaneHit(ray.origin, ray.direction, 5000);
    if (!ground) return;
    GridPoint at(*ground);
    EditorState& state = engine().shared<EditorState>();
    std::string where = std::to_string(at.x) + " " + std::to_string(at.y);
    switch (state.tool) {
      case EditorState::Tool::paint:
        state.act(state.brush == ' ' ? "erase " + where : "paint " + where + " " + std::string(1, state.brush));
        break;
      case EditorState::Tool::place: {
        const std::string& block = placeableBlocks()[state.placeIndex % placeableBlocks().size()];
        if (state.act("place " + block + " " + where)) {
          const LevelDocument::Json& entries = state.session->document().scene[block];
          state.selected = PieceRef{block, static_cast<int>(entries.size()) - 1, ""};
        }
        break;
      }
      case EditorState::Tool::select:
        if (std::optional<PieceRef> piece = pieceAt(state.session->document(), at)) {
          state.selected = piece;
          state.message = "Selected " + piece->block + "[" + std::to_string(piece->index) + "]";
        } else if (state.selected) {
          const PieceRef& s = *state.selected;
          state.act("move " + s.block + " " + std::to_string(s.index) + (s.end.empty() ? "" : "." + s.end) + " " + where);
        }
        break;
    }
    engine().loadScene(editor_scenes::editor);
  }
};

// Keeps the status line up with the solver while it searches.
class EditorStatus : public Component {
 public:
  Ref<Text> status;
  void update() override {
    EditorState& state = engine().shared<EditorState>();
    Text* text = status.get();
    if (!text || !state.solver) return;
    std::string line = state.solver->summary() + "\n" + state.message;
    if (text->text() != line) text->setText(line);
    bool done = state.solver->report().done;
    if (done && !doneShown_) engine().loadScene(editor_scenes::editor);  // the proof's buttons
    doneShown_ = done;
  }
  void onStart() override { doneShown_ = engine().shared<EditorState>().solver && engine().shared<EditorState>().solver->report().done; }
  void onDestroy() override { engine().clock().setTimeScale(1); }

 private:
  bool doneShown_ = false;
};

Camera& fallbackCamera(Scene& scene) {
  SceneObject& o = scene.createObject("Main Camera");
  o.setTag("MainCamera");
  Camera& camera = o.addComponent<Camera>();
  camera.fieldOfView = 40;
  camera.backgroundColor = Color::hex(0xaed6ee);
  o.transform().setPosition({30, 90, -40});
  o.transform().setRotation(math::euler(60, 0, 0));
  return camera;
}

void buildEditorScene(Scene& scene) {
  Engine& engine = scene.engine();
  EditorState& state = engine.shared<EditorState>();
  const LevelSceneArgs* args = scene.args().get<LevelSceneArgs>();
  state.begin(args ? args->levelId : "");
  bool portrait = engine.device().isPortrait();

  Camera* camera = nullptr;
  if (state.shown) {
    BuiltLevel built = state.shown->build(scene, DocumentLevel::Use::view);
    if (LevelManager* manager = built.manager.get()) manager->object().setActive(false);  // nothing runs
    camera = built.camera.camera.get();
  }
  if (!camera) camera = &fallbackCamera(scene);
  // The map keeps the part of the screen the panel leaves.
  camera->viewport = portrait ? Rect{0, 0.46f, 1, 0.54f} : Rect{0, 0, 0.68f, 1};
  engine.clock().setTimeScale(0);

  SceneObject& root = scene.createObject("Editor");
  auto& events = root.addComponent<UIEventSystem>();
  auto& tapping = root.addComponent<CameraTapping>();
  tapping.eventSystem = Ref<Component>(events);
  auto& taps = root.addComponent<EditorTaps>();
  taps.tapping = tapping;
  taps.camera = *camera;

  SceneObject& canvasObject = scene.createObject("Editor interface");
  RectTransform& canvas = widgets::screenCanvas(canvasObject).rectTransform();
  Text& status = buildEditorPanel(canvas, state, portrait);
  auto& keeper = root.addComponent<EditorStatus>();
  keeper.status = status;
}
}  // namespace

void registerEditorScenes(Engine& engine) {
  engine.registerScene(editor_scenes::editor, buildEditorScene);
  registerEditorPlaytest(engine);
}
