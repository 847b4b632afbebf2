/*
 * Drives chains of coroutines, where each chain is a task with a root routine and a leaf, the
 * innermost one, which is the one resumed. A wait suspends the leaf and notes in the task what it
 * waits for; the per-frame passes resume the tasks that are due. Awaiting a child makes it the
 * leaf, and its end hands control straight back to the parent. Destroying the root frees the whole
 * chain. Finished tasks leave the list only when no resumption is under way, because running code
 * still refers to them.
 */
#include "engine/routine.h"

#include <algorithm>

#include "engine/clock.h"

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  RoutineTask* task = p.task;
  // An error ends the whole chain: the parent is not resumed, and resume() rethrows the exception
  // to whoever drove the task.
  if (p.parent && task && !task->error) {
    task->leaf = p.parent;
    return p.parent;  // the caller goes on in the same frame
  }
  if (task) task->finished = true;
  // Nothing is left to continue, so control returns to the resume() call in the scheduler.
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  // Runs before the final suspension, so FinalAwaiter already sees the error there.
  if (task) task->error = std::current_exception();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  // Empty after release(), when the scheduler owns the frame instead.
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) {
  RoutineTask* task = caller.promise().task;
  // The child needs its parent and task before it runs: its own waits and its end look them up.
  // Returning its handle starts it at once, without a nested resume.
  handle_.promise().parent = caller;
  handle_.promise().task = task;
  task->leaf = handle_;
  task->wait = RoutineWait{RoutineWait::Kind::child, 0, nullptr};
  return handle_;
}

void Wait::await_suspend(Routine::Handle caller) {
  RoutineTask* task = caller.promise().task;
  task->leaf = caller;
  task->wait = what;
  task->scheduler->noteWait(*task);
}

// These only describe a wait. A timed one starts counting at co_await, when noteWait() sets the
// deadline, not when the object is made.
Wait wait(float seconds) { return Wait{{RoutineWait::Kind::seconds, seconds, nullptr}}; }
Wait waitReal(float seconds) { return Wait{{RoutineWait::Kind::realSeconds, seconds, nullptr}}; }
Wait nextFrame() { return Wait{{RoutineWait::Kind::nextFrame, 0, nullptr}}; }
Wait endOfFrame() { return Wait{{RoutineWait::Kind::endOfFrame, 0, nullptr}}; }
Wait waitUntil(std::function<bool()> condition) {
  return Wait{{RoutineWait::Kind::condition, 0, std::move(condition)}};
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& task : tasks_) destroyFrames(*task);
}

RoutineHandle RoutineScheduler::start(Routine routine, Component* owner) {
  if (!routine) return {};
  // Held by pointer so that the address stays put when the list grows; the promises keep a raw
  // pointer to the task.
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->scheduler = this;
  task->owner = owner;
  task->root = task->leaf = routine.release();
  task->root.promise().task = task.get();
  RoutineTask& t = *task;
  tasks_.push_back(std::move(task));
  resume(t);  // the first step runs at once
  // Taken before sweep(), which frees the task if its first step already ended it.
  RoutineHandle handle{t.id};
  sweep();
  return handle;
}

void RoutineScheduler::noteWait(RoutineTask& task) {
  task.waitFrame = clock_.frameCount();
  // A 0.2 second wait begun at game time 5 is due from 5.2 on.
  if (task.wait.kind == RoutineWait::Kind::seconds) task.waitUntilTime = clock_.time() + task.wait.seconds;
  if (task.wait.kind == RoutineWait::Kind::realSeconds)
    task.waitUntilTime = clock_.unscaledTime() + task.wait.seconds;
}

void RoutineScheduler::resume(RoutineTask& task) {
  // Resuming a coroutine that is already executing is undefined behaviour, so a running task is
  // refused.
  if (task.stopped || task.finished || task.running) return;
  task.running = true;
  task.wait = {};
  ++depth_;
  task.leaf.resume();
  --depth_;
  task.running = false;
  // A routine stopped from within its own step is only flagged at that moment; its frames are
  // destroyed here, once it has suspended.
  if (task.finished || task.stopped) {
    std::exception_ptr error = task.error;
    task.stopped = true;
    destroyFrames(task);
    if (error) std::rethrow_exception(error);
  }
}

void RoutineScheduler::destroyFrames(RoutineTask& task) {
  if (task.root) {
    Routine::Handle root = task.root;
    // Cleared before the destruction, since destructors of the routine's locals may call back into
    // the scheduler and must find no frame to destroy again.
    task.root = task.leaf = nullptr;
    root.destroy();  // children are owned by the awaiters inside their parents' frames
  }
}

void RoutineScheduler::stop(RoutineHandle handle) {
  for (auto& task : tasks_) {
    if (task->id != handle.id || task->stopped) continue;
    task->stopped = true;
    // The frame of a running routine is still executing, so resume() destroys it afterwards.
    if (!task->running) destroyFrames(*task);
  }
}

void RoutineScheduler::stopAllOwnedBy(const Component* owner) {
  for (auto& task : tasks_) {
    if (task->owner != owner || task->stopped) continue;
    task->stopped = true;
    if (!task->running) destroyFrames(*task);
  }
}

// Running here includes suspended and waiting; an id no longer in the list gives false.
bool RoutineScheduler::isRunning(RoutineHandle handle) const {
  for (const auto& task : tasks_)
    if (task->id == handle.id) return !task->stopped && !task->finished;
  return false;
}

size_t RoutineScheduler::runningCount() const {
  return std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->stopped && !t->finished; });
}

bool RoutineScheduler::isDue(const RoutineTask& task) const {
  if (task.waitFrame >= clock_.frameCount()) return false;  // never in the frame the wait began
  switch (task.wait.kind) {
    case RoutineWait::Kind::seconds: return clock_.time() >= task.waitUntilTime;
    case RoutineWait::Kind::realSeconds: return clock_.unscaledTime() >= task.waitUntilTime;
    case RoutineWait::Kind::nextFrame: return true;
    case RoutineWait::Kind::condition: return task.wait.condition();
    // End-of-frame waits have their own pass, and a task is not resumed for a child wait because
    // the child's end does that.
    default: return false;
  }
}

void RoutineScheduler::resumeTimed() {
  size_t count = tasks_.size();  // routines started during this pass wait for the next one
  for (size_t i = 0; i < count; ++i) {
    // Fetched by index because a resumed routine may start another, and the growing list would
    // invalidate iterators.
    RoutineTask& task = *tasks_[i];
    if (!task.stopped && !task.finished && !task.running && isDue(task)) resume(task);
  }
  sweep();
}

void RoutineScheduler::resumeEndOfFrame() {
  size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineTask& task = *tasks_[i];
    if (task.stopped || task.finished || task.running) continue;
    // Each task resumes at most once here: a second endOfFrame() belongs to the next frame's end.
    if (task.wait.kind == RoutineWait::Kind::endOfFrame) resume(task);
  }
  sweep();
}

void RoutineScheduler::sweep() {
  // A routine that starts another reaches this point through start() while it is itself being
  // resumed; erasing now could free a task still in use.
  if (depth_ > 0) return;
  std::erase_if(tasks_, [](const auto& t) { return t->stopped || t->finished; });
}
