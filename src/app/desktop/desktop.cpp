#include "app/desktop/desktop.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/desktop/gl_painter.hpp"
#include "app/desktop/gl_renderer.hpp"
#include "app/desktop/input_mapper.hpp"
#include "app/desktop/mixer.hpp"
#include "app/desktop/model_view.hpp"
#include "app/desktop/scene_view.hpp"
#include "app/desktop/screenshot.hpp"
#include "app/desktop/testing.hpp"
#include "app/desktop/ui_painter.hpp"
#include "app/desktop/window_icon.hpp"
#include "app/desktop/window_state.hpp"
#include "app/game_data.hpp"
#include "app/script.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/log.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/helicopter/heli_flight.hpp"
#include "platform/services/services.hpp"
#include "platform/services/settings.hpp"
#include "platform/services/settings_schema.hpp"
#include "platform/store/store.hpp"

namespace heliops {

namespace {

using namespace desktop;

// The system's copy, when the game's own data folder has none.
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr long long kHeadlessShotFrames = 30;  // --headless --screenshot without --frames or --script
// The name the desktop matches the window to its .desktop file and icon by.
constexpr const char* kAppId = "com.heliops.game";

// Runs on SDL's audio thread. The length is in bytes and a stereo float frame takes 8, so 8192
// bytes are 1024 frames. SDL does not promise a cleared buffer, hence the silence written before
// mixing.
void AudioCallback(void* user, Uint8* stream, int len) {
  auto* m = static_cast<Mixer*>(user);
  auto* out = reinterpret_cast<float*>(stream);
  int frames = len / static_cast<int>(2 * sizeof(float));
  std::fill(out, out + 2 * frames, 0.0f);
  m->Mix(out, frames);
}

int MouseIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

class Front {
 public:
  Front(Session& s, std::ostream& out, std::ostream& err, std::function<void()> eachFrame = {})
      : s_(s), out_(out), err_(err), eachFrame_(std::move(eachFrame)) {}
  ~Front() { Shutdown(); }
  int Run();

 private:
  void Say(const std::string& line) {
    hx::Log::Write(line);
    err_ << "heliops: " << line << "\n";
  }
  int Open();
  void OpenAudio();
  void OpenPads();
  void Shutdown();
  void FollowGameRequests();
  void FollowMenuSteps(int w, int h);
  void Bench(std::vector<double>& times);  // --bench-frames: timed frames at the fixed dt
  void Render();
  void Pump();
  void ReadPad();
  void PressAt(float x, float y, long long pointer, bool down);
  void DrawableSize(int& w, int& h) const;
  void FollowScreenSize();
  float RenderScaleFor(int w, int h) const;
  void OpenWindowState(int& x, int& y, int& w, int& h, Uint32& flags);
  void RememberWindowed();
  void KeepWindowState();
  void FollowAppPause();
  void FollowSettings();
  void ListDisplaySizes();

