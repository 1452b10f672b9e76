// The developer overlay on Dear ImGui and its SDL backends.
#include "Engine/DevOverlay/DevOverlay.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <imgui_internal.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/DevOverlay/DevPanels.h"
#include "Engine/DevOverlay/ImGuiFilePicker.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Display.h"
#include "Engine/Render/RenderDevice.h"
#include "Platform/FilePicker/FilePicker.h"
#include "Platform/Log.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/Resources.h"

namespace Engine {
namespace {

// Runs one ImGui context inside the engine's frame loop. Init sets up the backends, fonts, hooks,
// file picker and panel list. Each frame, BeginFrame feeds Input's pointer, keys and text to ImGui
// in the input phase and opens a frame; Paint draws the panels when the device shows its tools
// overlay, and CloseFrame at the end of the frame does the panel work if nothing painted.
// _frameOpen joins the three: whichever of Paint and CloseFrame comes first finishes the frame, so
// the panels run at most once for each. The destructor shuts down only the backends that started.
constexpr std::size_t MAX_FONT_BYTES = 32 * 1024 * 1024;
constexpr float IMGUI_DEFAULT_FONT_PIXELS = 13.0f;  // what ImGui's style sizes are made for

DevOverlay*& CurrentSlot() {
  static DevOverlay* current = nullptr;
  return current;
}

// ImGui's error recovery reports what it mended through this.
void LogRecovery(void*, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  Platform::Log::Warning(std::string("Developer overlay: ") + text);
}

// TrueType, OpenType or a collection, by their first four bytes.
bool LooksLikeFont(const std::string& data) {
  if (data.size() < 12) return false;
  static const char* const MAGICS[] = {"\x00\x01\x00\x00", "true", "OTTO", "ttcf"};
  for (const char* magic : MAGICS) {
    if (std::memcmp(data.data(), magic, 4) == 0) return true;
  }
  return false;
}

ImFontConfig FontConfig(float pixels) {
  ImFontConfig config;
  config.SizePixels = pixels;
  config.OversampleH = 2;
  return config;
}

}  // namespace

DevOverlay::DevOverlay(Display& display) : _display(display), _device(display.Device()) {}

DevOverlay* DevOverlay::Current() { return CurrentSlot(); }

bool DevOverlay::WantsPointer() { return Current() && ImGui::GetIO().WantCaptureMouse; }
bool DevOverlay::WantsKeyboard() { return Current() && ImGui::GetIO().WantCaptureKeyboard; }

// ImGui has one current context, so a second overlay is refused. When Init fails, destroying the
// overlay shuts down whatever had started.
std::unique_ptr<DevOverlay> DevOverlay::Start(Display& display, std::string& error) {
  if (ImGui::GetCurrentContext()) {
    error = "a developer overlay runs already";
    return nullptr;
  }
  std::unique_ptr<DevOverlay> overlay(new DevOverlay(display));
  if (!overlay->Init(error)) return nullptr;
  return overlay;
}

bool DevOverlay::Init(std::string& error) {
  if (!_device.NativeRenderer()) {
    error = "the display has no renderer";
    return false;
  }
  IMGUI_CHECKVERSION();
  _context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no window layout files written wherever the game runs
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();

  SDL_Window* window = _display.Window();
  float width = static_cast<float>(_device.Width());
  float height = static_cast<float>(_device.Height());
  // Without a window there is no SDL platform backend, and BeginFrame fills in size, time and
  // wheel itself.
  if (window) {
    if (!ImGui_ImplSDL2_InitForSDLRenderer(window)) {
      error = "ImGui's SDL backend did not start";
      return false;
    }
    _platformBackend = true;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0) width = static_cast<float>(w), height = static_cast<float>(h);
  } else {
    io.BackendPlatformName = "headless";
  }
  if (!ImGui_ImplSDLRenderer_Init(_device.NativeRenderer())) {
    error = "ImGui's SDL renderer backend did not start";
    return false;
  }
  _rendererBackend = true;

