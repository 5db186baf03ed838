// Components: the behaviour attached to scene objects, with the lifecycle the
// engine promises (see engine.hpp for the frame order).
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/assets.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/per_engine.hpp"
#include "platform/engine/ref.hpp"

namespace hx {

class GameObject;
class Transform;
class Component;
class Routine;

// The inspector: each component describes its public and named working fields.
// Readers (dumps, scripts) and rewriters (copies remapping internal references) implement it.
class Fields {
 public:
  virtual ~Fields() = default;
  virtual void Field(std::string_view name, float& v) = 0;
  virtual void Field(std::string_view name, double& v) = 0;
  virtual void Field(std::string_view name, int& v) = 0;
  virtual void Field(std::string_view name, bool& v) = 0;
  virtual void Field(std::string_view name, std::string& v) = 0;
  virtual void Field(std::string_view name, Vec3& v) = 0;
  virtual void Field(std::string_view name, RefBase& r) = 0;
  virtual void Field(std::string_view name, Asset& a) = 0;
  template <class T>
  void List(std::string_view name, std::vector<T>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      std::string n = std::string(name) + " " + std::to_string(i);
      if constexpr (std::is_same_v<T, bool>) {
        bool b = items[i];
        Field(n, b);
        items[i] = b;
      } else {
        Field(n, items[i]);
      }
    }
  }
};

// Arguments of invocable operations bound to buttons or called by name.
using Arg = std::variant<std::monostate, int, float, std::string>;

// The table of operations a component class can be invoked by name with.
class Ops {
 public:
  using Fn = std::function<void(Component&, const Arg&)>;
  template <class T>
  void Add(std::string_view name, void (T::*fn)()) {
    Put(name, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); });
  }
  template <class T>
  void Add(std::string_view name, void (T::*fn)(int)) {
    Put(name, [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(AsInt(a)); });
  }
  template <class T>
  void Add(std::string_view name, void (T::*fn)(float)) {
    Put(name, [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(AsFloat(a)); });
  }
  template <class T>
  void Add(std::string_view name, void (T::*fn)(std::string)) {
    Put(name, [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(AsString(a)); });
  }
  template <class T>
  void Add(std::string_view name, void (T::*fn)(const std::string&)) {
    Put(name, [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(AsString(a)); });
  }
  const Fn* Find(std::string_view name) const;
  const std::vector<std::pair<std::string, Fn>>& All() const { return ops_; }

  static int AsInt(const Arg& a);
  static float AsFloat(const Arg& a);
  static std::string AsString(const Arg& a);

 private:
  void Put(std::string_view name, Fn fn) { ops_.emplace_back(std::string(name), std::move(fn)); }
  std::vector<std::pair<std::string, Fn>> ops_;
};

// What a contact callback receives.
struct ContactPoint {
  Vec3 point;
  Vec3 normal;
};
struct Collision {
  Ref<GameObject> gameObject;  // the other object
  std::vector<ContactPoint> contacts;
  Vec3 relativeVelocity;
  GameObject* other() const { return gameObject.get(); }
};

enum CallbackBits : uint32_t {
  kCbUpdate = 1u << 0,
  kCbLateUpdate = 1u << 1,
  kCbFixedUpdate = 1u << 2,
  kCbGui = 1u << 3,
};

class Component {
 public:
  Component() = default;
  // Copies take the described state, never the engine's bookkeeping.
  Component(const Component& o) : enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // --- identity -----------------------------------------------------------------------
  virtual std::string_view TypeName() const = 0;
  virtual std::unique_ptr<Component> CloneComponent() const = 0;
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;
  uint32_t handleEngine() const { return engine_; }
  uint32_t handleIndex() const { return slot_; }
  // The most derived class's key (see ComponentCast); null for a component the engine did not make.
  const void* typeKey() const { return typeKey_; }
  uint32_t handleGeneration() const { return destroyed_ ? 0 : generation_; }
  template <class T>
  Ref<T> ref() {
    return Ref<T>(static_cast<T*>(this));
  }

