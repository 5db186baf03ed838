/*
 * Turns raw device reports into one frame's input state and serves it through static accessors.
 * The feed's helpers edit a map of fingers; Take compares the feed with what it remembered from
 * its previous call to work out phases, deltas and down/up edges. It then lets the modal handler
 * and the hooks rewrite the result before it is read. Take both consumes the feed's taps and
 * finished fingers and moves the remembered state on, so a second call in one frame would lose
 * that frame's edges.
 */
#include "platform/input/input.hpp"

#include "platform/engine/engine.hpp"
#include "platform/services/services.hpp"

namespace hx {

// Flips y to a bottom-left origin: on a 720-high screen, y 100 is stored as 620. An existing entry
// is replaced, so a finger lifted and pressed again before the next Take appears to have stayed
// down.
void InputFeed::TouchDown(int finger, float x, float y) {
  fingers[finger] = Finger{{x, static_cast<float>(screenHeight) - y}, true, false};
}
void InputFeed::TouchMove(int finger, float x, float y) {
  auto it = fingers.find(finger);
  if (it != fingers.end()) it->second.position = {x, static_cast<float>(screenHeight) - y};
}
// Only marks the finger. The entry must survive until Take, which reports it once as Ended and
// then erases it.
void InputFeed::TouchLift(int finger) {
  auto it = fingers.find(finger);
  if (it != fingers.end()) it->second.down = false;
}
void InputFeed::TouchCancel(int finger) {
  auto it = fingers.find(finger);
  if (it != fingers.end()) it->second.cancelled = true;
}
void InputFeed::PointerGui(float x, float y) { pointer = {x, static_cast<float>(screenHeight) - y}; }

void InputState::Take(InputFeed& feed) {
  screenWidth = feed.screenWidth;
  screenHeight = feed.screenHeight;

  touches.clear();
  // Collects the fingers still down, which become the baseline for the next frame's deltas.
  std::map<int, Vec2> now;
  for (auto it = feed.fingers.begin(); it != feed.fingers.end();) {
    const auto& [id, f] = *it;
    Touch t;
    t.fingerId = id;
    t.position = f.position;
    t.fromPointer = f.fromPointer;
    auto last = lastFingers_.find(id);
    if (last == lastFingers_.end()) {
      t.phase = TouchPhase::Began;
    } else {
      t.deltaPosition = f.position - last->second;
      t.phase = (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    // Overrides the phase chosen above, with cancel winning over lift. A finger pressed and lifted
    // between two calls is therefore reported once, as Ended, without a Began.
    if (f.cancelled)
      t.phase = TouchPhase::Canceled;
    else if (!f.down)
      t.phase = TouchPhase::Ended;
    touches.push_back(t);
    if (f.cancelled || !f.down) {
      it = feed.fingers.erase(it);  // the finger is gone after this frame
    } else {
      now[id] = f.position;
      ++it;
    }
  }
  lastFingers_ = std::move(now);

  mousePosition = feed.pointer;
  // An edge is a difference from the last frame: held now but not before is down, the reverse is
  // up.
  for (int b = 0; b < 3; ++b) {
    mouseHeld[b] = feed.mouse[b];
    mouseDown[b] = feed.mouse[b] && !lastMouse_[b];
    mouseUp[b] = !feed.mouse[b] && lastMouse_[b];
  }
  lastMouse_ = feed.mouse;

  // A tap counts as held for this call only. Since the taps are cleared below, the next call finds
  // the key in lastKeys_ but no longer held, and reports it as up.
  std::set<std::string, std::less<>> held(feed.keysHeld.begin(), feed.keysHeld.end());
  for (const auto& k : feed.keyTaps) held.insert(k);
  keysDown.clear();
  keysUp.clear();
  for (const auto& k : held)
    if (!lastKeys_.count(k)) keysDown.insert(k);
  for (const auto& k : lastKeys_)
    if (!held.count(k)) keysUp.insert(k);
  keysHeld = held;
  // Remembered before the modal handler and hooks run, so a key they remove from the state does
  // not count as newly pressed next frame.
  lastKeys_ = held;
  feed.keyTaps.clear();

  axes = feed.axes;
  std::set<std::string, std::less<>> buttons(feed.buttonsHeld.begin(), feed.buttonsHeld.end());
  // The standard virtual button: the left mouse button or the left control key.
  if (mouseHeld[0] || held.count("LeftControl")) buttons.insert("Fire1");
  buttonsDown.clear();
  for (const auto& b : buttons)
    if (!lastButtons_.count(b)) buttonsDown.insert(b);
  buttonsHeld = buttons;
  lastButtons_ = buttons;
  acceleration = feed.acceleration;
  if (modal) modal(*this);
  // A copy: a hook may remove itself.
  const auto hooks = hooks_;
  // Because of the copy, a hook removed by an earlier one still runs this time.
  for (const auto& [id, hook] : hooks) hook(*this);
}

int InputState::AddHook(std::function<void(InputState&)> hook) {
  hooks_.emplace_back(nextHook_, std::move(hook));
  return nextHook_++;
}

void InputState::RemoveHook(int id) {
  std::erase_if(hooks_, [id](const auto& h) { return h.first == id; });
}

namespace {
InputState& in() { return Engine::current().input(); }
}  // namespace

const std::vector<Touch>& Input::touches() { return in().touches; }
int Input::touchCount() { return static_cast<int>(in().touches.size()); }
// An index out of range gives a default Touch, whose phase is Began, so check touchCount first.
Touch Input::GetTouch(int i) {
  const auto& t = in().touches;
  if (i < 0 || static_cast<std::size_t>(i) >= t.size()) return {};
  return t[static_cast<std::size_t>(i)];
}
Vec2 Input::mousePosition() { return in().mousePosition; }
// The range test comes first, so a bad button number is false and never indexes the array.
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && in().mouseHeld[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && in().mouseDown[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && in().mouseUp[static_cast<std::size_t>(b)]; }
bool Input::GetKey(std::string_view k) { return in().keysHeld.count(k) > 0; }
bool Input::GetKeyDown(std::string_view k) { return in().keysDown.count(k) > 0; }
bool Input::GetKeyUp(std::string_view k) { return in().keysUp.count(k) > 0; }
// An axis the feed has not set reads as 0.
float Input::GetAxis(std::string_view a) {
  auto it = in().axes.find(a);
  return it == in().axes.end() ? 0.0f : it->second;
}
bool Input::GetButton(std::string_view b) { return in().buttonsHeld.count(b) > 0; }
bool Input::GetButtonDown(std::string_view b) { return in().buttonsDown.count(b) > 0; }
Vec3 Input::acceleration() { return in().acceleration; }
void Input::LockCursor(bool locked) { in().cursorLocked = locked; }
bool Input::cursorLocked() { return in().cursorLocked; }

int Screen::width() { return in().screenWidth; }
int Screen::height() { return in().screenHeight; }
int Screen::sleepTimeout() { return Engine::current().services().sleepTimeout; }
void Screen::SetSleepTimeout(int t) { Engine::current().services().sleepTimeout = t; }

}  // namespace hx