  // Glyphs are rasterised once, at this scale; later size changes only move FontGlobalScale.
  _atlasScale = ScaleFor(width, height);
  LoadFont(FONT_PIXELS * _atlasScale);
  // Style sizes grow with the font: at 26 pixels they would double, 26 / 13 = 2.
  ImGui::GetStyle().ScaleAllSizes(FONT_PIXELS * _atlasScale / IMGUI_DEFAULT_FONT_PIXELS);

  // After the input state and before the game's UI, so a panel takes its touches first.
  Input::TouchCount();
  // The hooks are not removed when the overlay goes, so they can outlive it; they touch it only
  // while this weak pointer still locks.
  std::weak_ptr<bool> alive = _alive;
  auto& runtime = Runtime::Get();
  runtime.AddFrameHook(
      FramePhase::Input, [this, alive] {
        if (alive.lock()) BeginFrame();
      },
      Runtime::HOOK_ORDER_DEVELOPER);
  runtime.AddFrameHook(FramePhase::EndOfFrame, [this, alive] {
    if (alive.lock()) CloseFrame();
  });
  _paint = _device.toolsOverlay.Connect([this](ScreenPainter&) { Paint(); });
  _events = _display.windowEvent.Connect([this](const SDL_Event& event, bool& consumed) {
    if (!_platformBackend) return;
    // Keys and text come through Input, one change a frame, so no press shorter than a frame is lost.
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT) return;
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_MOUSEWHEEL && ImGui::GetIO().WantCaptureMouse) consumed = true;
  });
  // Comes after the SDL backend's start, so this mapping replaces any the backend made.
  MapKeys(io);
  Platform::FilePicker::Set(std::make_unique<ImGuiFilePicker>());
  _panelList = DevPanels::Add(PANEL_LIST, [this] { DrawPanelList(); });
  // Set last, so Current() never gives out an overlay that failed to start.
  CurrentSlot() = this;
  return true;
}

DevOverlay::~DevOverlay() {
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
  // Gives back a keyboard that an open text field or dialog may still hold.
  Input::TakeKeyboard(Input::KeyboardHolder::DeveloperOverlay, false);
  _alive.reset();
  _paint.Disconnect();
  _events.Disconnect();
  _panelList.Remove();
  // An open dialog goes unanswered: whoever waits for it goes with the run.
  if (dynamic_cast<ImGuiFilePicker*>(&Platform::FilePicker::Current())) Platform::FilePicker::Set(nullptr);
  if (!_context) return;
  ImGui::SetCurrentContext(_context);
  if (_frameOpen) ImGui::EndFrame();
  // The backends go in the reverse order of their start, and before the context they belong to.
  if (_rendererBackend) ImGui_ImplSDLRenderer_Shutdown();
  if (_platformBackend) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(_context);
}

// The smaller ratio counts, so the content fits both ways: twice the reference width at the plain
// reference height gives min(2, 1) = 1. The result stays between 0.5 and 4.
float DevOverlay::ScaleFor(float width, float height) const {
  const float scale = std::min(width / REFERENCE_WIDTH, height / REFERENCE_HEIGHT);
  return std::clamp(scale, 0.5f, 4.0f);
}

float DevOverlay::FontPixels() const { return FONT_PIXELS * _atlasScale * ImGui::GetIO().FontGlobalScale; }

namespace {

// Latin, general punctuation ("…", "•"), arrows, shapes and dingbats ("✓", "✗"), which console texts use.
const ImWchar* GlyphRanges() {
  // Pairs of first and last code point, closed by 0. Static because ImGui keeps the pointer until
  // the atlas is built.
  static const ImWchar RANGES[] = {0x0020, 0x024F, 0x2000, 0x206F, 0x2190, 0x21FF, 0x25A0, 0x25FF, 0x2700, 0x27BF, 0};
  return RANGES;
}

// Adds the packaged font file to the atlas; null when it cannot be read or is no font.
ImFont* AddPackagedFont(const char* fileName, float pixels, std::string& error) {
  const auto file = Platform::Resources::Root() / "fonts" / fileName;
  const auto data = Platform::ReadTextFile(file, &error, MAX_FONT_BYTES);
  // Checked before ImGui sees the data, since its atlas build asserts on bytes it cannot read as a
  // font.
  if (!data || !LooksLikeFont(*data)) return nullptr;
  // The atlas frees the copy with ImGui's allocator.
  void* copy = IM_ALLOC(data->size());
  std::memcpy(copy, data->data(), data->size());
  ImFontConfig config = FontConfig(pixels);
  config.FontDataOwnedByAtlas = true;
  return ImGui::GetIO().Fonts->AddFontFromMemoryTTF(copy, static_cast<int>(data->size()), pixels, &config, GlyphRanges());
}

}  // namespace