  // --- enabled state --------------------------------------------------------------
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const { return live_; }

  // --- lifecycle hooks ----------------------------------------------------------------
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnGUI() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(GameObject&) {}
  virtual void OnTriggerStay(GameObject&) {}
  virtual void OnTriggerExit(GameObject&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnDestroy() {}

  // --- inspector and invocable operations ------------------------------------------
  virtual void Describe(Fields&) {}
  virtual void Operations(Ops&) {}

  // --- delayed invocation by name (game time) -----------------------------------------
  void Invoke(std::string_view op, float delay);
  void InvokeRepeating(std::string_view op, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view op);
  bool IsInvoking(std::string_view op) const;
  // Runs an operation by name now; false (and a diagnostic line) when the class has none.
  bool InvokeNow(std::string_view op, const Arg& arg = {});

  // --- routines -----------------------------------------------------------------------
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

 private:
  friend class Engine;
  friend class Objects;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  uint32_t engine_ = 0;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  uint32_t callbacks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // enabled and its object active: OnEnable was called
  bool started_ = false;
  bool destroyed_ = false;
  bool startQueued_ = false;
  const void* typeKey_ = nullptr;
};

namespace detail {
template <class T>
inline constexpr char kTypeTag = 0;

// What a cast from each concrete component class to T gives: the pointer offset, learnt from the
// first dynamic_cast and then reused. One word a slot (key in the low 48 bits, offset in the high
// 16), so readers on any thread see a whole entry or none.
template <class T>
inline std::atomic<uint64_t> kCastCache[64];
inline constexpr int64_t kNotA = -32768;  // the offset that means "not a T"
}  // namespace detail

// dynamic_cast<T*> of a component, without its cost after the first time for each concrete class.
template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  const void* key = c->typeKey();
  if constexpr (std::is_base_of_v<Component, T>) {
    if (key == &detail::kTypeTag<T>) return static_cast<T*>(c);
    if constexpr (std::is_final_v<T>)
      if (key) return nullptr;  // nothing derives from T, and c is something else
  }
  const auto k = reinterpret_cast<uintptr_t>(key);
  if (!key || (k >> 48) != 0) return dynamic_cast<T*>(c);
  // Direct-mapped: a class whose slot another took is looked up again and takes it back.
  std::atomic<uint64_t>& slot = detail::kCastCache<T>[(k * 0x9E3779B97F4A7C15ull) >> 58];
  const uint64_t e = slot.load(std::memory_order_relaxed);
  if ((e & 0xFFFFFFFFFFFFull) == k) {
    const int64_t off = static_cast<int16_t>(e >> 48);
    return off == detail::kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + off);
  }
  T* t = dynamic_cast<T*>(c);
  const int64_t off = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : detail::kNotA;
  if (off >= detail::kNotA && off <= 32767)  // kNotA itself included: "not a T" is worth keeping too
    slot.store(k | (static_cast<uint64_t>(static_cast<uint16_t>(static_cast<int16_t>(off))) << 48),
               std::memory_order_relaxed);
  return t;
}

namespace detail {
template <class T>
constexpr uint32_t CallbackMask() {
  uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) m |= kCbUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) m |= kCbLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) m |= kCbFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnGUI), decltype(&Component::OnGUI)>) m |= kCbGui;
  return m;
}
}  // namespace detail

}  // namespace hx

// Declares a component class's name and copy. Put it first in the class body.
#define HX_COMPONENT(Class)                                                                                   \
 public:                                                                                                      \
  static constexpr std::string_view kTypeName = #Class;                                                       \
  std::string_view TypeName() const override { return kTypeName; }                                            \
  std::unique_ptr<::hx::Component> CloneComponent() const override { return std::make_unique<Class>(*this); } \
                                                                                                              \
 private:
