// Composition root and frame loop.
#include "app/Application.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <exception>
#include <cstdio>
#include <thread>

#include "Corvane/CorvaneModule.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/UiOverlay.h"
#include "Quarn/EventBus/EventBusUtil.h"
#include "Quarn/QuarnModule.h"
#include "TolpaArrow/Runtime/CoreSystem/DataManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"
#include "TolpaArrow/Runtime/GameplaySystem/DeveloperAutoPlay.h"
#include "TolpaArrow/Runtime/LoadingSystem/LoadingScene.h"
#include "TolpaArrow/Runtime/UISystem/MainScene.h"
#include "TolpaArrow/TolpaArrowModule.h"
#include "Platform/Http/HttpClient.h"
#include "Platform/Log.h"
#include "Platform/Reflection/TypeRegistry.h"
#include "Platform/Sdk/Analytics/RemoteValuesFile.h"
#include "Platform/Sdk/Mediation/MediationSdk.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/Prefs.h"
#include "Platform/Storage/SqlitePrefsStore.h"
#include "Quarn/GameServer/GameClientApi.h"
#include "Quarn/GameServer/GameServerSetting.h"
#include "Engine/DevOverlay/DevOverlay.h"
#include "Engine/Render/Display.h"
#include "app/SteppedWallClock.h"

