// The touch dispatcher: one per scene, turning this frame's touches (or, on desktop
// platforms, the mouse) into callbacks by phase, positions in GUI pixels (origin top-left).
#pragma once
#include <functional>
#include <vector>

#include "platform/engine/engine.hpp"

namespace heliops {

// A multicast list of (finger id, GUI position) callbacks.
class TTouches {
 public:
  using Fn = std::function<void(int, hx::Vec2)>;
  TTouches& operator+=(Fn fn) {
    fns_.push_back(std::move(fn));
    return *this;
  }
  bool empty() const { return fns_.empty(); }
  std::size_t size() const { return fns_.size(); }
  void operator()(int finger, hx::Vec2 p) const;

 private:
  std::vector<Fn> fns_;
};

class TouchHandler : public hx::Component {
  HX_COMPONENT(TouchHandler)
 public:
  static bool stimulateMouseTouches;
  static float frequency;
  static hx::EngineRef<TouchHandler> handler;

  float lastTime = 0;
  TTouches onTouchesBegin;
  TTouches onTouchesMoved;
  TTouches onTouchesCancelled;
  TTouches onTouchesEnded;
  TTouches onTouchesStationary;

  // The scene's dispatcher, created on demand.
  static TouchHandler* SharedHandler();

  void Awake() override;
  void Update() override;
  void Describe(hx::Fields& f) override;

 private:
  void MouseSimulation();
  void TouchList(bool skipPointer);  // skipPointer: the mouse's own finger is left to MouseSimulation
};

}  // namespace heliops
