// Assets are named data: the front end decides how a sprite, texture or clip
// looks and sounds; the game only names them.
#pragma once
#include <string>

namespace hx {

struct Asset {
  std::string name;
  bool empty() const { return name.empty(); }
  explicit operator bool() const { return !name.empty(); }
  bool operator==(const Asset&) const = default;
};
struct Sprite : Asset {};
struct Texture : Asset {};
struct AudioClip : Asset {
  float length = 1.0f;  // seconds
};
struct Material : Asset {};

inline Sprite MakeSprite(std::string n) { return Sprite{{std::move(n)}}; }
inline Texture MakeTexture(std::string n) { return Texture{{std::move(n)}}; }
inline AudioClip MakeClip(std::string n, float length = 1.0f) {
  AudioClip c;
  c.name = std::move(n);
  c.length = length;
  return c;
}

}  // namespace hx
