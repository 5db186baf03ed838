/*
 * Turns each frame's touches into callbacks on one of five lists, chosen by phase; on desktop,
 * with a static switch on, it reads the mouse as well. Update picks the route, and both routes
 * flip y before calling out. Listeners reach the shared instance through SharedHandler and add
 * themselves to its lists with +=. A list without listeners is skipped.
 */
#include "flight/touch_handler.hpp"

#include "platform/input/input.hpp"
#include "platform/services/services.hpp"

namespace heliops {

bool TouchHandler::stimulateMouseTouches = false;
float TouchHandler::frequency = 20;
hx::EngineRef<TouchHandler> TouchHandler::handler;

void TTouches::operator()(int finger, hx::Vec2 p) const {
  // A callback may register more; walk by index over the ones present now.
  const std::size_t n = fns_.size();
  for (std::size_t i = 0; i < n; ++i) fns_[i](finger, p);
}

TouchHandler* TouchHandler::SharedHandler() {
  // A live handler is reused, so repeated calls all register on the same lists; a new object is
  // made only when the handle is empty.
  if (TouchHandler* h = handler.get()) return h;
  hx::GameObject* o = hx::Engine::current().CreateObject("TouchHandler");
  auto* h = o->AddComponent<TouchHandler>();
  handler = h;
  return h;
}

void TouchHandler::Awake() { lastTime = static_cast<float>(hx::Time::time()); }

void TouchHandler::Update() {
  const hx::Platform pl = hx::Application::platform();
  const bool desktop = pl == hx::Platform::Windows || pl == hx::Platform::MacOS;
  if (desktop && stimulateMouseTouches) {
    MouseSimulation();
    // The mouse is simulated above; the list still brings the other fingers: a touch screen's,
    // and the keyboard's and the pad's presses on the on-screen buttons.
    TouchList(true);
  } else {
    TouchList(false);
  }
}

void TouchHandler::MouseSimulation() {
  const float W = static_cast<float>(hx::Screen::width()), H = static_cast<float>(hx::Screen::height());
  const hx::Vec2 m = hx::Input::mousePosition();
  // Input y grows upwards: on a screen 720 high, a mouse at y = 700 is reported at 20.
  const hx::Vec2 p{m.x, H - m.y};
  bool button2Called = false;
  // The button number serves as the finger id, 0 to 2, while moves and cancels carry -1.
  for (int b = 0; b < 3; ++b) {
    bool called = false;
    if (hx::Input::GetMouseButtonDown(b) && !onTouchesBegin.empty()) {
      onTouchesBegin(b, p);
      called = true;
    } else if (hx::Input::GetMouseButtonUp(b) && !onTouchesEnded.empty()) {
      onTouchesEnded(b, p);
      called = true;
    }
    if (b == 2) button2Called = called;
  }
  // An event delivered for button 2 ends this frame's mouse work; events of buttons 0 and 1 still
  // let a move follow.
  if (button2Called) return;
  const bool moved = hx::Input::GetAxis("Mouse X") != 0 || hx::Input::GetAxis("Mouse Y") != 0;
  if (moved && !onTouchesMoved.empty()) {
    // A cancel goes out only when no move did, and repeats each frame while the pointer rests
    // outside the window.
    onTouchesMoved(-1, p);
  } else if ((m.x < 0 || m.x > W || m.y < 0 || m.y > H) && !onTouchesCancelled.empty()) {
    onTouchesCancelled(-1, p);
  }
}

void TouchHandler::TouchList(bool skipPointer) {
  const float H = static_cast<float>(hx::Screen::height());
  // A copy: callbacks may change the scene, never the input of this frame.
  const std::vector<hx::Touch> touches = hx::Input::touches();
  for (const hx::Touch& t : touches) {
    if (skipPointer && t.fromPointer) continue;
    const hx::Vec2 p{t.position.x, H - t.position.y};
    const TTouches* list = nullptr;
    switch (t.phase) {
      case hx::TouchPhase::Began:
        list = &onTouchesBegin;
        break;
      case hx::TouchPhase::Moved:
        list = &onTouchesMoved;
        break;
      case hx::TouchPhase::Stationary:
        list = &onTouchesStationary;
        break;
      case hx::TouchPhase::Ended:
        list = &onTouchesEnded;
        break;
      case hx::TouchPhase::Canceled:
        list = &onTouchesCancelled;
        break;
    }
    if (list && !list->empty()) (*list)(t.fingerId, p);
  }
}

void TouchHandler::Describe(hx::Fields& f) {
  f.Field("stimulateMouseTouches", stimulateMouseTouches);
  f.Field("frequency", frequency);
  f.Field("lastTime", lastTime);
}

}  // namespace heliops
