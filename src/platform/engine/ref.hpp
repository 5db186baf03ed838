// Handles to engine objects: {engine, index, generation} that read as none once their target is
// destroyed, or in any other engine than the one that made them (tests, replays and the bot run
// several engines in one process, and each counts its slots and generations from the start).
// Keep these across frames, never raw pointers.
#pragma once
#include <cstdint>

namespace hx {

class GameObject;
class Component;

struct RefBase;

namespace detail {
GameObject* ResolveObject(uint32_t engine, uint32_t index, uint32_t generation);
Component* ResolveComponent(uint32_t engine, uint32_t index, uint32_t generation);
void FillObjectRef(RefBase& r, const GameObject* o);
void FillComponentRef(RefBase& r, const Component* c);
}  // namespace detail

// Common base so the inspector can read and remap any reference.
struct RefBase {
  enum class Kind : uint8_t { Object, Component };
  uint32_t engine = 0;  // the serial of the engine that made the target
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 = none
  Kind kind = Kind::Object;
  bool isNone() const;
  GameObject* object() const;  // the referenced object, or the component's object
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() { kind = IsObject ? Kind::Object : Kind::Component; }
  Ref(std::nullptr_t) : Ref() {}
  Ref(T* target) : Ref() {
    if constexpr (IsObject) {
      detail::FillObjectRef(*this, target);
    } else {
      detail::FillComponentRef(*this, target);
    }
  }
  T* get() const {
    if constexpr (IsObject) {
      return generation ? detail::ResolveObject(engine, index, generation) : nullptr;
    } else {
      return generation ? static_cast<T*>(detail::ResolveComponent(engine, index, generation)) : nullptr;
    }
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return engine == o.engine && index == o.index && generation == o.generation; }
  void reset() { engine = index = generation = 0; }

 private:
  static constexpr bool IsObject = __is_same(T, GameObject);
};

}  // namespace hx
