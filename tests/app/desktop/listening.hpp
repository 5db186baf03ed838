// A headless game whose sound goes through the mixer into memory, one frame's worth of audio
// after each frame, with the ear on the main camera as the front end puts it. What counts is
// the rendered samples, not which clips were asked for.
#pragma once
// Built only with the desktop front end (HELIOPS_DESKTOP=ON).
#ifdef HELIOPS_HAS_DESKTOP
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/mixer.hpp"
#include "app/script.hpp"
#include "app/session.hpp"
#include "common/headless_session.hpp"

namespace listening_test {

constexpr int kRate = 48000;

class Listening {
 public:
  Listening(const std::string& scene, hx::Platform platform = hx::Platform::Linux) : run_("listen") {
    run_.options.scene = scene;
    run_.options.seed = 5;
    run_.options.platform = platform;
    std::ostringstream err;
    start_ = run_.Start(err);
    mixer_ = std::make_shared<heliops::desktop::Mixer>(kRate);
    hx::Engine& e = run_.engine();
    e.audio().backend = std::make_unique<heliops::desktop::MixerBackend>(mixer_);
    run_.session().afterFrame = [this, &e] {
      const float dt = e.unscaledDeltaTime();
      ear_.Follow(*mixer_, e.audio(), dt);
      const int frames = static_cast<int>(std::lround(dt * kRate));
      std::vector<float> block(static_cast<std::size_t>(frames) * 2, 0.0f);
      mixer_->Mix(block.data(), frames);
      for (int f = 0; f < frames; ++f)
        mono_.push_back(0.5f * (block[static_cast<std::size_t>(2 * f)] + block[static_cast<std::size_t>(2 * f + 1)]));
    };
  }
  ~Listening() { run_.session().afterFrame = nullptr; }

  heliops::desktop::Mixer& mixer() { return *mixer_; }
  // The player's volumes, as an options screen would set them.
  void SetVolumes(float master, float music, float effects) {
    run_.engine().audio().volumes = {master, music, effects};
  }
  hx::Engine& engine() { return run_.engine(); }

  // Runs script lines; returns the exit status (0 when every step passed) and keeps the messages.
  int Run(const std::string& script) {
    if (start_ >= 0) return start_;
    std::ostringstream out, err;
    int code = heliops::RunScript(run_.session(), script, "listen.hx", out, err);
    messages_ += out.str() + err.str();
    return code;
  }
  const std::string& messages() const { return messages_; }

  // Seconds of audio rendered so far.
  double now() const { return static_cast<double>(mono_.size()) / kRate; }
  const std::vector<float>& samples() const { return mono_; }

  // The loudest 50 ms between two times (seconds), as RMS, of what passes a band from lowHz to
  // highHz (two poles each side): a burst of gunfire and a steady loop both read as heard.
  double BandLevel(double from, double to, float lowHz, float highHz) const {
    const float aHigh = 1 - std::exp(-6.2831853f * highHz / kRate), aLow = 1 - std::exp(-6.2831853f * lowHz / kRate);
    float lp1 = 0, lp2 = 0, hl1 = 0, hl2 = 0;
    const std::size_t a = static_cast<std::size_t>(std::max(0.0, from) * kRate);
    const std::size_t b = std::min(mono_.size(), static_cast<std::size_t>(std::max(0.0, to) * kRate));
    const std::size_t window = kRate / 20;
    double loudest = 0, sum = 0;
    std::size_t n = 0;
    // The filters settle over the half second before the window.
    for (std::size_t i = a > kRate / 2 ? a - kRate / 2 : 0; i < b; ++i) {
      lp1 += aHigh * (mono_[i] - lp1);
      lp2 += aHigh * (lp1 - lp2);
      hl1 += aLow * (lp2 - hl1);
      const float h1 = lp2 - hl1;
      hl2 += aLow * (h1 - hl2);
      const float y = h1 - hl2;
      if (i < a) continue;
      sum += static_cast<double>(y) * y;
      if (++n == window) {
        loudest = std::max(loudest, std::sqrt(sum / static_cast<double>(n)));
        sum = 0;
        n = 0;
      }
    }
    return loudest;
  }

  // Writes what was heard as a mono 16-bit WAV file, for listening to it or a spectrogram (sox).
  bool WriteWav(const std::string& path) const {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&f](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&f](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(mono_.size() * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (float x : mono_) u16(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(x, -1.0f, 1.0f) * 32767)));
    return static_cast<bool>(f);
  }

  // The longest stretch, in seconds, of 100 ms windows quieter than `floor` RMS, from `from` on.
  double LongestSilence(double from, double floor) const {
    const std::size_t w = kRate / 10;
    double longest = 0, run = 0;
    for (std::size_t i = static_cast<std::size_t>(from * kRate); i + w <= mono_.size(); i += w) {
      double sum = 0;
      for (std::size_t k = i; k < i + w; ++k) sum += static_cast<double>(mono_[k]) * mono_[k];
      if (std::sqrt(sum / static_cast<double>(w)) < floor) {
        run += 0.1;
        longest = std::max(longest, run);
      } else {
        run = 0;
      }
    }
    return longest;
  }

 private:
  testing_support::HeadlessSession run_;
  std::shared_ptr<heliops::desktop::Mixer> mixer_;
  heliops::desktop::Ear ear_;
  std::vector<float> mono_;
  std::string messages_;
  int start_ = -1;
};

}  // namespace listening_test

#endif  // HELIOPS_HAS_DESKTOP