  Session& s_;
  std::ostream& out_;
  std::ostream& err_;
  std::function<void()> eachFrame_;
  bool headless_ = false, sdl_ = false, closed_ = false, timing_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext gl_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<GlPainter> painter_;
  SceneView view_;
  ModelAnimator animator_;
  Paint2D paint_;
  InputMapper mapper_{KeyBindings::FromSettings()};
  std::shared_ptr<Mixer> mixer_;
  Ear ear_;
  std::unique_ptr<hx::AudioBackend> savedBackend_;
  bool ownBackend_ = false;
  SDL_AudioDeviceID audio_ = 0;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  // Retained-UI clicks: the button each pointer went down on (mouse = -1).
  std::map<long long, hx::Ref<hx::Button>> pressDown_;
  std::vector<hx::Ref<hx::Button>> clicks_;
  UiPointer pointer_;
  Focusable focus_;  // the button the keys or the pad have focused
  bool hasFocus_ = false;
  // A level pauses while the window is minimised or has lost its focus, and goes on once neither holds.
  bool windowFocused_ = true, minimised_ = false, appPaused_ = false;
  bool interactive_ = false;  // a player's window: its size and place are kept between runs
  WindowState windowed_;      // the last size and place the window had out of fullscreen
  // The settings as last applied: a change (the options screen) is applied at once, and only
  // what changed, so a size the player dragged stays until the size setting itself changes.
  unsigned settingsSeen_ = 0;
  struct Applied {
    int width = 0, height = 0;
    bool fullscreen = false, vsync = true;
  } applied_;
  int maxSamples_ = 0;
  double minFrame_ = 0;        // the frame cap's budget; 0: none
  std::size_t meshes_ = 0;     // drawn during the timed frames
  std::size_t draws_ = 0;      // draw calls of the timed frames, 3-D and 2-D
  std::size_t triangles_ = 0;  // triangles those draws sent
  std::string rendererName_;
  bool cursorLocked_ = false, keepAwake_ = false;
  bool dropMotion_ = false;  // the events of the next pump after the pointer was captured or freed
  bool software_ = false;
  int samples_ = 0;
  float fixedScale_ = 0;   // 0: chosen by the frame size
  std::string notice_;     // why progress is not saved, shown for a while when it starts
  std::string noticeFor_;  // the store's problem the notice was last set for
  int noticeFrames_ = 0;
  // The size last handed to the game; a different one in the feed was asked for (a script's
  // `screen W H`) and the frame follows it.
  int fedW_ = 0, fedH_ = 0;
  int shotW_ = 0, shotH_ = 0;  // off-screen frame size when headless
};

int Front::Open() {
  const Options& o = s_.options();
  headless_ = o.headless;
  bool bounded = headless_ || o.frames >= 0 || o.benchFrames > 0 || !o.script.empty() || !o.screenshot.empty();
  if (headless_ && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 0);
  // The screen saver keeps the system's say unless the game asks the screen to stay awake.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  bool asked = std::getenv("SDL_VIDEODRIVER") != nullptr;
  bool up = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  std::string why = up ? "" : SDL_GetError();
  if (up && !headless_ && !asked) {
    // SDL falls back to its off-screen driver by itself when no display answers.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
      SDL_Quit();
      up = false;
      why = "no X11 or Wayland display answered";
    }
  }
  if (!up && bounded && !headless_) {
    // No display, but the run ends by itself: draw it off-screen instead.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    up = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (up) {
      headless_ = true;
      Say("No display (" + why + "); drawing off-screen.");
    }
  }
  if (!up) {
    err_ << "heliops: no display to open a window on (" << why
         << "). Run `heliops --headless` to play without a window, or set SDL_VIDEODRIVER=offscreen for "
            "--screenshot and --bench-frames.\n";
    hx::Log::Write("No display: " + why);
    return 1;
  }
  sdl_ = true;
  interactive_ = !headless_ && !bounded;
  WireLinkOpener(s_.engine().services(), o, headless_);

  const hx::Settings& set = hx::Settings::Get();
  int w = hx::SettingInt("video.width");
  int h = hx::SettingInt("video.height");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL;
  int x = static_cast<int>(SDL_WINDOWPOS_CENTERED), y = x;
  if (headless_) {
    flags |= SDL_WINDOW_HIDDEN;
  } else {
    flags |= SDL_WINDOW_RESIZABLE;
    if (hx::SettingBool("video.fullscreen")) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (interactive_) OpenWindowState(x, y, w, h, flags);
  }
  window_ = SDL_CreateWindow("Heliops", x, y, w, h, flags);
  if (!window_) {
    err_ << "heliops: cannot open a window (" << SDL_GetError()
         << "). Run `heliops --headless` to play without a window.\n";
    return 1;
  }
  if (!headless_) {
    SetWindowIcon(window_, GameFile(o.gameData, "icons/heliops-64.png", ""));
    ListDisplaySizes();
  }
  RememberWindowed();
  gl_ = SDL_GL_CreateContext(window_);
  if (!gl_ || epoxy_gl_version() < 33) {
    err_ << "heliops: no OpenGL 3.3 core context (" << (gl_ ? "version too old" : SDL_GetError())
         << "). Install Mesa's drivers (libgl1-mesa-dri) for the software renderer, or run `heliops --headless`.\n";
    return 1;
  }
  if (!headless_) SDL_GL_SetSwapInterval(hx::SettingBool("video.vsync") ? 1 : 0);
  const GLubyte* name = glGetString(GL_RENDERER);
  std::string renderer = name ? reinterpret_cast<const char*>(name) : "unknown";
  rendererName_ = renderer;
  if (renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
      renderer.find("Software") != std::string::npos)
    Say("No GPU in use: rendering with Mesa's software renderer (" + renderer + ").");

