#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the engine once per frame.
//
//   Routine Blink::flash() {
//     renderer->setEnabled(false);
//     co_await wait(0.2f);        // scaled seconds
//     renderer->setEnabled(true);
//   }
//   startRoutine(flash());        // the first step runs at once, up to the first co_await
//
// A routine may wait on wait(s), waitReal(s), nextFrame(), endOfFrame(), waitUntil(condition) or another
// Routine (which starts at once and resumes the caller, in the same frame, when it ends).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object.h"

class Component;
struct RoutineTask;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { none, seconds, realSeconds, nextFrame, endOfFrame, condition, child };
  Kind kind = Kind::none;
  double seconds = 0;
  std::function<bool()> condition;  // for condition: resume when it answers true
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineTask* task = nullptr;  // the running chain this frame belongs to
    Handle parent;                // the routine waiting on this one, if any
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }  // lazy: runs when started or awaited
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it as a child: it starts at once and the caller resumes when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle caller);
  void await_resume() {}

  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// An awaitable pause of one of the kinds above.
struct Wait {
  RoutineWait what;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle caller);
  void await_resume() const noexcept {}
};

Wait wait(float seconds);      // scaled game time
Wait waitReal(float seconds);  // real time, ignores the time scale
Wait nextFrame();              // resumes in the next frame, after the frame steps
Wait endOfFrame();             // resumes at the end of this frame, after rendering
Wait waitUntil(std::function<bool()> condition);  // checked once per frame from the next frame on

// Names a started routine so it can be stopped; zero means none.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Clock;

// One running chain of routines (the started routine and the children it waits on).
struct RoutineTask {
  uint64_t id = 0;
  class RoutineScheduler* scheduler = nullptr;
  Routine::Handle root;
  Routine::Handle leaf;  // the innermost routine, the one that waits
  Component* owner = nullptr;  // for stopping by owner only; the scheduler drops tasks before owners die
  RoutineWait wait;
  int64_t waitFrame = 0;      // frame in which the current wait began
  double waitUntilTime = 0;   // for timed waits
  bool running = false;
  bool stopped = false;
  bool finished = false;
  std::exception_ptr error;
};

// Runs the routines of one scene in the order they were started.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle start(Routine routine, Component* owner);
  void stop(RoutineHandle handle);
  void stopAllOwnedBy(const Component* owner);
  bool isRunning(RoutineHandle handle) const;
  size_t runningCount() const;

  // Frame phases (engine only).
  void resumeTimed();       // seconds, real seconds, next frame and conditions
  void resumeEndOfFrame();  // end-of-frame waits

  // Called from awaiters while a routine runs.
  void noteWait(RoutineTask& task);

 private:
  void resume(RoutineTask& task);
  void destroyFrames(RoutineTask& task);
  void sweep();
  bool isDue(const RoutineTask& task) const;

  const Clock& clock_;
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  uint64_t nextId_ = 1;
  int depth_ = 0;  // resumptions under way; the task list is swept only at depth 0
};
