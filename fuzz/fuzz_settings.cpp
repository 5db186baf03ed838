// Any bytes as the settings file, read the way the game reads it: every getter gives a
// value or its default, and the advertising settings apply, without a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "ads/ad_settings.hpp"
#include "ads/adsfather.hpp"
#include "platform/services/settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  hx::Settings& s = hx::Settings::Get();
  s.LoadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  for (const char* path : {"a", "video.width", "links.more", "input.keys.fire", "ads.adSequences.0.networks",
                           "ads.adSequences.0", "x.0.1", ""}) {
    (void)s.Int(path, 1);
    (void)s.Float(path, 1);
    (void)s.Bool(path, true);
    (void)s.String(path, "d");
    (void)s.Ints(path, {1});
    (void)s.Strings(path, {"d"});
    (void)s.Count(path);
    (void)s.IsList(path);
  }
  heliops::adsfather father;
  heliops::adsettings::ApplyTo(father);
  heliops::adsettings::ConfigureNetworks();
  return 0;
}