  std::string error;
  renderer_ = std::make_unique<GlRenderer>();
  software_ = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
              renderer.find("Software") != std::string::npos;
  painter_ = std::make_unique<GlPainter>();
  if (!renderer_->Init(error) ||
      !painter_->Init(set.String("video.font", GameFile(o.gameData, "fonts/DejaVuSans.ttf", kDefaultFont)), error,
                      [this](const std::string& l) { Say(l); })) {
    err_ << "heliops: the renderer did not start: " << error << "\n";
    return 1;
  }
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  maxSamples_ = static_cast<int>(most);
  applied_ = {hx::SettingInt("video.width"), hx::SettingInt("video.height"), hx::SettingBool("video.fullscreen"),
              hx::SettingBool("video.vsync")};
  settingsSeen_ = set.revision() - 1;  // the rest is read as any later change is
  FollowSettings();
  view_.mergeStatics = hx::SettingBool("video.mergeStatic");
  // The drawing front end reads whole models; a headless script without pictures never asks.
  // The models lie with the game's data (installed, or staged beside the built executable);
  // HELIOPS_MODELS points elsewhere (the tests use the committed ones). Without either, every
  // object is drawn as its shapes.
  const char* models = std::getenv("HELIOPS_MODELS");
  hx::Models().SetDirectory(models && *models ? std::string(models) : GameFolder(o.gameData, "models", ""));
  hx::Models().SetMode(hx::ModelLoad::Full);
  view_.drawModels = true;
  if (!headless_) {
    OpenAudio();
    OpenPads();
  }
  hx::kits::ShooterInput::bindings = mapper_.bindings().commando;
  return -1;
}

void Front::OpenAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Say(std::string("No sound: the audio system did not start (") + SDL_GetError() + "); playing on without sound.");
    return;
  }
  mixer_ = std::make_shared<Mixer>(48000);
  mixer_->PreloadAll();
  SDL_AudioSpec want{}, have{};
  want.freq = mixer_->rate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = AudioCallback;
  want.userdata = mixer_.get();
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!audio_) {
    Say(std::string("No audio device (") + SDL_GetError() + "); playing on without sound.");
    mixer_.reset();
    return;
  }
  hx::AudioState& a = s_.engine().audio();
  mixer_->SetListener(a.listenerPosition, a.listenerVolume, a.listenerPaused);
  mixer_->SetVolumes(a.volumes.master, a.volumes.music, a.volumes.effects);
  savedBackend_ = std::move(a.backend);
  a.backend = std::make_unique<MixerBackend>(mixer_);
  ownBackend_ = true;
  SDL_PauseAudioDevice(audio_, 0);
}

void Front::OpenPads() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Say(std::string("No gamepad support (") + SDL_GetError() + "); keyboard and mouse work.");
    return;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i))
      if (SDL_GameController* c = SDL_GameControllerOpen(i))
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
  if (pads_.empty()) Say("No gamepad found; keyboard and mouse work (a gamepad plugged in later is picked up).");
}

void Front::OpenWindowState(int& x, int& y, int& w, int& h, Uint32& flags) {
  windowed_.width = w;
  windowed_.height = h;
  std::optional<WindowState> kept = ReadWindowState(std::filesystem::path(s_.options().dataDir) / kWindowStateFile);
  if (!kept) return;
  std::vector<DisplayRect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
  }
  windowed_ = FitToDisplays(*kept, displays);
  w = windowed_.width;
  h = windowed_.height;
  if (windowed_.placed) {
    x = windowed_.x;
    y = windowed_.y;
  }
  flags &= ~static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (windowed_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (windowed_.maximized) flags |= SDL_WINDOW_MAXIMIZED;
}

void Front::RememberWindowed() {
  if (!window_ || headless_) return;
  const Uint32 f = SDL_GetWindowFlags(window_);
  // Fullscreen, maximised and minimised sizes are the system's; the player's own size is the one kept.
  if (f & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
  SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  windowed_.placed = true;
}

void Front::KeepWindowState() {
  if (!interactive_ || !window_) return;
  RememberWindowed();
  WindowState s = windowed_;
  const Uint32 f = SDL_GetWindowFlags(window_);
  s.fullscreen = (f & SDL_WINDOW_FULLSCREEN) != 0;
  s.maximized = (f & SDL_WINDOW_MAXIMIZED) != 0;
  WriteWindowState(std::filesystem::path(s_.options().dataDir) / kWindowStateFile, s);
}

void Front::ListDisplaySizes() {
  std::vector<std::pair<int, int>>& sizes = s_.engine().services().displaySizes;
  sizes.clear();
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  for (int i = 0; i < SDL_GetNumDisplayModes(display); ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(display, i, &m) == 0 && m.w >= 640 && m.h >= 480) sizes.emplace_back(m.w, m.h);
  }
  std::sort(sizes.begin(), sizes.end());
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
}

