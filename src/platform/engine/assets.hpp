// Assets are named data. The game's content declares what each name is (a sound recipe,
// a sprite's look) in the catalog; the front end plays and draws what it is told.
#pragma once
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace hx {

enum class AssetKind { Sound, Look, Model };

// One declaration: the asset `name` of `kind` is `what` (a recipe or a look the front end knows,
// or for a model the file under the models directory).
struct AssetDecl {
  std::string_view name;
  AssetKind kind = AssetKind::Sound;
  std::string_view what;
};

// What the content declared, and which names were made (so tests can find undeclared ones).
// One per process: the front end's mixer and painter read it from any thread.
class AssetCatalog {
 public:
  // A later declaration of the same name and kind replaces the earlier one.
  void Declare(std::span<const AssetDecl> decls);
  // The declared recipe or look; empty when the name has no declaration.
  std::string Find(AssetKind kind, const std::string& name) const;
  bool Declared(AssetKind kind, const std::string& name) const { return !Find(kind, name).empty(); }

  // Every name made through MakeSprite/MakeTexture/MakeClip since the last ClearNamed.
  void Named(AssetKind kind, const std::string& name);
  std::set<std::pair<AssetKind, std::string>> NamedSoFar() const;
  void ClearNamed();

  // True the first time a name is reported missing, so the front end logs it once.
  bool FirstMiss(AssetKind kind, const std::string& name);

 private:
  static std::string Key(AssetKind kind, std::string_view name);
  mutable std::mutex mu_;
  std::unordered_map<std::string, std::string> decls_;
  std::set<std::pair<AssetKind, std::string>> named_;
  std::set<std::string> missed_;
};

AssetCatalog& Assets();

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
// What a material draws as. It is said where the material is made; nothing reads it from the name.
enum class MaterialKind { Plain, Ground, Water };
struct Material : Asset {
  MaterialKind kind = MaterialKind::Plain;
};
// A model file by its declared name (the data itself: platform/models).
struct ModelAsset : Asset {};

inline Sprite MakeSprite(std::string n) {
  if (!n.empty()) Assets().Named(AssetKind::Look, n);
  return Sprite{{std::move(n)}};
}
inline Texture MakeTexture(std::string n) {
  if (!n.empty()) Assets().Named(AssetKind::Look, n);
  return Texture{{std::move(n)}};
}
inline ModelAsset MakeModel(std::string n) {
  if (!n.empty()) Assets().Named(AssetKind::Model, n);
  return ModelAsset{{std::move(n)}};
}
inline Material MakeMaterial(std::string n, MaterialKind kind) { return Material{{std::move(n)}, kind}; }
inline AudioClip MakeClip(std::string n, float length = 1.0f) {
  if (!n.empty()) Assets().Named(AssetKind::Sound, n);
  AudioClip c;
  c.name = std::move(n);
  c.length = length;
  return c;
}

}  // namespace hx