ImFont* DevOverlay::BoldFont() { return Current() ? Current()->_boldFont : nullptr; }

void DevOverlay::LoadFont(float pixels) {
  ImGuiIO& io = ImGui::GetIO();
  std::string error;
  std::string boldError;
  // The first font added is ImGui's default, so the regular face goes in before the bold one.
  ImFont* regular = AddPackagedFont(FONT_FILE, pixels, error);
  ImFont* bold = regular ? AddPackagedFont(BOLD_FONT_FILE, pixels, boldError) : nullptr;
  // Built now rather than by the renderer backend, so a failure can still fall back to ImGui's own
  // font.
  if (regular && io.Fonts->Build()) {
    _boldFont = bold;  // without it bold text is drawn in the regular face
    return;
  }
  Platform::Log::Warning("Developer overlay: cannot use the font '" +
                         (Platform::Resources::Root() / "fonts" / FONT_FILE).string() + "'" +
                         (error.empty() ? std::string() : " (" + error + ")") + "; using ImGui's own");
  io.Fonts->Clear();
  ImFontConfig config = FontConfig(pixels);
  io.Fonts->AddFontDefault(&config);
  io.Fonts->Build();
  // Clear() freed the packaged fonts, so a pointer to the bold one must not be kept.
  _boldFont = nullptr;
}

void DevOverlay::FeedPointer(ImGuiIO& io) {
  const glm::vec2 position = Input::MousePosition();
  float x = position.x;
  // Input counts y from the bottom, ImGui from the top: at height 720, 100 becomes 620.
  float y = static_cast<float>(_device.Height()) - position.y;
  if (_platformBackend) {
    // Input has the renderer's logical pixels; ImGui works in the window's.
    int wx = 0, wy = 0;
    SDL_RenderLogicalToWindow(_device.NativeRenderer(), x, y, &wx, &wy);
    x = static_cast<float>(wx);
    y = static_cast<float>(wy);
  }
  io.MousePos = ImVec2(x, y);
  for (int button = 0; button < Input::MOUSE_BUTTONS && button < IM_ARRAYSIZE(io.MouseDown); ++button) {
    io.MouseDown[button] = Input::GetMouseButton(button);
  }
}

void DevOverlay::MapKeys(ImGuiIO& io) {
  const std::pair<ImGuiKey, KeyCode> KEYS[] = {
      {ImGuiKey_Tab, KeyCode::Tab},         {ImGuiKey_LeftArrow, KeyCode::LeftArrow},
      {ImGuiKey_RightArrow, KeyCode::RightArrow}, {ImGuiKey_UpArrow, KeyCode::UpArrow},
      {ImGuiKey_DownArrow, KeyCode::DownArrow},   {ImGuiKey_Home, KeyCode::Home},
      {ImGuiKey_End, KeyCode::End},         {ImGuiKey_Delete, KeyCode::Delete},
      {ImGuiKey_Backspace, KeyCode::Backspace},   {ImGuiKey_Space, KeyCode::Space},
      {ImGuiKey_Enter, KeyCode::Return},    {ImGuiKey_Escape, KeyCode::Escape},
      {ImGuiKey_A, KeyCode::A},             {ImGuiKey_C, KeyCode::C},
      {ImGuiKey_V, KeyCode::V},             {ImGuiKey_X, KeyCode::X},
      {ImGuiKey_Y, KeyCode::Y},             {ImGuiKey_Z, KeyCode::Z},
  };
  // -1 marks a key as unmapped. The other entries are KeyCode values because KeyMap holds indexes
  // into KeysDown, which FeedKeys fills by KeyCode.
  for (int& index : io.KeyMap) index = -1;
  for (const auto& [imguiKey, key] : KEYS) io.KeyMap[imguiKey] = static_cast<int>(key);
}

