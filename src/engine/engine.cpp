/*
 * Owns the current scene and drives it one frame at a time. step() settles the frame's length,
 * takes input from the replay or the platform, runs the scene's phases in a fixed order, renders,
 * and then carries out destroys and any scene load. loadScene only records a request, so hooks may
 * call it while the scene is running. loadSceneNow destroys the current scene at once, so it must
 * not be called from code that the scene itself is running.
 */
#include "engine/engine.h"

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/overlay.h"
#include "engine/render/render_world.h"
#include "engine/ui/ui_system.h"

Engine::Engine(EngineOptions options, std::unique_ptr<Platform> platform)
    : options_(std::move(options)), platform_(platform ? std::move(platform) : std::make_unique<NullPlatform>()) {
  device_.setScreenSize(options_.width, options_.height);
  device_.dataFolder = Device::defaultDataFolder();
  // Settings are laid down in layers, each replacing the one before: defaults, the machine's date
  // and language, the platform's description, then the options. Headless runs skip the machine
  // layer, which keeps them repeatable.
  if (!platform_->isHeadless()) {
    device_.today = platform_->machine.localDate();
    if (std::string locale = platform_->machine.locale(); !locale.empty())
      device_.systemLanguage = Device::languageCodeForLocale(locale);
  }
  platform_->describe(device_);
  // The command line beats the platform.
  if (!options_.dataFolder.empty()) device_.dataFolder = options_.dataFolder;
  if (options_.date) device_.today = *options_.date;
  if (options_.language) device_.systemLanguage = Device::languageCodeForLocale(*options_.language);
  random_.initState(options_.seed);
  audio_ = std::make_unique<Audio>(Audio::chooseBackend(platform_->isHeadless()));
  haptics_ = Haptics::chooseBackend(platform_->isHeadless());
  // A placeholder, so that step() has a scene to work on before the first load.
  scene_ = std::make_unique<Scene>(*this, "Empty");
  Log::setFrame(0);
  // A run on another day or language than a headless one says so: its log then tells how to replay it.
  if (device_.today != Device::fixedDate || device_.systemLanguage != Device::fixedLanguage)
    Log::info("Local date " + device_.today.iso() + ", system language " + std::to_string(device_.systemLanguage));
}

Engine::~Engine() {
  // The scene goes first, while the shared assets and the engine's other members still exist for
  // its objects to use as they are destroyed.
  scene_.reset();
  shared_.clear();
}


void Engine::registerScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

std::vector<std::string> Engine::sceneNames() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : builders_) names.push_back(name);
  return names;
}

bool Engine::loadScene(const std::string& name, SceneArgs args) {
  if (!hasScene(name)) {
    Log::error("Scene '" + name + "' couldn't be loaded because it is not registered");
    return false;
  }
  // A later request in the same frame replaces this one.
  pendingScene_ = name;
  pendingArgs_ = std::move(args);
  return true;
}

bool Engine::loadSceneNow(const std::string& name, SceneArgs args) {
  if (!loadScene(name, std::move(args))) return false;
  applyPendingLoad();
  return true;
}

void Engine::applyPendingLoad() {
  if (pendingScene_.empty()) return;
  std::string name = std::move(pendingScene_);
  // The request is cleared before the builder runs, so a loadScene call made by the builder
  // survives and is applied at the next opportunity.
  pendingScene_.clear();
  scene_.reset();  // the old scene's objects are destroyed before the new scene is built
  scene_ = std::make_unique<Scene>(*this, name, std::move(pendingArgs_));
  pendingArgs_ = {};
  builders_.at(name)(*scene_);
}

void Engine::resetRunState() {
  // Shared assets are not touched by a scene load, so what they gather during a run has to be
  // reset separately.
  for (auto& [type, asset] : shared_) asset->resetRunState();
}

void Engine::setReplay(Replay replay) { replay_.emplace(std::move(replay)); }

