/*
 * Wraps a coroutine in a move-only owner and records, at each co_await, what it is waiting for.
 * The type awaited selects an await_transform overload, which writes the wait into the promise and
 * suspends; whoever drives the routine reads the promise to decide when to call resume again. The
 * body does not start until the first resume.
 */
#pragma once
// Waiting routines: C++20 coroutines resumed by the frame loop.
//   Routine Blink() { co_await WaitSeconds{2}; ...; co_await WaitEndOfFrame{}; }
#include <exception>
#include <utility>

#include "engine/core/Coroutine.h"

namespace qh {

struct WaitSeconds {
  float seconds;
};
struct WaitEndOfFrame {};
struct WaitNextFrame {};

class Routine {
 public:
  enum class Wait { None, Seconds, EndOfFrame, NextFrame };

  struct promise_type {
    Wait wait = Wait::None;
    float seconds = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    // Suspending at the end keeps the coroutine frame alive, so done() and the stored error can
    // still be read after the body finishes; reset() then frees it.
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // The exception is kept here until resume() hands it to its caller.
    void unhandled_exception() { error = std::current_exception(); }

    // Declaring await_transform at all limits co_await in a Routine to the types overloaded here.
    coro::suspend_always await_transform(WaitSeconds w) {
      wait = Wait::Seconds;
      seconds = w.seconds;
      return {};
    }
    coro::suspend_always await_transform(WaitEndOfFrame) {
      wait = Wait::EndOfFrame;
      return {};
    }
    coro::suspend_always await_transform(WaitNextFrame) {
      wait = Wait::NextFrame;
      return {};
    }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  // Needs a valid handle: unlike done() and resume(), it does not check for an empty Routine.
  promise_type& promise() { return h_.promise(); }
  // Runs to the next wait; rethrows what the routine threw.
  void resume() {
    if (done()) return;
    // A routine that finishes in this step then shows None instead of its previous wait.
    h_.promise().wait = Wait::None;
    h_.resume();
    if (auto e = h_.promise().error) {
      h_.promise().error = nullptr;
      std::rethrow_exception(e);
    }
  }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

}  // namespace qh