void DevOverlay::FeedKeys(ImGuiIO& io) {
  static_assert(static_cast<std::size_t>(KeyCode::Count) <= IM_ARRAYSIZE(io.KeysDown));
  for (int key = 0; key < static_cast<int>(KeyCode::Count); ++key) {
    io.KeysDown[key] = Input::GetTypingKey(static_cast<KeyCode>(key));
  }
  io.KeyCtrl = Input::GetTypingKey(KeyCode::LeftControl) || Input::GetTypingKey(KeyCode::RightControl);
  io.KeyShift = Input::GetTypingKey(KeyCode::LeftShift) || Input::GetTypingKey(KeyCode::RightShift);
  io.KeyAlt = Input::GetTypingKey(KeyCode::LeftAlt) || Input::GetTypingKey(KeyCode::RightAlt);
  io.KeySuper = false;
  if (!Input::TypedText().empty()) io.AddInputCharactersUTF8(Input::TypedText().c_str());
}

void DevOverlay::BeginFrame() {
  ImGui::SetCurrentContext(_context);
  if (_frameOpen) ImGui::EndFrame();  // nothing rendered it
  _frameOpen = false;
  ImGuiIO& io = ImGui::GetIO();
  ImGui_ImplSDLRenderer_NewFrame();
  if (_platformBackend) {
    ImGui_ImplSDL2_NewFrame();
    int w = 0, h = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(_display.Window(), &w, &h);
    SDL_GetRendererOutputSize(_device.NativeRenderer(), &outW, &outH);
    // A window of 800 by 600 with an output of 1600 by 1200 gives a scale of 2; the test keeps a
    // zero size from being divided by.
    if (w > 0 && h > 0 && outW > 0 && outH > 0) {
      io.DisplayFramebufferScale = ImVec2(static_cast<float>(outW) / w, static_cast<float>(outH) / h);
    }
  } else {
    io.DisplaySize = ImVec2(static_cast<float>(_device.Width()), static_cast<float>(_device.Height()));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    const float delta = Time::UnscaledDeltaTime();
    // ImGui needs a time step above zero, so a zero delta counts as 1/60 second.
    io.DeltaTime = delta > 0.0f ? delta : 1.0f / 60.0f;
    const glm::vec2 wheel = Input::MouseScrollDelta();
    // Added, not assigned, as ImGui collects wheel movement until the frame ends. With a window it
    // comes through SDL events.
    io.MouseWheel += wheel.y;
    io.MouseWheelH += wheel.x;
  }
  // Must come after the SDL backend's NewFrame, which may set the mouse as well, and before
  // ImGui::NewFrame, which works from these values.
  FeedPointer(io);
  FeedKeys(io);
  // An atlas made at scale 2 on a display now at scale 1 gives 0.5.
  io.FontGlobalScale = ScaleFor(io.DisplaySize.x, io.DisplaySize.y) / _atlasScale;
  ImGui::NewFrame();
  _frameOpen = true;

  // Worked out by NewFrame above. Just the touches that begin now are claimed; one that began on
  // the game stays with it when it slides over a panel.
  if (io.WantCaptureMouse) {
    for (const Touch& touch : Input::Touches()) {
      if (touch.phase == TouchPhase::Began) Input::ClaimTouch(touch.fingerId);
    }
  }
  // The key does not toggle the list while ImGui wants the keyboard, as when typing it into a
  // field.
  if (Input::GetTypingKeyDown(PANEL_LIST_KEY) && !io.WantCaptureKeyboard) DevPanels::Toggle(PANEL_LIST);
  auto* picker = dynamic_cast<ImGuiFilePicker*>(&Platform::FilePicker::Current());
  if (picker) picker->DeliverAnswer();
  // While one of its text fields is typed into, or a dialog is open, no key reaches the game.
  Input::TakeKeyboard(Input::KeyboardHolder::DeveloperOverlay, io.WantTextInput || (picker && picker->IsOpen()));
}

