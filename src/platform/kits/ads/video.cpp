/*
 * Takes each video placement from loading to ready or empty, then to playing and back to loading.
 * Show uses up a ready fill by opening the shared overlay, whose closed callback starts the next
 * load and reports the result. St() hands out the one process-wide state, so Initialize has to run
 * before a placement can become ready.
 */
#include "platform/kits/ads/video.hpp"

#include <map>

#include "platform/engine/engine.hpp"

namespace hx::video {

namespace {

Behaviour& Config() {
  static Behaviour b;
  return b;
}

enum class Fill { Loading, Ready, Empty, Playing };

struct Placement {
  Fill fill = Fill::Loading;
  uint64_t token = 0;  // the load a completion belongs to
};

struct State {
  uint64_t epoch = 0;
  bool initialized = false;
  std::map<std::string, Placement, std::less<>> placements;
  uint64_t nextToken = 1;
};

State& St() {
  static State s;
  // A new epoch wipes placements and the initialized flag, so Initialize is needed again. The
  // configuration is held apart and survives.
  if (s.epoch != ads::Epoch()) s = State{ads::Epoch(), false, {}, 1};
  return s;
}

void Load(const std::string& id) {
  State& s = St();
  Placement& p = s.placements[id];
  p.fill = Fill::Loading;
  // A reload takes a new token, so the completion of an older load no longer matches and is
  // dropped.
  p.token = s.nextToken++;
  const uint64_t token = p.token;
  // Drawn when the load starts, so a later Configure cannot change how this load ends.
  const bool fill = ads::DrawFill(Config().network.fillRate);
  ads::Post(Config().network.loadSeconds, [id, token, fill] {
    State& st = St();
    auto it = st.placements.find(id);
    if (it == st.placements.end() || it->second.token != token) return;
    it->second.fill = fill ? Fill::Ready : Fill::Empty;
  });
}

void Fail(const ShowOptions& options) {
  if (!options.resultCallback) return;
  auto cb = options.resultCallback;
  ads::Post(0, [cb] { cb(ShowResult::Failed); });
}

}  // namespace

void Configure(const Behaviour& b) { Config() = b; }
const Behaviour& behaviour() { return Config(); }

bool isSupported() { return Config().supported; }
bool isInitialized() { return St().initialized; }

void Initialize(const std::string& gameId) {
  if (!Engine::currentOrNull() || !isSupported() || isInitialized() || gameId.empty()) return;
  St().initialized = true;
  Load(std::string(kDefaultPlacement));
  for (const std::string& p : Config().placements)
    if (p != kDefaultPlacement && !p.empty()) Load(p);
}

bool IsReady() { return IsReady(kDefaultPlacement); }

bool IsReady(std::string_view placementId) {
  State& s = St();
  if (!s.initialized) return false;
  auto it = s.placements.find(placementId);
  // Asking has a side effect: an unknown or empty placement starts loading. One that is loading or
  // playing just answers false.
  if (it == s.placements.end() || it->second.fill == Fill::Empty) {
    Load(std::string(placementId));
    return false;
  }
  return it->second.fill == Fill::Ready;
}

void Show() { Show(kDefaultPlacement, ShowOptions{}); }

void Show(std::string_view placementId, const ShowOptions& options) {
  const std::string id(placementId);
  if (!isSupported() || !IsReady(id)) {
    Fail(options);
    return;
  }
  if (Config().outcome == ShowResult::Failed) {
    Load(id);
    Fail(options);
    return;
  }
  ads::SurfaceEvents ev;
  ev.closed = [id, options](bool tapped) {
    State& st = St();
    auto it = st.placements.find(id);
    // Reloading comes before the result callback, so a callback that asks IsReady at once hears
    // false.
    if (it != st.placements.end() && it->second.fill == Fill::Playing) Load(id);
    const ShowResult result = tapped ? ShowResult::Skipped : Config().outcome;
    if (options.resultCallback) options.resultCallback(result);
  };
  const int overlay =
      ads::OpenOverlay("Advertisement\nVideo (test ad): " + id, Config().network.showSeconds, std::move(ev));
  // Another overlay is open. This placement stays Ready and can be shown later.
  if (!overlay) {
    Fail(options);
    return;
  }
  St().placements[id].fill = Fill::Playing;
}

}  // namespace hx::video
