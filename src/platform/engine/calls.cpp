// Operations by name, delayed invocations and routines.
#include <algorithm>
#include <charconv>

#include "platform/engine/engine.hpp"

namespace hx {

namespace detail {
// A null component leaves the reference as it was. A destroyed one writes generation 0, because
// handleGeneration() reports 0 from then on.
void FillComponentRef(RefBase& r, const Component* c) {
  if (!c) return;
  r.kind = RefBase::Kind::Component;
  r.engine = c->handleEngine();
  r.index = c->handleIndex();
  r.generation = c->handleGeneration();
}
}  // namespace detail

// Generation 0 means no target. A component reference yields the object that owns the component,
// so both kinds can be used alike.
GameObject* RefBase::object() const {
  if (!generation) return nullptr;
  if (kind == Kind::Object) return detail::ResolveObject(engine, index, generation);
  Component* c = detail::ResolveComponent(engine, index, generation);
  return c ? &c->gameObject() : nullptr;
}

// Linear search in registration order, so the first of two operations with the same name wins.
const Ops::Fn* Ops::Find(std::string_view name) const {
  for (const auto& [n, fn] : ops_)
    if (n == name) return &fn;
  return nullptr;
}

int Ops::AsInt(const Arg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
  // Text is read up to the first character that does not fit: "12px" gives 12, while "abc" or "+5"
  // leaves v at 0.
  if (auto* s = std::get_if<std::string>(&a)) {
    int v = 0;
    std::from_chars(s->data(), s->data() + s->size(), v);
    return v;
  }
  return 0;
}

float Ops::AsFloat(const Arg& a) {
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  if (auto* s = std::get_if<std::string>(&a)) {
    // stof throws on text without a number and on values out of range; both become 0 here.
    try {
      return std::stof(*s);
    } catch (...) {
      return 0;
    }
  }
  return 0;
}

// Floats come out with six decimals, so 1.5 becomes "1.500000". An empty argument gives an empty
// string.
std::string Ops::AsString(const Arg& a) {
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&a)) return std::to_string(*f);
  return {};
}

// Builds one table per concrete class, the first time an instance needs it. Operations() must
// therefore register the same names whichever instance runs it.
const Ops& Clock::OpsOf(Component& c) {
  auto& slot = ops_[std::type_index(typeid(c))];
  if (!slot) {
    slot = std::make_unique<Ops>();
    c.Operations(*slot);
  }
  return *slot;
}

bool Engine::CallOp(Component& c, std::string_view op, const Arg& arg) {
  const Ops::Fn* fn = OpsOf(c).Find(op);
  if (!fn) {
    Debug("Trying to Invoke method: " + std::string(c.TypeName()) + "." + std::string(op) + " couldn't be called.");
    return false;
  }
  (*fn)(c, arg);
  return true;
}

// The name is checked when scheduling, so a misspelt one is reported at the call. A negative rate
// means a single shot.
void Engine::ScheduleInvoke(Component& c, std::string_view op, double delay, double rate) {
  if (!OpsOf(c).Find(op)) {
    Debug("Trying to Invoke method: " + std::string(c.TypeName()) + "." + std::string(op) + " couldn't be called.");
    return;
  }
  if (c.destroyed_) return;
  // Written as a negation so that a NaN delay also becomes 0.
  if (!(delay >= 0)) delay = 0;
  if (rate >= 0 && rate < 1e-3) rate = 1e-3;  // a zero rate would fire forever within one frame
  // The slot and generation stand in for a pointer, so an entry may outlast its component.
  invokes_.push_back(Invocation{time_ + delay, invokeSeq_++, c.slot_, c.generation_, std::string(op), rate});
  std::push_heap(invokes_.begin(), invokes_.end(), InvocationLater{});
}

// Entries are marked, not erased, which keeps the heap order intact. RunInvocationsAndRoutines
// drops them when they come up.
void Engine::CancelInvokes(Component& c, std::string_view op, bool all) {
  for (auto& inv : invokes_)
    if (inv.slot == c.slot_ && inv.gen == c.generation_ && (all || inv.op == op)) inv.cancelled = true;
}

// An empty name asks whether anything at all is scheduled for the component.
bool Engine::HasInvoke(const Component& c, std::string_view op) const {
  for (const auto& inv : invokes_)
    if (!inv.cancelled && inv.slot == c.slot_ && inv.gen == c.generation_ && (op.empty() || inv.op == op)) return true;
  return false;
}

void Component::Invoke(std::string_view op, float delay) { Engine::current().ScheduleInvoke(*this, op, delay, -1); }
void Component::InvokeRepeating(std::string_view op, float delay, float rate) {
  // A negative rate would mean "once" to ScheduleInvoke, so it is raised to 0, which becomes 0.001
  // there.
  Engine::current().ScheduleInvoke(*this, op, delay, rate < 0 ? 0 : rate);
}
void Component::CancelInvoke() { Engine::current().CancelInvokes(*this, {}, true); }
void Component::CancelInvoke(std::string_view op) { Engine::current().CancelInvokes(*this, op, false); }
bool Component::IsInvoking(std::string_view op) const { return Engine::current().HasInvoke(*this, op); }
bool Component::InvokeNow(std::string_view op, const Arg& arg) {
  Engine& e = Engine::current();
  if (!e.OpsOf(*this).Find(op)) {
    Debug("Trying to Invoke method: " + std::string(TypeName()) + "." + std::string(op) + " couldn't be called.");
    return false;
  }
  (*e.OpsOf(*this).Find(op))(*this, arg);
  return true;
}

void Component::StartCoroutine(Routine routine) { Engine::current().StartRoutine(*this, std::move(routine)); }
void Component::StopAllCoroutines() { Engine::current().StopRoutines(*this); }

void Engine::StartRoutine(Component& c, Routine r) {
  // The handle is owned by hand from here on: each path below destroys it or leaves it in
  // routines_.
  Routine::Handle h = r.release();
  if (!h) return;
  if (c.destroyed_ || !c.owner_->activeInHierarchy_) {
    Debug("Coroutine couldn't be started because the game object '" + c.owner_->name + "' is inactive!");
    h.destroy();
    return;
  }
  // An index is kept, not a reference, because the resume may start other routines and reallocate
  // the vector.
  std::size_t index = routines_.size();
  routines_.push_back(RoutineSlot{h, c.slot_, c.generation_});
  // Runs at once up to its first wait.
  routines_[index].running = true;
  h.resume();
  RoutineSlot& slot = routines_[index];
  slot.running = false;
  if (slot.stopLater || h.done()) {
    h.destroy();
    slot.h = {};
    return;
  }
  auto& p = h.promise();
  // Without a timed wait the routine goes on in a later frame: started in frame 10, it resumes in
  // frame 11.
  slot.byFrame = p.waitFrame || p.waitSeconds < 0;
  slot.frame = frame_;
  slot.realtime = p.realtime;
  slot.due = (p.realtime ? unscaledTime_ : time_) + std::max(0.0, p.waitSeconds);
}

// Slots are emptied, not erased, since the routine walk may be going through routines_ by index at
// this moment.
void Engine::StopRoutines(Component& c) {
  for (auto& r : routines_) {
    if (r.h && r.slot == c.slot_ && r.gen == c.generation_) {
      // A routine stopping itself is still running: its frame goes after it suspends.
      if (!r.h.done() && r.running) {
        r.stopLater = true;
        continue;
      }
      r.h.destroy();
      r.h = {};
    }
  }
}

}  // namespace hx
