// The game's access to the progress store of the running engine.
#pragma once
#include <string>
#include <string_view>

#include "platform/engine/engine.hpp"
#include "platform/store/store.hpp"

namespace hx {

// Forwards every call to the store of whichever engine is current at that moment and keeps no
// state itself, so an engine must be current before any call. Getters pass `def` on to the store,
// with zero or an empty string when the caller gives none. GetString returns its own copy of the
// text.
struct PlayerPrefs {
  static int GetInt(std::string_view key, int def = 0) { return Engine::current().store().GetInt(key, def); }
  static float GetFloat(std::string_view key, float def = 0.0f) { return Engine::current().store().GetFloat(key, def); }
  static std::string GetString(std::string_view key, std::string_view def = {}) {
    return Engine::current().store().GetString(key, def);
  }
  static void SetInt(std::string_view key, int v) { Engine::current().store().SetInt(key, v); }
  static void SetFloat(std::string_view key, float v) { Engine::current().store().SetFloat(key, v); }
  static void SetString(std::string_view key, std::string_view v) { Engine::current().store().SetString(key, v); }
  static bool HasKey(std::string_view key) { return Engine::current().store().HasKey(key); }
  static void DeleteAll() { Engine::current().store().DeleteAll(); }
};

}  // namespace hx