namespace App {
namespace {

std::atomic<bool> g_quitRequested{false};
constexpr int QUIT_REQUEST_GRACE_SECONDS = 2;

void OnQuitSignal(int) { g_quitRequested = true; }

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace

Application::Application(CommandLine options) : _options(std::move(options)) {}
Application::~Application() = default;

int Application::Run() {
  if (!Start()) return 1;
  Loop();
  Shutdown();
  return _scriptFailed ? 1 : 0;
}

// Every reset of the static state clears the type registry: the modules list their types again, in
// the program's load order (the SDK's own modules first, in theirs).
void RegisterModules() {
  Quarn::RegisterQuarnTypes();
  Platform::Reflection::TypeRegistry::RegisterModule("Corvane", Corvane::RegisterCorvaneTypes);
  Platform::Reflection::TypeRegistry::RegisterModule("TolpaArrow", TolpaArrow::RegisterTolpaArrowTypes);
  Quarn::EventBusUtil::Initialize();
}

bool Application::Start() {
  Platform::StaticState::ResetAll();
  RegisterModules();
  InstallSignalHandlers();
  std::string error;
  Engine::DisplayOptions display;
  display.headless = _options.headless;
  _display = Engine::Display::Open(display, error);
  if (!_display) {
    std::printf(_options.headless ? "tolpa: cannot draw offscreen (%s)\n" : "tolpa: no display available (%s); run with --headless\n",
                error.c_str());
    return false;
  }
  if (!_scripted.Load(_options, _display->Device().Height(), error)) {
    std::printf("tolpa: %s\n", error.c_str());
    return false;
  }
  // The sound output opens before any other thread runs: without a sound card it quiets the sound
  // libraries' own complaints on standard error for a moment. Headless runs go straight to the dummy driver.
  Engine::AudioDevice::Open({.headless = _options.headless});
  if (_options.headless) {
    // A wall clock that keeps pace with the stepped clock.
    Platform::WallClock::Set(std::make_unique<SteppedWallClock>(Platform::SystemWallClock().Now()));
  }
  if (!_options.dataDir.empty()) Platform::DataFolder::Set(_options.dataDir);
  Platform::Prefs::SetStore(Platform::SqlitePrefsStore::Open(Platform::DataFolder::PrefsFile()));
  auto& runtime = Engine::Runtime::Get();
  runtime.TimeData().targetFrameRate = 60;
  // Headless runs draw only the frames they take a picture of: nobody watches the others, and the
  // software rasteriser is most of a headless frame's cost.
  if (!_options.headless) _display->Device().AttachToFrameLoop();
  Engine::UI::UiOverlay::Attach(_display->Device());
  if (_options.dev) {
    _overlay = Engine::DevOverlay::Start(*_display, error);
    if (!_overlay) std::printf("tolpa: no developer overlay (%s)\n", error.c_str());
  }
  if (!_options.remoteValues.empty()) Platform::Sdk::Analytics::RemoteValuesFile::SetPath(_options.remoteValues);
  // Before the first scene: the game-server client loads its stored tokens.
  if (!_options.server.empty()) Quarn::GameServer::GameServerSetting::SetServerUrlOverride(_options.server);
  Quarn::GameServer::GameClientApi::InitGameClientApi();
  if (_options.cloudSave) {
    try {
      TolpaArrow::DataManager::Instance().saveType = TolpaArrow::SaveType::Cloud;
    } catch (const std::exception& e) {
      Platform::Log::Exception(e.what(), "DataManager");
    }
  }
  // The application globals load the save data when they start and save on pause, resume and quit.
  _services.Create();
  // Nobody presses an ad's close button in a headless run: every ad plays to its end by itself.
  if (_options.headless) Platform::Sdk::Mediation::MediationSdk::Default().SetShowMode(Platform::Sdk::Mediation::EShowMode::Auto);
  TolpaArrow::GameplayServices::SetDeveloperMode(_options.dev);
  TolpaArrow::DeveloperAutoPlay::SetAutoPlayLevels(_options.dev ? _options.autoPlayLevels : 0);
  // The loading scene comes first and brings in the main scene behind its splash and bar.
  TolpaArrow::MainScene::Register();
  TolpaArrow::LoadingScene::Register(TolpaArrow::MainScene::BUILD_INDEX);
  runtime.LoadScene(TolpaArrow::LoadingScene::BUILD_INDEX);
  std::printf("tolpa: started (%s)\n", _options.headless ? "headless" : "window");
  std::fflush(stdout);
  return true;
}

bool Application::BudgetSpent() const {
  if (_options.frames) return _frames >= *_options.frames;
  if (_options.seconds) return _runSeconds + 1e-9 >= *_options.seconds;
  return false;
}

void Application::Loop() {
  auto& runtime = Engine::Runtime::Get();
  bool running = true;
  Engine::ScopedConnection pauseLink = _display->pauseChanged.Connect([&](bool paused) { runtime.SetPaused(paused); });
  Engine::ScopedConnection quitLink = _display->quitRequested.Connect([&] { running = false; });
  auto last = std::chrono::steady_clock::now();
  // A quit asked for during start-up still lets the first frame run: the globals load the save data when
  // they start, so the quit save then keeps this run's session.
  // A quit asked for from inside the game (runtime.Quit) ends the loop after its frame.
  while (running && !runtime.IsQuitting() && (!g_quitRequested || (_frames == 0 && !runtime.Paused())) &&
         !BudgetSpent()) {
    _display->PumpEvents();
    double delta = _options.fixedDt;
    if (!_options.headless) {
      const int rate = std::max(1, runtime.TimeData().targetFrameRate);
      const auto budget = std::chrono::duration<double>(1.0 / rate);
      auto now = std::chrono::steady_clock::now();
      if (now - last < budget) std::this_thread::sleep_for(budget - (now - last));
      now = std::chrono::steady_clock::now();
      delta = std::chrono::duration<double>(now - last).count();
      last = now;
    }
    if (runtime.Paused()) continue;
    _scripted.BeforeFrame(_runSeconds + delta);
    runtime.Frame(delta);
    ++_frames;
    _runSeconds += delta;
    if (!_scripted.AfterFrame(_runSeconds, _display->Device(), _options.headless)) _scriptFailed = true;
  }
}

void Application::Shutdown() {
  auto& runtime = Engine::Runtime::Get();
  runtime.Quit();
  // The quit save's push to the game server gets a moment to go out and be answered.
  auto& http = Platform::Http::HttpClient::Default();
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(QUIT_REQUEST_GRACE_SECONDS);
  while (http.InFlight() > 0 && std::chrono::steady_clock::now() < giveUp) {
    http.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  _services.Teardown();
  Platform::Prefs::Store().Save();
  if (!_scripted.Finish()) _scriptFailed = true;
  Platform::StaticState::ResetAll();
  _overlay.reset();
  _display.reset();
  std::printf("tolpa: exited cleanly after %lld frames\n", _frames);
  std::fflush(stdout);
}

int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = ParseCommandLine(args);
  if (!parsed.options) {
    std::fprintf(stderr, "tolpa: %s\n%s", parsed.error.c_str(), Usage());
    return 2;
  }
  if (parsed.options->help) {
    std::printf("%s", Usage());
    return 0;
  }
  Application application(*parsed.options);
  return application.Run();
}

}  // namespace App