void Front::FollowSettings() {
  const hx::Settings& set = hx::Settings::Get();
  if (set.revision() == settingsSeen_) return;
  settingsSeen_ = set.revision();
  // Smooth edges cost a software renderer more than they give; a GPU affords them.
  samples_ = std::min(hx::SettingInt("video.msaa", software_ ? 0 : 4), maxSamples_);
  fixedScale_ = hx::SettingFloat("video.renderScale");  // 0, the default: chosen by the frame size
  const int maxFps = hx::SettingInt("video.maxFps");
  minFrame_ = maxFps > 0 ? 1.0 / maxFps : 0;
  // The player's volumes; the mixer takes them each frame, so a change on the options screen is heard at once.
  hx::AudioListener::SetVolumes(VolumeSettings());
  mapper_.SetBindings(KeyBindings::FromSettings());
  hx::kits::ShooterInput::bindings = mapper_.bindings().commando;
  hx::kits::FlownHeliKeys() = {set.String("input.boarded.climb", "Space"),
                               set.String("input.boarded.descend", "LeftShift"),
                               set.String("input.boarded.turnLeft", "Q"), set.String("input.boarded.turnRight", "E")};
  if (headless_ || !window_) return;
  const Applied now{hx::SettingInt("video.width"), hx::SettingInt("video.height"), hx::SettingBool("video.fullscreen"),
                    hx::SettingBool("video.vsync")};
  if (now.vsync != applied_.vsync) SDL_GL_SetSwapInterval(now.vsync ? 1 : 0);
  if (now.fullscreen != applied_.fullscreen)
    SDL_SetWindowFullscreen(window_, now.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (now.width != applied_.width || now.height != applied_.height) {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(window_);
    SDL_SetWindowSize(window_, now.width, now.height);
  }
  applied_ = now;
}

void Front::FollowAppPause() {
  const bool paused = minimised_ || !windowFocused_;
  if (paused == appPaused_) return;
  appPaused_ = paused;
  s_.ApplicationPause(paused);
  if (paused) {
    mapper_.ReleaseAll();
    pressDown_.clear();
    pointer_.down = false;
  }
}

void Front::Shutdown() {
  if (!sdl_) return;
  KeepWindowState();
  s_.engine().onRender = nullptr;
  s_.afterFrame = nullptr;
  if (audio_) SDL_CloseAudioDevice(audio_);  // the callback stops before the mixer goes
  audio_ = 0;
  if (ownBackend_) {
    s_.engine().audio().backend = std::move(savedBackend_);
    ownBackend_ = false;
  }
  for (auto& [id, c] : pads_) SDL_GameControllerClose(c);
  pads_.clear();
  painter_.reset();
  renderer_.reset();
  if (gl_) SDL_GL_DeleteContext(gl_);
  gl_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_Quit();
  sdl_ = false;
}

// The frame size in pixels. Off-screen, a size the game or a script asked for takes the place of
// the hidden window's. A window that reports zero still yields at least 1 by 1.
void Front::DrawableSize(int& w, int& h) const {
  if (headless_ && shotW_ > 0) {
    w = shotW_;
    h = shotH_;
    return;
  }
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
  w = std::max(1, w);
  h = std::max(1, h);
}

// A scale set by hand wins, and a GPU draws at full size. In software, 2560x1440 has 1.78 times
// the 1080p budget, over the limit of 1.5, so the scale is sqrt(1 / 1.78) = 0.75; 3840x2160 would
// give 0.5 and is held at 0.67. 1920x1200 stays at 1.
float Front::RenderScaleFor(int w, int h) const {
  if (fixedScale_ > 0) return fixedScale_;
  if (!software_) return 1;
  // Stretching a smaller 3-D pass costs a software renderer about what 1080p's extra pixels do
  // (docs/performance.md), so only frames well past that are drawn smaller, never below two
  // thirds so the picture stays sharp.
  double px = static_cast<double>(w) * static_cast<double>(h), budget = 1920.0 * 1080.0;
  return px <= 1.5 * budget ? 1.0f : std::max(0.67f, static_cast<float>(std::sqrt(budget / px)));
}

// Compares the feed with the size last written to it. A difference means somebody else changed the
// feed, so the frame is resized to match; a window the player resized leaves the two equal and is
// picked up by DrawableSize instead.
void Front::FollowScreenSize() {
  const hx::InputFeed& feed = s_.engine().inputFeed();
  if (feed.screenWidth == fedW_ && feed.screenHeight == fedH_) return;
  int w = std::clamp(feed.screenWidth, 16, 7680), h = std::clamp(feed.screenHeight, 16, 4320);
  if (headless_) {
    shotW_ = w;
    shotH_ = h;
  }
  SDL_SetWindowSize(window_, w, h);
}

void Front::Render() {
  hx::Engine& e = s_.engine();
  FollowSettings();
  FollowScreenSize();
  int w, h;
  DrawableSize(w, h);
  renderer_->SetQuality(RenderScaleFor(w, h), samples_);
  CollectScene(e, w, h, view_);
  animator_.Animate(e, view_.models);
  renderer_->BeginFrame(w, h, view_.hasCamera ? view_.clear : hx::Color{0.08f, 0.09f, 0.11f, 1});
  renderer_->DrawScene(view_);
  paint_.Clear();
  const hx::Button* pressed = nullptr;
  if (pointer_.down)
    if (auto it = pressDown_.find(-1); it != pressDown_.end())
      if (hx::Button* b = it->second.get(); b && b == ButtonAt(e, pointer_.x, pointer_.y, w, h)) pressed = b;
  PaintRetainedUi(paint_, e, w, h, pressed, UiLayer::Scene, pointer_);
  PaintGui(paint_, e.gui().drawList, pointer_, h);
  // At start, and whenever a save fails after saving worked: the player must see it.
  if (const std::string& why = e.store().problem(); why != noticeFor_) {
    noticeFor_ = why;
    notice_ = why;
    noticeFrames_ = why.empty() ? 0 : 8 * 60;  // about eight seconds, then out of the way
  }
  if (noticeFrames_ > 0) {
    --noticeFrames_;
    PaintNotice(paint_, "Progress is not being saved", notice_, w, h);
  }
  if (hasFocus_)
    PaintFocus(paint_, focus_.button.get() ? hx::LayoutRect(focus_.button->gameObject(), w, h) : focus_.rect);
  PaintRetainedUi(paint_, e, w, h, pressed, UiLayer::Overlays,
                  pointer_);  // a full-screen advertisement covers the GUI too
  painter_->Draw(paint_, w, h);
  if (!headless_) {
    renderer_->Present(w, h);
    SDL_GL_SwapWindow(window_);
  }
  // Off-screen frames are never shown, so nothing else would wait for them: unfinished ones
  // pile up in the driver. Timed frames must include the drawing itself.
  if (timing_ || headless_) glFinish();
  if (timing_) {
    meshes_ += view_.opaque.size() + view_.transparent.size() + view_.statics.size() + view_.models.size();
    draws_ += static_cast<std::size_t>(renderer_->drawsLastFrame()) + painter_->drawsLastFrame();
    triangles_ += static_cast<std::size_t>(renderer_->trianglesLastFrame() + painter_->trianglesLastFrame());
  }

  if (mixer_) ear_.Follow(*mixer_, e.audio(), e.unscaledDeltaTime());
  if (eachFrame_) eachFrame_();
  if (!headless_) FollowGameRequests();
  Pump();
  hx::InputFeed& feed = e.inputFeed();
  FollowScreenSize();
  DrawableSize(w, h);
  feed.screenWidth = fedW_ = w;
  feed.screenHeight = fedH_ = h;
  mapper_.OnFoot(hx::kits::ShooterInput::ReadDevicesLately());
  mapper_.Apply(feed, e.gui().drawList);
  FollowMenuSteps(w, h);
}

void Front::FollowMenuSteps(int w, int h) {
  hx::Engine& e = s_.engine();
  const auto& steps = mapper_.menuSteps();
  // A game that holds the pointer for mouse look is being played, not browsed: W A S D walk and
  // the pad's A jumps there, they move no focus and press no on-screen button.
  if (e.input().cursorLocked) {
    hasFocus_ = false;
    return;
  }
  if (steps.empty() && !hasFocus_) return;
  const std::vector<Focusable> all = FocusableButtons(e, e.gui().drawList, w, h);
  int cur = -1;
  if (hasFocus_)
    for (std::size_t i = 0; i < all.size() && cur < 0; ++i)
      if (all[i].button.get() ? all[i].button.get() == focus_.button.get() : all[i].caption == focus_.caption)
        cur = static_cast<int>(i);
  for (const MenuStep& s : steps) {
    if (!s.press) {
      cur = MoveFocus(all, cur, s.dx, s.dy);
    } else if (cur >= 0) {
      const Focusable& f = all[static_cast<std::size_t>(cur)];
      if (hx::Button* b = f.button.get())
        b->Press();
      else
        e.gui().presses.push_back(f.caption);
    }
  }
  hasFocus_ = cur >= 0 && cur < static_cast<int>(all.size());
  if (hasFocus_) focus_ = all[static_cast<std::size_t>(cur)];
}

void Front::FollowGameRequests() {
  hx::Engine& e = s_.engine();
  // The game locks the cursor for mouse look, and keeps the screen awake in flight.
  bool lock = e.input().cursorLocked;
  if (lock != cursorLocked_) {
    SDL_SetRelativeMouseMode(lock ? SDL_TRUE : SDL_FALSE);
    cursorLocked_ = lock;
    // The travel of the free pointer and the warp of the capture are not a look.
    SDL_GetRelativeMouseState(nullptr, nullptr);
    dropMotion_ = true;
  }
  bool awake = e.services().sleepTimeout == hx::Screen::kNeverSleep;
  if (awake != keepAwake_) {
    if (awake)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
    keepAwake_ = awake;
  }
}

// Remembers the button under each pointer when it goes down and queues a click if it comes up on
// the same one. A press on empty space stores an empty reference, so sliding onto a button and
// letting go does nothing. The entry is erased on release either way.
void Front::PressAt(float x, float y, long long id, bool down) {
  int w, h;
  DrawableSize(w, h);
  hx::Button* b = ButtonAt(s_.engine(), x, y, w, h);
  if (down) {
    pressDown_[id] = hx::Ref<hx::Button>(b);
    return;
  }
  auto it = pressDown_.find(id);
  if (it == pressDown_.end()) return;
  if (b && it->second.get() == b) clicks_.emplace_back(b);  // down and up on the same button
  pressDown_.erase(it);
}

// Polls the state once a frame. With several pads the one with the lowest instance id is used.
// With none, the mapper is told so, so that it can react to a pad pulled out in mid-press.
void Front::ReadPad() {
  if (pads_.empty()) {
    mapper_.PadRemoved();
    return;
  }
  SDL_GameController* c = pads_.begin()->second;
  auto axis = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(c, a) / 32767.0f; };
  PadState p;
  // SDL's axes run from -32768 to 32767, so full left divides to slightly below -1 and needs the
  // clamp. Triggers start at 0.
  p.leftX = std::clamp(axis(SDL_CONTROLLER_AXIS_LEFTX), -1.0f, 1.0f);
  p.leftY = std::clamp(axis(SDL_CONTROLLER_AXIS_LEFTY), -1.0f, 1.0f);
  p.leftTrigger = std::clamp(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0.0f, 1.0f);
  p.rightTrigger = std::clamp(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.0f, 1.0f);
  p.a = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_A);
  p.b = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_B);
  p.start = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_START);
  p.rightX = std::clamp(axis(SDL_CONTROLLER_AXIS_RIGHTX), -1.0f, 1.0f);
  p.rightY = std::clamp(axis(SDL_CONTROLLER_AXIS_RIGHTY), -1.0f, 1.0f);
  p.x = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_X);
  p.dpadUp = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP);
  p.dpadDown = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  p.dpadLeft = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  p.dpadRight = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  mapper_.Pad(p);
}

