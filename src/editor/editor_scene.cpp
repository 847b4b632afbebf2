// The "Editor" scene: the level being edited, built by the game's own level builder but held still (no interface,
// no controller, time stopped), under the level's camera, free to pan; taps on the map paint, place, select or
// move with the tool in hand; the side panel does the rest. Each action reloads the scene, which rebuilds the view
// from the level as it now stands.
#include <algorithm>
#include <cmath>

#include "camera/camera_movement.h"
#include "camera/camera_tapping.h"
#include "camera/camera_zoom_gesture.h"
#include "camera/ground_plane.h"
#include "editor/editor_panel.h"
#include "editor/editor_playtest.h"
#include "editor/editor_state.h"
#include "editor/map_rows.h"
#include "editor/name_keyboard.h"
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
#include "routes/path_selection.h"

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
      case EditorState::Tool::wind: {
        static const char* winds[] = {"north", "northEast", "southEast", "south", "southWest", "northWest"};
        std::string wind = winds[state.windIndex % 6];
        // The same wind again takes it away.
        const LevelDocument::Json& scene = state.session->document().scene;
        bool same = scene.contains("map") && mapWindAt(scene["map"], at) == wind;
        state.act("wind " + where + " " + (same ? "none" : wind));
        break;
      }
      case EditorState::Tool::select:
        if (std::optional<PieceRef> piece = pieceAt(state.session->document(), at, state.selected)) {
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

// Keeps the status line up with the solver while it searches, and notes where the view was moved.
class EditorStatus : public Component {
 public:
  Ref<Text> status;
  Ref<SceneObject> rig;

  void lateUpdate() override {
    EditorState& state = engine().shared<EditorState>();
    if (SceneObject* r = rig.get()) {
      state.viewPosition = r->transform().position();
      state.viewInPortrait = engine().device().isPortrait();
    }
  }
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

// Marks over pieces of the map (the selected one, those with a fault), kept over their ground points as the view
// moves: interface elements at the screen points of world points, in canvas units.
class PieceMarks : public Component {
 public:
  struct Mark {
    Ref<RectTransform> rect;
    Vec3 at;
  };
  Ref<Camera> camera;
  Ref<Canvas> canvas;
  std::vector<Mark> marks;

  void lateUpdate() override {
    Camera* view = camera.get();
    Canvas* c = canvas.get();
    if (!view || !c) return;
    for (const Mark& mark : marks)
      if (RectTransform* rect = mark.rect.get()) {
        Vec3 screen = view->worldToScreenPoint(mark.at);
        rect->setAnchoredPosition(Vec2{screen.x, screen.y} / c->scaleFactor());
        rect->object().setActive(screen.z > 0);
      }
  }
};

void markPieces(PieceMarks& marks, RectTransform& canvas, const EditorState& state) {
  RectTransform& layer = widgets::stretch(widgets::child(canvas, "Piece marks"));
  // A fault hangs under its piece's point, the selection stands over it, so both show on one piece.
  auto mark = [&](const PieceRef& piece, const std::string& text, Color color, float pivotY) {
    std::optional<Vec3> at = pieceGroundPoint(state.session->document(), piece);
    if (!at) return;
    Image& pill = widgets::panel(layer, "Mark " + text, color);
    pill.raycastTarget = false;
    widgets::place(pill.rectTransform(), {0, 0}, {0.5f, pivotY}, {0, 0}, {12 + 7 * static_cast<float>(text.size()), 20});
    Text& label = widgets::label(pill.rectTransform(), "Text", 11, TextAlignment::center, widgets::iconInk);
    widgets::stretch(label.rectTransform());
    label.setText(text);
    marks.marks.push_back({pill.rectTransform(), *at + Vec3{0, 8, 0}});
  };
  for (const LevelFault& fault : state.session->faults())
    if (!fault.block.empty()) mark({fault.block, fault.index, ""}, "fault: " + fault.field, Color::hex(0xff8a80), 1);
  if (state.selected) mark(*state.selected, "selected", Color::hex(0xf2c230), 0);
}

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
  Ref<SceneObject> rig;
  if (state.shown) {
    BuiltLevel built = state.shown->build(scene, DocumentLevel::Use::view);
    // Nothing runs: the level's controller never starts and strokes draw no routes; the rest stands as built
    // (the airplanes take their models from the planes manager as the level wakes).
    if (LevelManager* manager = built.manager.get()) manager->setEnabled(false);
    if (PathSelection* drawing = built.routeDrawing.selection.get()) drawing->setEnabled(false);
    camera = built.camera.camera.get();
    rig = built.camera.rig;
    // The view stays where it is dragged (on real time: the level's own time stands still), over rebuilds too.
    if (CameraMovement* movement = built.camera.movement.get()) {
      movement->ignoreTimeScale = true;
      movement->focusMovementEnabled = false;
    }
    if (SceneObject* r = rig.get(); r && state.viewPosition && state.viewInPortrait == portrait)
      r->transform().setPosition(*state.viewPosition);
  }
  if (!camera) camera = &fallbackCamera(scene);
  if (state.fieldOfView > 0) {
    camera->fieldOfView = state.fieldOfView;
  } else if (portrait) {
    camera->fieldOfView *= 0.6f;  // the level's portrait frame is made for a tall screen; the map's part is wide
  }
  // The map keeps the part of the screen the panel leaves.
  camera->viewport = editorMapViewport(portrait);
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
  auto& marks = root.addComponent<PieceMarks>();
  marks.camera = *camera;
  marks.canvas = *canvasObject.getComponent<Canvas>();
  markPieces(marks, canvas, state);
  Text& status = buildEditorPanel(canvas, state, portrait);
  if (state.naming) buildNameKeyboard(canvas, state);
  auto& keeper = root.addComponent<EditorStatus>();
  keeper.status = status;
  keeper.rig = rig;
  // The wheel and pinching zoom, as on the world map.
  auto& zoom = root.addComponent<CameraZoomGesture>();
  zoom.eventSystem = Ref<Component>(events);
  Ref<Camera> view(*camera);
  zoom.onZoom = [view, &state](bool zoomIn) {
    Camera* c = view.get();
    if (!c) return;
    c->fieldOfView = std::clamp(c->fieldOfView * (zoomIn ? 0.8f : 1.25f), 10.0f, 80.0f);
    state.fieldOfView = c->fieldOfView;
  };
}
}  // namespace

void registerEditorScenes(Engine& engine) {
  engine.registerScene(editor_scenes::editor, buildEditorScene);
  registerEditorPlaytest(engine);
}
