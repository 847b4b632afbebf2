#include "anim/animation_behaviour.h"

#include <functional>

#include "engine/engine.h"

double AnimationBehaviour::currentTime() const { return engine().clock().now(ignoreTimeScale); }

void AnimationBehaviour::beginAnimation() { begin(false); }

void AnimationBehaviour::beginAnimationBack() { begin(true); }

void AnimationBehaviour::begin(bool backwards) {
  // The start time goes first: enabling may run onEnable, which must see a run under way and not start another.
  startTime = currentTime();
  playBack = backwards;
  driver_ = Driver::frameStep;
  ++runsBegun_;
  setEnabled(true);
  onAnimationBegin();
  step();  // the start state shows in this frame already
  tellListeners([this](Callback& c) { c.animationBegin(*this); });
}

void AnimationBehaviour::resetAnimation(bool backwards) {
  playBack = backwards;
  onAnimationBegin();
  tellListeners([this](Callback& c) { c.animationBegin(*this); });
}

void AnimationBehaviour::step() {
  if (!startTime) return;
  float d = playBack ? durationBack : duration;
  double elapsed = currentTime() - *startTime;
  // A zero-length run shows its end progress for one step, then ends, instead of dividing by zero.
  double t = d > 0 ? elapsed / d : (elapsed > 0 ? 2.0 : 1.0);
  if (t > 1) {
    startTime.reset();
    endRun(true);
    return;
  }
  float p = playBack ? 1 - backCurve.evaluate(static_cast<float>(t)) : curve.evaluate(static_cast<float>(t));
  onAnimationProgress(p);
  tellListeners([this, p](Callback& c) { c.animationProgress(*this, p); });
}

void AnimationBehaviour::endRun(bool canRestart) {
  onAnimationDone();
  CompletionAction action = playBack ? onBackCompletion : onCompletion;
  tellListeners([this](Callback& c) { c.animationDone(*this); });
  switch (action) {
    case CompletionAction::none: break;
    case CompletionAction::disable: object().setActive(false); break;
    case CompletionAction::destroy: object().destroy(); break;
    case CompletionAction::loop:
      if (canRestart) beginAnimation();
      break;
  }
}

namespace {
// Hands a run back to the frame step when the routine that drove it is dropped before the run ends
// (its owner stopped it, or was deactivated), so the animation is never left playing with nobody stepping it.
struct RoutineRunGuard {
  Ref<AnimationBehaviour> animation;
  std::function<void()> release;
  ~RoutineRunGuard() {
    if (animation) release();
  }
};
}  // namespace

Routine AnimationBehaviour::animationRoutine() {
  Ref<AnimationBehaviour> self(this);
  startTime = currentTime();
  driver_ = Driver::routine;
  const uint64_t run = ++runsBegun_;
  RoutineRunGuard guard{self, [this, run] {
                          if (runsBegun_ == run) driver_ = Driver::frameStep;
                        }};
  step();
  // `self` is checked first every time: the animation may be destroyed while a caller waits on this routine.
  while (self && runsBegun_ == run && isPlaying()) {
    bool heldAtWait = paused_;
    co_await endOfFrame();
    if (!self || runsBegun_ != run) co_return;
    if (!heldAtWait) step();
  }
}

void AnimationBehaviour::invokeProgress(bool done, float progress, bool backwards) {
  playBack = backwards;
  if (done)
    onAnimationDone();
  else
    onAnimationProgress(backwards ? backCurve.evaluate(progress) : curve.evaluate(progress));
}

void AnimationBehaviour::registerCallback(Callback& callback) {
  callbacks.push_back(Listener{&callback, callback.alive_});
}

template <class F>
void AnimationBehaviour::tellListeners(F&& tell) {
  // Indexes: a listener may register another while being told; that one hears from the next event on.
  size_t count = callbacks.size();
  for (size_t i = 0; i < count; ++i) {
    Listener listener = callbacks[i];
    if (!listener.alive.expired()) tell(*listener.callback);
  }
}

float AnimationBehaviour::mapProgress(float progress, float start, float end, bool clamped) {
  if (clamped && progress < start) return 0;
  if (clamped && progress > end) return 1;
  if (end == start) return progress < start ? 0.0f : 1.0f;  // an empty interval is a step, not a division by zero
  return (progress - start) / (end - start);
}

void AnimationBehaviour::update() {
  if (driver_ == Driver::routine) return;  // the routine steps it, and honours the pause
  step();
}

void AnimationBehaviour::onStart() {
  if (startAnimation == AnimationStart::onStart && !isPlaying()) beginAnimation();
}

void AnimationBehaviour::onEnable() {
  if (startAnimation == AnimationStart::onEnable && !isPlaying()) beginAnimation();
}

void AnimationBehaviour::onDisable() {
  if (!isPlaying()) return;
  startTime.reset();
  // A disabled component cannot go on running, so a loop ends here instead of switching it back on.
  endRun(false);
}