void Engine::step() {
  double seconds = options_.fixedDt;
  bool fixed = options_.fixedStep;
  if (replay_) {
    // A recorded frame length replaces the configured one; once the recording has no more, the
    // configured step applies again.
    if (auto recorded = replay_->nextFrameSeconds()) {
      seconds = *recorded;
      fixed = false;
    }
  }
  if (!platform_->isHeadless()) {
    // Waiting also paces a windowed replay or fixed-step run, although the measured time is then
    // ignored.
    double real = platform_->waitForNextFrame(device_.targetFrameRate);
    // A stall of 2 seconds advances the game by only 0.1.
    if (!options_.fixedStep && !replay_) seconds = std::min(real, 0.1);  // a long stall must not tunnel objects
  }
  // The clock moves before anything below reads it, so the whole frame shares one time.
  clock_.beginFrame(seconds, fixed);
  Log::setFrame(clock_.frameCount());
  audio_->advance(clock_.unscaledDeltaTime());

  // Last frame's overlay batches point at meshes that may be gone by now; this frame submits its own.
  if (OverlayList* overlay = scene_->findService<OverlayList>()) overlay->clear();

  PlatformEvents events;
  platform_->pollEvents(device_, events);
  if (events.quit) quitRequested_ = true;
  if (replay_) {
    // The replay is the run's only input: a click, a key or a lost focus in its window would play another game
    // than the same replay headless. Closing the window still ends it.
    replay_->feed(input_, clock_.unscaledTime());
  } else {
    for (const TouchEvent& e : events.touches) input_.push(e);
    if (events.backReleased) input_.pushBack();
    if (events.focus) input_.pushFocus(*events.focus);
    if (events.scroll != 0) input_.pushScroll(events.scroll);
  }
  // The camera is looked up when a position is asked for; without a main camera each point maps to
  // the origin.
  input_.beginFrame([this](Vec3 world) {
    Camera* camera = Camera::main(*scene_);
    if (!camera) return Vec2{0, 0};
    Vec3 s = camera->worldToScreenPoint(world);
    return Vec2{s.x, s.y};
  });
  // Recorded once the input is settled and before the scene acts on it, together with the length
  // the clock was given.
  if (recorder_) recorder_->recordFrame(clock_.unscaledTime(), seconds, fixed, input_);

  // This reference holds for the rest of the frame's scene work, because a requested load is
  // applied only after its last use.
  Scene& scene = *scene_;
  // Only a real change reaches the hooks; a repeated report of the same state is dropped.
  if (std::optional<bool> focus = input_.focusChange(); focus && *focus != hasFocus_) {
    hasFocus_ = *focus;
    scene.dispatchApplicationFocus(hasFocus_);
  }
  if (OverlayList* overlay = scene.findService<OverlayList>()) overlay->clear();
  // The order from here on is part of the game's behaviour: starts come before the first update,
  // physics before the updates that react to it, and late updates after the timed routines, so
  // they see what those changed.
  scene.runStarts();
  if (PhysicsWorld* physics = scene.findService<PhysicsWorld>()) physics->step(clock_.deltaTime());
  if (UiSystem* ui = scene.findService<UiSystem>()) ui->processPointer(input_);  // clicks before the frame steps
  scene.runUpdates();
  scene.routines().resumeTimed();
  scene.runLateUpdates();
  if (RenderWorld* render = scene.findService<RenderWorld>()) render->settings.shaderTime = static_cast<float>(clock_.time());
  if (UiSystem* ui = scene.findService<UiSystem>()) {
    if (options_.drawFrames)
      ui->render(scene.service<OverlayList>());
    else
      ui->layout();
  }
  platform_->render(scene);
  scene.routines().resumeEndOfFrame();
  // Destroys wait until rendering and the end-of-frame routines are done, so an object marked
  // during this frame still takes part in both.
  scene.runDestroys();
  // The new scene is built here but takes its first step in the next frame; afterFrame already
  // sees it.
  applyPendingLoad();
  audio_->present();
  if (afterFrame) afterFrame();
}

void Engine::stepFrames(int frames) {
  // A quit request does not cut a frame short; it only prevents the next one.
  for (int i = 0; i < frames && !quitRequested_; ++i) step();
}

// The argument is a point on the engine's clock, not a duration: a second call with the same value
// steps no frame. The small tolerance absorbs rounding, since sixty steps of 1/60 may add up to
// just under 1 and would otherwise cost an extra frame.
void Engine::runUntil(double realSeconds) {
  while (clock_.unscaledTime() + 1e-9 < realSeconds && !quitRequested_) step();
}
