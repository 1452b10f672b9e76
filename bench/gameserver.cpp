// One request round trip to the local game server (HTTP layer alone, and the REST client through the frame
// loop), and the frame thread's cost of one poll while 50 requests are in flight.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

#include <benchmark/benchmark.h>

#include "Engine/Core/Runtime.h"
#include "Platform/Http/HttpClient.h"
#include "Platform/Log.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/Resources.h"
#include "Quarn/GameServer/GameClientApi.h"
#include "tools/gameserver/LocalGameServer.h"

namespace {

using Platform::Http::HttpClient;
using Platform::Http::HttpRequest;
using Platform::Http::HttpResponse;

HttpRequest ProfileRequest(const GameServerTool::LocalGameServer& server) {
  HttpRequest request;
  request.url = server.BaseUrl() + "/data/com.tolpa.bench/user-profile/deviceId/device-1";
  return request;
}

void BM_HttpRoundTrip(benchmark::State& state) {
  GameServerTool::LocalGameServer server;
  std::string error;
  if (!server.Start(&error)) return state.SkipWithError(error.c_str());
  HttpClient client;
  for (auto _ : state) {
    bool done = false;
    client.Send(ProfileRequest(server), [&](HttpResponse response) {
      done = true;
      benchmark::DoNotOptimize(response.status);
    });
    while (!done) client.Poll();
  }
}
BENCHMARK(BM_HttpRoundTrip)->Unit(benchmark::kMicrosecond);

// The REST client as the game runs it: routine on the SDK host, HTTP polled by the frame loop, frames
// stepped back to back until the callback runs.
void BM_ClientRoundTripThroughFrames(benchmark::State& state) {
  Platform::StaticState::ResetAll();
  Platform::Log::SetStderrEnabled(false);
  GameServerTool::LocalGameServer server;
  std::string error;
  if (!server.Start(&error)) return state.SkipWithError(error.c_str());
  const auto folder = std::filesystem::temp_directory_path() / "tolpa-bench-gameserver";
  std::filesystem::create_directories(folder / "settings");
  std::FILE* file = std::fopen((folder / "settings" / "GameServerSetting.json").c_str(), "w");
  std::fprintf(file, R"({"serverUrl": "%s", "packageName": "com.tolpa.bench"})", server.BaseUrl().c_str());
  std::fclose(file);
  Platform::Resources::SetRoot(folder);
  auto& runtime = Engine::Runtime::Get();
  long long frames = 0;
  for (auto _ : state) {
    bool done = false;
    Quarn::GameServer::GameClientApi::GetUserProfileByDeviceId(
        "device-1", [&](const std::string&) { done = true; }, [&](int, const std::string&) { done = true; });
    while (!done) {
      runtime.Frame(1.0 / 60.0);
      ++frames;
    }
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  Platform::StaticState::ResetAll();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ClientRoundTripThroughFrames)->Unit(benchmark::kMicrosecond);

// One frame's poll with `range(0)` requests held open by the server for the whole measurement.
void BM_PollWithRequestsInFlight(benchmark::State& state) {
  GameServerTool::LocalGameServer server;
  std::string error;
  if (!server.Start(&error)) return state.SkipWithError(error.c_str());
  const int inFlight = static_cast<int>(state.range(0));
  server.AddFault(GameServerTool::Fault().Delay(60'000).Answer(200).Times(inFlight));
  HttpClient client;
  int answered = 0;
  for (int i = 0; i < inFlight; ++i) client.Send(ProfileRequest(server), [&](HttpResponse) { ++answered; });
  // Let every connection open and every request go out before measuring.
  for (int i = 0; i < 200; ++i) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (auto _ : state) client.Poll();
  if (answered != 0) state.SkipWithError("a request was answered during the measurement");
  state.counters["in_flight"] = static_cast<double>(client.InFlight());
  server.Stop();  // ends the held requests early
  while (client.InFlight() > 0) client.Poll();
}
BENCHMARK(BM_PollWithRequestsInFlight)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
