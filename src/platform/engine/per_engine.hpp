// Class-wide state that belongs to one engine. A game's class-wide handles and a kit's registries
// survive scene loads, but a second engine in the same process (tests, replays, the bot) starts
// from fresh ones instead of reading what the first one left.
//
//   static hx::PerEngine<std::vector<Entry>> entries;   entries->push_back(...)
//   static hx::EngineRef<Foo> instance;                 instance = this; instance->Bar();
#pragma once
#include <cstddef>
#include <memory>

#include "platform/engine/ref.hpp"

namespace hx {

namespace detail {
// The current engine's value for `key`, made by `make` on first use; null when there is no engine.
void* EngineLocal(const void* key, void* (*make)(), void (*drop)(void*));
}  // namespace detail

template <class T>
class PerEngine {
 public:
  constexpr PerEngine() = default;
  PerEngine(const PerEngine&) = delete;
  PerEngine& operator=(const PerEngine&) = delete;

  T& value() const {
    if (void* v = detail::EngineLocal(this, &Make, &Drop)) return *static_cast<T*>(v);
    // No engine (a test of plain types): one value the process keeps.
    if (!orphan_) orphan_ = std::make_unique<T>();
    return *orphan_;
  }
  T* operator->() const { return &value(); }
  T& operator*() const { return value(); }

 private:
  static void* Make() { return new T(); }
  static void Drop(void* p) { delete static_cast<T*>(p); }
  mutable std::unique_ptr<T> orphan_;
};

// A class-wide handle that reads like a Ref held by the current engine.
template <class T>
class EngineRef {
 public:
  constexpr EngineRef() = default;
  EngineRef& operator=(T* t) {
    slot_.value() = Ref<T>(t);
    return *this;
  }
  EngineRef& operator=(const Ref<T>& r) {
    slot_.value() = r;
    return *this;
  }
  T* get() const { return slot_.value().get(); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { slot_.value().reset(); }
  // For the inspector, which describes class-wide fields like any other.
  operator Ref<T>&() const { return slot_.value(); }

 private:
  PerEngine<Ref<T>> slot_;
};

}  // namespace hx