void Front::Pump() {
  SDL_Event ev;
  int w, h;
  DrawableSize(w, h);
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        closed_ = true;
        // A closed window ends a script run too, at its next frame.
        if (!s_.options().script.empty()) s_.engine().services().quitRequested = true;
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            windowFocused_ = false;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            windowFocused_ = true;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
            minimised_ = false;
            RememberWindowed();
            break;
          case SDL_WINDOWEVENT_MOVED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            RememberWindowed();
            break;
          default:
            break;
        }
        FollowAppPause();
        break;
      case SDL_KEYDOWN:
        if (ev.key.repeat) break;
        if (ev.key.keysym.sym == SDLK_F11 && !headless_) {
          bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
          SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          break;
        }
        mapper_.KeyDown(KeyNameFromSdl(SDL_GetKeyName(ev.key.keysym.sym)));
        break;
      case SDL_KEYUP:
        mapper_.KeyUp(KeyNameFromSdl(SDL_GetKeyName(ev.key.keysym.sym)));
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;  // touches come as fingers
        pointer_.x = static_cast<float>(ev.motion.x);
        pointer_.y = static_cast<float>(ev.motion.y);
        mapper_.MouseMove(pointer_.x, pointer_.y, dropMotion_ ? 0.0f : static_cast<float>(ev.motion.xrel),
                          dropMotion_ ? 0.0f : static_cast<float>(ev.motion.yrel));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (ev.button.which == SDL_TOUCH_MOUSEID) break;
        int b = MouseIndex(ev.button.button);
        bool down = ev.type == SDL_MOUSEBUTTONDOWN;
        float x = static_cast<float>(ev.button.x), y = static_cast<float>(ev.button.y);
        mapper_.MouseButton(b, down, x, y);
        // A held pointer aims the commando: its clicks fire, they press no on-screen button.
        if (b == 0 && !s_.engine().input().cursorLocked) {
          pointer_ = {x, y, down};
          PressAt(x, y, -1, down);
        }
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        float x = ev.tfinger.x * static_cast<float>(w), y = ev.tfinger.y * static_cast<float>(h);
        auto id = static_cast<long long>(ev.tfinger.fingerId);
        if (ev.type == SDL_FINGERDOWN) {
          mapper_.FingerDown(id, x, y);
          PressAt(x, y, id, true);
        } else if (ev.type == SDL_FINGERMOTION) {
          mapper_.FingerMove(id, x, y);
        } else {
          mapper_.FingerUp(id);
          PressAt(x, y, id, false);
        }
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which)) {
          pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
          hx::Log::Write(std::string("Gamepad connected: ") + SDL_GameControllerName(c));
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads_.find(ev.cdevice.which); it != pads_.end()) {
          SDL_GameControllerClose(it->second);
          pads_.erase(it);
          hx::Log::Write("Gamepad disconnected.");
        }
        break;
      default:
        break;
    }
  }
  dropMotion_ = false;
  ReadPad();
}

