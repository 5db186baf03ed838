// Resumable routines: C++20 coroutines that wait a frame or seconds of game time.
//
//   hx::Routine Typing() { for (char ch : text) { ... co_await hx::WaitForSeconds(0.05); } }
//   StartCoroutine(Typing());
//
// A routine runs at once up to its first wait, resumes at step 7 of a later frame, and
// ends when its object is destroyed or deactivated. Never hold a raw pointer to another
// object across a wait: hold a Ref and check it after resuming.
#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace hx {

class Routine {
 public:
  struct promise_type {
    double waitSeconds = -1;  // >= 0: wait this long in game time
    bool waitFrame = false;
    bool realtime = false;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }

 private:
  Handle h_{};
};

struct WaitForSeconds {
  double seconds;
  explicit WaitForSeconds(double s) : seconds(s < 0 ? 0 : s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitSeconds = seconds;
    h.promise().realtime = false;
  }
  void await_resume() const noexcept {}
};

// Unscaled time: keeps counting while the time scale is 0.
struct WaitForSecondsRealtime {
  double seconds;
  explicit WaitForSecondsRealtime(double s) : seconds(s < 0 ? 0 : s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitSeconds = seconds;
    h.promise().realtime = true;
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().waitFrame = true; }
  void await_resume() const noexcept {}
};

}  // namespace hx
