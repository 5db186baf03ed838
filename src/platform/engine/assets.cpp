/*
 * Holds the process-wide record of declared assets, names made and misses already reported. One
 * mutex guards all three, and lookups return copies, so a caller never holds a reference into data
 * another thread may change.
 */
#include "platform/engine/assets.hpp"

namespace hx {

// The prefix lets a sound and a look share a name: "s:door" and "l:door" are separate entries.
std::string AssetCatalog::Key(AssetKind kind, std::string_view name) {
  std::string k(kind == AssetKind::Sound ? "s:" : kind == AssetKind::Model ? "m:" : "l:");
  k += name;
  return k;
}

void AssetCatalog::Declare(std::span<const AssetDecl> decls) {
  std::lock_guard<std::mutex> lock(mu_);
  // An entry with an empty name or recipe is skipped and leaves any earlier declaration in place.
  for (const AssetDecl& d : decls)
    if (!d.name.empty() && !d.what.empty()) decls_[Key(d.kind, d.name)] = std::string(d.what);
}

std::string AssetCatalog::Find(AssetKind kind, const std::string& name) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = decls_.find(Key(kind, name));
  return it == decls_.end() ? std::string() : it->second;
}

void AssetCatalog::Named(AssetKind kind, const std::string& name) {
  std::lock_guard<std::mutex> lock(mu_);
  named_.emplace(kind, name);
}

std::set<std::pair<AssetKind, std::string>> AssetCatalog::NamedSoFar() const {
  std::lock_guard<std::mutex> lock(mu_);
  return named_;
}

void AssetCatalog::ClearNamed() {
  std::lock_guard<std::mutex> lock(mu_);
  named_.clear();
}

bool AssetCatalog::FirstMiss(AssetKind kind, const std::string& name) {
  std::lock_guard<std::mutex> lock(mu_);
  return missed_.insert(Key(kind, name)).second;
}

AssetCatalog& Assets() {
  static AssetCatalog catalog;
  return catalog;
}

}  // namespace hx