// Appends one wall-clock time in milliseconds for each frame. While timing_ is set, Render waits
// for the GPU before it returns, so a time covers the drawing and not just its submission. Closing
// the window or quitting cuts the run short.
void Front::Bench(std::vector<double>& times) {
  using Clock = std::chrono::steady_clock;
  const Options& o = s_.options();
  timing_ = true;
  glFinish();  // earlier frames' work is not this one's
  for (int f = 0; f < o.benchFrames && !closed_ && !s_.quitRequested(); ++f) {
    auto t0 = Clock::now();
    s_.Frame(o.dt);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  timing_ = false;
}

int Front::Run() {
  if (int rc = Open(); rc >= 0) return rc;
  const Options& o = s_.options();
  hx::Engine& e = s_.engine();
  e.onRender = [this] { Render(); };
  // Retained-UI clicks land between frames, where a script's press does, so a recorded run replays.
  s_.afterFrame = [this] {
    auto clicks = std::move(clicks_);
    clicks_.clear();
    for (auto& c : clicks)
      if (hx::Button* b = c.get()) s_.PressButton(*b);
  };
  // The first frame's input: the screen size, and anything already pressed.
  Pump();
  int w, h;
  DrawableSize(w, h);
  e.inputFeed().screenWidth = fedW_ = w;
  e.inputFeed().screenHeight = fedH_ = h;
  mapper_.OnFoot(hx::kits::ShooterInput::ReadDevicesLately());
  mapper_.Apply(e.inputFeed(), e.gui().drawList);

  int rc = 0;
  std::vector<double> times;
  if (!o.script.empty()) {
    std::string text;
    if (!ReadScript(o.script, text, err_)) return 2;
    rc = RunScript(s_, text, o.script, out_, err_);
    if (rc == 0 && o.benchFrames > 0) Bench(times);  // the script set the scene up
  } else {
    long long frames = o.frames;
    if (frames < 0 && headless_) frames = o.benchFrames > 0 ? 0 : kHeadlessShotFrames;
    if (frames < 0 && o.benchFrames > 0) frames = 0;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long long f = 0; (frames < 0 || f < frames) && !closed_ && !s_.quitRequested(); ++f) {
      auto now = Clock::now();
      double dt = headless_ ? o.dt : std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, 0.1);
      last = now;
      s_.Frame(dt);
      // Without vsync a window would spin as fast as it can: rest up to the frame budget.
      if (!headless_ && minFrame_ > 0) {
        double spent = std::chrono::duration<double>(Clock::now() - now).count();
        if (spent < minFrame_) SDL_Delay(static_cast<Uint32>((minFrame_ - spent) * 1000));
      }
    }
    Bench(times);
  }

  if (!o.screenshot.empty()) {
    std::vector<uint8_t> px;
    int sw = 0, sh = 0;
    if (!renderer_->ReadPixels(px, sw, sh) || !WritePng(o.screenshot, px, sw, sh)) {
      err_ << "heliops: cannot write the screenshot " << o.screenshot << "\n";
      if (rc == 0) rc = 1;
    }
  }
  if (!times.empty()) {
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    double mean = 0;
    for (double t : times) mean += t;
    mean /= static_cast<double>(times.size());
    std::size_t i99 = std::min(sorted.size() - 1, static_cast<std::size_t>(static_cast<double>(sorted.size()) * 0.99));
    out_ << std::fixed << std::setprecision(2) << "bench-frames " << times.size() << " at " << renderer_->width() << "x"
         << renderer_->height() << ": mean " << mean << " ms, p99 " << sorted[i99] << " ms, " << meshes_ / times.size()
         << " meshes a frame, " << draws_ / times.size() << " draws a frame, " << triangles_ / times.size()
         << " triangles a frame, 3-D at " << std::setprecision(2) << renderer_->renderScale() << " scale ("
         << rendererName_ << ")\n";
  }
  return rc;
}

}  // namespace