void DevOverlay::Paint() {
  ImGui::SetCurrentContext(_context);
  if (_frameOpen) {
    DrawPanels();
    DrawFilePicker();
    ImGui::Render();
    _frameOpen = false;
  }
  // Drawn again as it was when the device draws a frame twice (a window's screenshot).
  ImDrawData* data = ImGui::GetDrawData();
  if (!data || data->CmdListsCount == 0) return;
  SDL_Renderer* renderer = _device.NativeRenderer();
  // On a window ImGui draws in the window's pixels, over the letterbox bars too.
  int logicalW = 0, logicalH = 0;
  SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
  // Size 0, 0 turns logical scaling off. It is put back after drawing, as FeedPointer's conversion
  // from logical to window pixels relies on it.
  if (logicalW > 0) SDL_RenderSetLogicalSize(renderer, 0, 0);
  ImGui_ImplSDLRenderer_RenderDrawData(data);
  if (logicalW > 0) SDL_RenderSetLogicalSize(renderer, logicalW, logicalH);
}

void DevOverlay::DrawPanels() {
  // A panel's draw may add or remove panels, so the loop walks a snapshot and checks removed just
  // before each drawing.
  for (const auto& panel : DevPanels::Snapshot()) {
    if (panel->removed || !panel->visible) continue;
    if (panel->options.position) {
      // Only a starting place: a window the user has moved keeps its position. With no ini file,
      // each run starts from the options again.
      ImGui::SetNextWindowPos(ImVec2(panel->options.position->x, panel->options.position->y), ImGuiCond_FirstUseEver);
    }
    if (panel->options.size) {
      ImGui::SetNextWindowSize(ImVec2(panel->options.size->x, panel->options.size->y), ImGuiCond_FirstUseEver);
    }
    bool open = true;
    // Begin gives false for a collapsed window, but End is still due.
    const bool expanded = ImGui::Begin(panel->name.c_str(), &open);
    try {
      if (expanded) panel->draw();
    } catch (const std::exception& e) {
      Platform::Log::Exception("Developer panel '" + panel->name + "': " + e.what());
      // The recovery closes everything left open, so continue has to skip End() below, which would
      // be one too many.
      ImGui::ErrorCheckEndFrameRecover(LogRecovery);  // ends its window too
      continue;
    } catch (...) {
      Platform::Log::Exception("Developer panel '" + panel->name + "': unknown exception");
      ImGui::ErrorCheckEndFrameRecover(LogRecovery);
      continue;
    }
    ImGui::ErrorCheckEndWindowRecover(LogRecovery);  // a push the panel did not pop
    ImGui::End();
    // Only hides it; the panel stays registered and the panel list can show it again.
    if (!open) panel->visible = false;  // its close button
  }
}

void DevOverlay::DrawPanelList() {
  bool any = false;
  for (const auto& name : DevPanels::Names()) {
    if (name == PANEL_LIST) continue;
    any = true;
    bool visible = DevPanels::IsVisible(name);
    if (ImGui::Checkbox(name.c_str(), &visible)) DevPanels::SetVisible(name, visible);
  }
  if (!any) ImGui::TextDisabled("No panels yet");
  ImGui::Separator();
  // Framerate is ImGui's running average; 50 gives 20.0 ms. The floor avoids dividing by zero.
  ImGui::Text("%.1f ms a frame", 1000.0f / std::max(ImGui::GetIO().Framerate, 0.001f));
}

void DevOverlay::DrawFilePicker() {
  auto* picker = dynamic_cast<ImGuiFilePicker*>(&Platform::FilePicker::Current());
  if (!picker) return;
  try {
    picker->Draw();
  } catch (const std::exception& e) {
    Platform::Log::Exception(std::string("File dialog: ") + e.what());
    ImGui::ErrorCheckEndFrameRecover(LogRecovery);
    picker->Cancel();
  }
}

// After a Paint the frame is already finished, and this draws nothing more.
void DevOverlay::CloseFrame() {
  ImGui::SetCurrentContext(_context);
  // A frame nobody painted still runs the panels and the dialog, so scripted input works them all the same;
  // a headless run draws the frames it takes a picture of after they end, and its picture shows them.
  if (_frameOpen) {
    DrawPanels();
    DrawFilePicker();
    ImGui::Render();
  }
  _frameOpen = false;
}

}  // namespace Engine