// Links reach the system's opener only from a visible run played by hand; off-screen or under a
// script the opener is left as it was.
void WireLinkOpener(hx::ServicesState& services, const Options& options, bool offScreen) {
  if (!offScreen && options.script.empty()) services.opener = hx::OpenWithSystemOpener;
}

// The front end lives inside the try block, so the window is closed and the session's hooks are
// removed before the message is written.
int RunDesktop(Session& s, std::ostream& out, std::ostream& err) {
  try {
    Front f(s, out, err);
    return f.Run();
  } catch (const std::exception& e) {  // the boundary: say what went wrong, never crash
    err << "heliops: the desktop front end stopped: " << e.what() << "\n";
    return 1;
  }
}

namespace desktop {

// Like RunDesktop with a per-frame callback, but exceptions pass through to the caller.
int RunDesktopWith(Session& s, std::ostream& out, std::ostream& err, std::function<void()> eachFrame) {
  Front f(s, out, err, std::move(eachFrame));
  return f.Run();
}

// The zeroed event carries a mouse id of 0, not SDL's touch id, so Pump treats it as a real mouse.
// Fractions of a pixel are cut off.
void PushMouseButton(float x, float y, bool down) {
  SDL_Event ev{};
  ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  ev.button.button = SDL_BUTTON_LEFT;
  ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  ev.button.x = static_cast<Sint32>(x);
  ev.button.y = static_cast<Sint32>(y);
  SDL_PushEvent(&ev);
}

// Fills in the key symbol, which Pump turns back into a name; the repeat flag stays 0, so the
// press is not dropped as auto-repeat.
void PushKey(const std::string& sdlKeyName, bool down) {
  SDL_Event ev{};
  ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  ev.key.keysym.sym = SDL_GetKeyFromName(sdlKeyName.c_str());
  SDL_PushEvent(&ev);
}

// Mouse look takes the relative motion; the fixed position is the centre of the default 1280x720
// window.
void PushMouseMotion(float dx, float dy) {
  SDL_Event ev{};
  ev.type = SDL_MOUSEMOTION;
  ev.motion.x = 640;
  ev.motion.y = 360;
  ev.motion.xrel = static_cast<Sint32>(dx);
  ev.motion.yrel = static_cast<Sint32>(dy);
  SDL_PushEvent(&ev);
}

// Losing the focus this way pauses the session and releases held input, just as a real switch to
// another window does.
void PushFocus(bool gained) {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&ev);
}

void PushMinimised(bool minimised) {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.event = minimised ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&ev);
}

void PushQuit() {
  SDL_Event ev{};
  ev.type = SDL_QUIT;
  SDL_PushEvent(&ev);
}

namespace {
SDL_Joystick* gVirtualPad = nullptr;
}

bool AttachVirtualPad() {
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index < 0) return false;
  gVirtualPad = SDL_JoystickOpen(index);
  return gVirtualPad != nullptr;
}

void SetVirtualPadButton(const std::string& button, bool down) {
  const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(button.c_str());
  if (gVirtualPad && b != SDL_CONTROLLER_BUTTON_INVALID) SDL_JoystickSetVirtualButton(gVirtualPad, b, down ? 1 : 0);
}

void DetachVirtualPad() {
  if (!gVirtualPad) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(gVirtualPad);
  SDL_JoystickClose(gVirtualPad);
  gVirtualPad = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
}

}  // namespace desktop

}  // namespace heliops
