// The simulated SDK end to end: scripted dependency checks, fetch and activation, the installation id,
// the report log, and delivery of completions on the frame thread (or, when scripted, a background thread).
#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Json/Json.h"
#include "Platform/Sdk/Analytics/AnalyticsSdk.h"
#include "Platform/Sdk/Analytics/InstallationId.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/Resources.h"
#include "Platform/Storage/TempFolder.h"
#include "Support/EngineTest.h"

namespace {

using namespace Platform::Sdk::Analytics;
using Platform::LogKind;
using Platform::Json::Value;
using StorageTests::ReadBytes;
using StorageTests::TempFolder;
using StorageTests::WriteBytes;

constexpr double DT = 0.1;

class AnalyticsSdkTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The folder must exist before WriteValues puts a file in it, and both roots are set before a
    // test builds its SDK.
    std::filesystem::create_directories(assets / "settings");
    Platform::Resources::SetRoot(assets.Path());
    Platform::DataFolder::Set(data.Path());
    WriteValues(R"({"values": {"greeting": "hello", "count": 3}})");
  }

  // Tests call this again to change what a later fetch will read.
  void WriteValues(const std::string& text) { WriteBytes(assets / "settings" / "RemoteValues.json", text); }

  // A script whose requests each take `latency` seconds.
  static SimulationSettings Script(double latency = 0) {
    // Only the four latencies are set; the other settings keep their defaults. Even a latency of 0
    // needs one pump, because completions do not run inside the request.
    SimulationSettings script;
    script.dependencyLatency = script.fetchLatency = script.activateLatency = script.installationIdLatency = latency;
    return script;
  }

  // Pumps frames of DT until `done`, at most `limit` pumps; answers how many it took (or -1).
  template <typename Done>
  static int PumpUntil(AnalyticsSdk& sdk, Done done, int limit = 100) {
    // The condition is tested after each pump, so the smallest answer is 1, even when it already
    // held before the call.
    for (int pumps = 1; pumps <= limit; ++pumps) {
      sdk.Pump(DT);
      if (done()) return pumps;
    }
    return -1;
  }

  // The completion writes into a local by reference, so it has to run before this helper returns.
  // The pump limit allows 100 frames of 0.1 s, ten simulated seconds. The default age of 0 asks
  // for a new read instead of held values.
  static std::optional<TaskResult> Fetch(AnalyticsSdk& sdk, double maxCacheAge = 0) {
    std::optional<TaskResult> result;
    sdk.RemoteConfig()->FetchAsync(maxCacheAge, [&](const TaskResult& r) { result = r; });
    PumpUntil(sdk, [&] { return result.has_value(); });
    return result;
  }

  // The result's value tells whether the activation brought new values into force, which is
  // separate from whether the request completed.
  static std::optional<TaskResultOf<bool>> Activate(AnalyticsSdk& sdk) {
    std::optional<TaskResultOf<bool>> result;
    sdk.RemoteConfig()->ActivateAsync([&](const TaskResultOf<bool>& r) { result = r; });
    PumpUntil(sdk, [&] { return result.has_value(); });
    return result;
  }

  static std::optional<TaskResultOf<std::string>> InstallationIdOf(AnalyticsSdk& sdk) {
    std::optional<TaskResultOf<std::string>> result;
    sdk.GetInstallationIdAsync([&](const TaskResultOf<std::string>& r) { result = r; });
    PumpUntil(sdk, [&] { return result.has_value(); });
    return result;
  }

  // Keeps two cases apart: an unknown key is a successful lookup with empty text, while a lookup
  // that fails outright gives "<failed>".
  static std::string Text(AnalyticsSdk& sdk, const std::string& key) {
    const auto value = sdk.RemoteConfig()->GetValue(key);
    return value ? value->text : "<failed>";
  }

  // Reads the file anew on each call, so a test can look at the log before and after further
  // reports.
  std::vector<Value> LogLines() const {
    std::vector<Value> lines;
    const std::string text = ReadBytes(data / "analytics.jsonl");
    std::size_t start = 0;
    // After the loop, start is just past the last line break. For "{}\n{}" that is 3 while the
    // size is 5, so the check below catches an unfinished last line. An empty file gives 0 and 0
    // and passes.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      auto line = Platform::Json::Parse(std::string_view(text).substr(start, end - start));
      // A line that does not parse keeps its place as a text value, so line counts and positions
      // still hold.
      lines.push_back(line ? *line : Value("<not json>"));
    }
    EXPECT_EQ(start, text.size()) << "the last line is not ended";
    return lines;
  }

  // Both folders belong to the fixture, so each test has its own, and they outlive the SDK objects
  // in the test body.
  TempFolder assets;
  TempFolder data;
};

TEST_F(AnalyticsSdkTest, TheDependencyCheckAnswersTheScriptedStatusAfterItsLatency) {
  for (auto status : {EDependencyStatus::Available, EDependencyStatus::Missing, EDependencyStatus::Disabled,
                      EDependencyStatus::OutOfDate, EDependencyStatus::Updating, EDependencyStatus::PermissionDenied,
                      EDependencyStatus::Invalid, EDependencyStatus::Unknown}) {
    auto script = Script();
    script.dependencyStatus = status;
    script.dependencyLatency = 0.3;
    // Each status gets a new SDK, so no time or pending request carries over from the previous
    // one.
    AnalyticsSdk sdk(script);
    std::optional<EDependencyStatus> answer;
    std::thread::id thread;
    sdk.CheckAndFixDependenciesAsync([&](EDependencyStatus s) {
      answer = s;
      thread = std::this_thread::get_id();
    });
    EXPECT_FALSE(answer) << "completed inside the call";
    // A latency of 0.3 s at 0.1 s per frame is due on the third pump, whatever the status is.
    EXPECT_EQ(PumpUntil(sdk, [&] { return answer.has_value(); }), 3) << DependencyStatusName(status);
    EXPECT_EQ(answer, status);
    // The thread that calls Pump is also the one that runs the completion.
    EXPECT_EQ(thread, std::this_thread::get_id());
  }
}

TEST_F(AnalyticsSdkTest, StatusNamesReadBack) {
  for (auto status : {EDependencyStatus::Available, EDependencyStatus::OutOfDate, EDependencyStatus::PermissionDenied}) {
    EXPECT_EQ(ParseDependencyStatus(DependencyStatusName(status)), status);
  }
  EXPECT_STREQ(DependencyStatusName(EDependencyStatus::Available), "Available");
  // Parsing is case-sensitive and answers an unknown name with nothing rather than with a status.
  EXPECT_FALSE(ParseDependencyStatus("available"));
}

TEST_F(AnalyticsSdkTest, ABackgroundDependencyCheckCompletesOffTheFrameThreadAndPublishesSafely) {
  auto script = Script(0.2);
  script.dependencyThread = EDeliveryThread::Worker;
  AnalyticsSdk sdk(script);
  // Both flags are written on the worker thread and read here, so they are atomic. Their starting
  // values are the failing ones: a completion that never ran would fail both checks.
  std::atomic<bool> ready{false};
  std::atomic<bool> onFrameThread{true};
  const auto frameThread = std::this_thread::get_id();
  sdk.CheckAndFixDependenciesAsync([&](EDependencyStatus status) {
    onFrameThread = std::this_thread::get_id() == frameThread;
    // A caller's work on that thread may report at once; the SDK takes it from any thread.
    sdk.LogEvent("from_background");
    // Set last, after the report has been made, so that ready stands for the whole completion.
    ready = status == EDependencyStatus::Available;
  });
  sdk.Pump(DT);
  // Only 0.1 of the 0.2 s has passed. Waiting gives a completion that was handed over too early
  // the time to show itself before the check.
  sdk.WaitForBackgroundCompletions();
  EXPECT_FALSE(ready) << "delivered before its latency";
  sdk.Pump(DT);
  // Pump only hands the completion to the worker, so without this wait the checks below would race
  // with it.
  sdk.WaitForBackgroundCompletions();
  EXPECT_TRUE(ready);
  EXPECT_FALSE(onFrameThread);
  EXPECT_NE(sdk.BackgroundThreadId(), frameThread);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_EQ(LogLines()[0]["name"], "from_background");
}

TEST_F(AnalyticsSdkTest, AnSdkGoneBeforeItsBackgroundCompletionDropsItSafely) {
  auto script = Script();
  script.dependencyThread = EDeliveryThread::Worker;
  // Declared outside the inner scope because a completion may still count while the SDK is being
  // destroyed.
  std::atomic<int> calls{0};
  {
    AnalyticsSdk sdk(script);
    // Twenty requests fall due in one pump, and the SDK is then destroyed at once, most likely
    // with some still waiting on the worker.
    for (int i = 0; i < 20; ++i) sdk.CheckAndFixDependenciesAsync([&](EDependencyStatus) { ++calls; });
    sdk.Pump(DT);
  }
  // How many ran depends on thread timing, so any number from 0 to 20 is right. What matters more
  // is that the destruction ends without a hang or a crash.
  EXPECT_LE(calls, 20);
}

TEST_F(AnalyticsSdkTest, FetchAndActivateFollowTheScriptedOutcomes) {
  // The greeting appears only when both steps complete; a failure of either one leaves the text
  // empty.
  const struct {
    ETaskStatus fetch;
    ETaskStatus activate;
    const char* greeting;  // after both
  } cases[] = {
      {ETaskStatus::Completed, ETaskStatus::Completed, "hello"},
      {ETaskStatus::Completed, ETaskStatus::Faulted, ""},
      {ETaskStatus::Completed, ETaskStatus::Cancelled, ""},
      {ETaskStatus::Faulted, ETaskStatus::Completed, ""},
      {ETaskStatus::Cancelled, ETaskStatus::Completed, ""},
  };
  for (const auto& c : cases) {
    auto script = Script();
    script.fetchOutcome = c.fetch;
    // The error texts are set in each case, so the checks also show that a completed or cancelled
    // request does not carry them.
    script.fetchError = "no network";
    script.activateOutcome = c.activate;
    script.activateError = "no activation";
    AnalyticsSdk sdk(script);
    const auto fetched = Fetch(sdk);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->status, c.fetch);
    EXPECT_EQ(fetched->error, c.fetch == ETaskStatus::Faulted ? "no network" : "");
    const auto activated = Activate(sdk);
    ASSERT_TRUE(activated);
    EXPECT_EQ(activated->status, c.activate);
    EXPECT_EQ(activated->error, c.activate == ETaskStatus::Faulted ? "no activation" : "");
    // In the last two rows the activation completes but its value is false, because the failed
    // fetch left nothing to activate.
    EXPECT_EQ(activated->value, std::string(c.greeting) == "hello");
    EXPECT_EQ(Text(sdk, "greeting"), c.greeting) << TaskStatusName(c.fetch) << " " << TaskStatusName(c.activate);
  }
}

TEST_F(AnalyticsSdkTest, ValuesAreUnseenUntilActivatedAndThenServedAsText) {
  AnalyticsSdk sdk(Script());
  ASSERT_EQ(Fetch(sdk)->status, ETaskStatus::Completed);
  const auto before = sdk.RemoteConfig()->GetValue("greeting");
  ASSERT_TRUE(before);
  EXPECT_EQ(before->text, "");
  // A value that is not in force is still a successful lookup: empty text with the source Static.
  EXPECT_EQ(before->source, EValueSource::Static);

  EXPECT_TRUE(Activate(sdk)->value);
  const auto after = sdk.RemoteConfig()->GetValue("greeting");
  EXPECT_EQ(after->text, "hello");
  EXPECT_EQ(after->source, EValueSource::Remote);
  // The file holds the number 3, which is served as the text "3".
  EXPECT_EQ(Text(sdk, "count"), "3");
  // An unknown key still gives a value object, so dereferencing the result is valid here.
  EXPECT_EQ(sdk.RemoteConfig()->GetValue("undefined")->source, EValueSource::Static);
  EXPECT_EQ(sdk.RemoteConfig()->ActiveCount(), 2u);
  EXPECT_FALSE(Activate(sdk)->value) << "nothing new was fetched";
}

TEST_F(AnalyticsSdkTest, EachRequestCompletesAfterItsLatencyNeverInsideTheCall) {
  auto script = Script();
  // The three latencies differ, so using one request's latency for another would show in the pump
  // counts.
  script.fetchLatency = 0.5;
  script.activateLatency = 0.2;
  script.installationIdLatency = 0.3;
  AnalyticsSdk sdk(script);
  std::optional<TaskResult> fetched;
  sdk.RemoteConfig()->FetchAsync(0, [&](const TaskResult& r) { fetched = r; });
  EXPECT_FALSE(fetched);
  EXPECT_EQ(sdk.PendingCount(), 1u);
  // Latency counts from the request itself: 0.5 s takes five pumps here, and the activation
  // requested afterwards takes two more for its 0.2 s.
  EXPECT_EQ(PumpUntil(sdk, [&] { return fetched.has_value(); }), 5);

  std::optional<TaskResultOf<bool>> activated;
  sdk.RemoteConfig()->ActivateAsync([&](const TaskResultOf<bool>& r) { activated = r; });
  EXPECT_FALSE(activated);
  EXPECT_EQ(PumpUntil(sdk, [&] { return activated.has_value(); }), 2);

  std::optional<TaskResultOf<std::string>> id;
  sdk.GetInstallationIdAsync([&](const TaskResultOf<std::string>& r) { id = r; });
  EXPECT_FALSE(id);
  // The id file must appear only when the request completes, not when it is made.
  EXPECT_FALSE(std::filesystem::exists(data / InstallationId::FILE_NAME)) << "made inside the call";
  EXPECT_EQ(PumpUntil(sdk, [&] { return id.has_value(); }), 3);
}

TEST_F(AnalyticsSdkTest, ARequestMadeByACompletionWaitsForALaterPump) {
  AnalyticsSdk sdk(Script());
  bool activated = false;
  sdk.RemoteConfig()->FetchAsync(0, [&](const TaskResult&) {
    // With zero latency this inner request is due at once, yet it must wait for the next pump.
    // Otherwise a completion that keeps making requests could hold a single Pump call forever.
    sdk.RemoteConfig()->ActivateAsync([&](const TaskResultOf<bool>&) { activated = true; });
  });
  sdk.Pump(DT);
  EXPECT_FALSE(activated);
  sdk.Pump(DT);
  EXPECT_TRUE(activated);
}

TEST_F(AnalyticsSdkTest, TheSameSeedGivesTheSameJitteredLatencies) {
  // The pump at which each of six requests completes.
  auto completionPumps = [](std::uint32_t seed) {
    auto script = Script(0.1);
    script.jitterSeconds = 1.0;
    script.seed = seed;
    AnalyticsSdk sdk(script);
    // The value -1 marks a request that has not completed, and it would fail the lower bound
    // checked below.
    std::vector<int> pumps(6, -1);
    int pump = 0;
    for (int i = 0; i < 6; ++i) {
      // The index is captured by value because the loop changes it, while pump is captured by
      // reference so that the completion reads the number of the frame it runs in.
      sdk.GetInstallationIdAsync([&pumps, &pump, i](const TaskResultOf<std::string>&) { pumps[i] = pump; });
    }
    // Twelve pumps cover 1.2 s, more than the longest possible latency of just under 1.1 s.
    for (pump = 1; pump <= 12; ++pump) sdk.Pump(DT);
    return pumps;
  };
  const auto first = completionPumps(42);
  EXPECT_EQ(first, completionPumps(42));
  for (int pump : first) {
    EXPECT_GE(pump, 1);
    EXPECT_LE(pump, 11);  // 0.1 s plus less than 1 s of jitter
  }
  // Compares with six copies of the first pump number, so at least one request must have finished
  // in a different frame.
  EXPECT_NE(first, std::vector<int>(6, first.front())) << "no jitter at all";
}

TEST_F(AnalyticsSdkTest, AMalformedValuesFileFaultsTheFetchWithAnErrorAndGivesNoValues) {
  // The text breaks off inside a string, so the whole file is rejected, including the part before
  // the break.
  WriteValues(R"({"values": {"greeting": "hel)");
  AnalyticsSdk sdk(Script());
  const auto fetched = Fetch(sdk);
  EXPECT_EQ(fetched->status, ETaskStatus::Faulted);
  EXPECT_NE(fetched->error.find("malformed"), std::string::npos) << fetched->error;
  // The failure is reported twice over: in the result for the caller and once in the log.
  EXPECT_EQ(log.Count(LogKind::Error, "RemoteValues.json is malformed"), 1);
  // Activating after a failed fetch is not an error; it completes with nothing to put into force.
  EXPECT_EQ(Activate(sdk)->status, ETaskStatus::Completed);
  EXPECT_EQ(Text(sdk, "greeting"), "");
  EXPECT_EQ(sdk.RemoteConfig()->ActiveCount(), 0u);
}

TEST_F(AnalyticsSdkTest, AFailedFetchKeepsTheValuesInForce) {
  AnalyticsSdk sdk(Script());
  Fetch(sdk);
  Activate(sdk);
  // With the file gone the next fetch faults. The activation after it finds nothing new and leaves
  // the earlier values in place.
  std::filesystem::remove(assets / "settings" / "RemoteValues.json");
  EXPECT_EQ(Fetch(sdk)->status, ETaskStatus::Faulted);
  EXPECT_EQ(log.Count(LogKind::Error, "RemoteValues.json"), 1);
  Activate(sdk);
  EXPECT_EQ(Text(sdk, "greeting"), "hello");
}

TEST_F(AnalyticsSdkTest, TheNamedValuesFileAndTheScriptedValuesReplaceTheAsset) {
  WriteBytes(assets / "named.json", R"({"values": {"greeting": "named"}})");
  // The path is set on the class, not on an SDK object, and points outside the settings folder,
  // where the default asset still lies.
  RemoteValuesFile::SetPath(assets / "named.json");
  AnalyticsSdk sdk(Script());
  Fetch(sdk);
  Activate(sdk);
  EXPECT_EQ(Text(sdk, "greeting"), "named");

  auto script = Script();
  // A map in the script takes precedence over the named file, and SetSimulation applies it to an
  // SDK that is already in use.
  script.values = RemoteValueMap{{"greeting", "scripted"}};
  sdk.SetSimulation(script);
  Fetch(sdk);
  Activate(sdk);
  EXPECT_EQ(Text(sdk, "greeting"), "scripted");
  // The key count exists only in the default asset, so its empty text shows that the replacements
  // are not topped up from there.
  EXPECT_EQ(Text(sdk, "count"), "");
}

TEST_F(AnalyticsSdkTest, AFetchWithinTheCacheAgeServesTheHeldValues) {
  AnalyticsSdk sdk(Script());
  Fetch(sdk);
  Activate(sdk);
  WriteValues(R"({"values": {"greeting": "changed"}})");
  // The first fetch is far younger than 3600 s, so this one completes from the held values without
  // seeing the changed file. The activation then has nothing new and answers false.
  EXPECT_EQ(Fetch(sdk, 3600)->status, ETaskStatus::Completed);
  EXPECT_FALSE(Activate(sdk)->value);
  EXPECT_EQ(Text(sdk, "greeting"), "hello");
  // An age of 0 accepts no held values, so the file is read again and its change comes through.
  EXPECT_EQ(Fetch(sdk, 0)->status, ETaskStatus::Completed);
  EXPECT_TRUE(Activate(sdk)->value);
  EXPECT_EQ(Text(sdk, "greeting"), "changed");
}

TEST_F(AnalyticsSdkTest, AScriptedLookupFailureGivesItsMessage) {
  auto script = Script();
  script.lookupError = "store locked";
  AnalyticsSdk sdk(script);
  std::string error;
  // The scripted failure applies even with nothing fetched: the result is empty and the message
  // goes to the optional second argument.
  EXPECT_FALSE(sdk.RemoteConfig()->GetValue("greeting", &error));
  EXPECT_EQ(error, "store locked");
}

TEST_F(AnalyticsSdkTest, TheRemoteConfigurationInstanceAppearsWhenScripted) {
  const struct {
    double after;
    int pumps;  // -1: never within the test
  } cases[] = {{0, 0}, {0.3, 3}, {-1, -1}};
  // With 0 the instance is there before any pump; with 0.3 it appears on the third.
  for (const auto& c : cases) {
    auto script = Script();
    script.remoteConfigAvailableAfter = c.after;
    AnalyticsSdk sdk(script);
    if (c.pumps == 0) {
      EXPECT_NE(sdk.RemoteConfig(), nullptr);
      continue;
    }
    EXPECT_EQ(sdk.RemoteConfig(), nullptr);
    // The limit of 50 pumps covers five seconds. The -1 in the table matches PumpUntil's own
    // answer for giving up, so one comparison serves both remaining rows.
    EXPECT_EQ(PumpUntil(sdk, [&] { return sdk.RemoteConfig() != nullptr; }, 50), c.pumps) << c.after;
  }
}

TEST_F(AnalyticsSdkTest, TheInstallationIdPersistsPerDataFolder) {
  std::string first;
  {
    AnalyticsSdk sdk(Script());
    const auto id = InstallationIdOf(sdk);
    ASSERT_EQ(id->status, ETaskStatus::Completed);
    EXPECT_TRUE(InstallationId::IsValid(id->value));
    // A second request to the same SDK repeats the id instead of making a new one.
    EXPECT_EQ(InstallationIdOf(sdk)->value, id->value);
    first = id->value;
  }
  // The first SDK is already destroyed, so the id can only come back from what was stored in the
  // data folder.
  AnalyticsSdk again(Script());
  EXPECT_EQ(InstallationIdOf(again)->value, first);

  TempFolder otherData;
  // A folder passed to the constructor takes the place of the shared one, and a different folder
  // means a different id.
  AnalyticsSdk elsewhere(Script(), otherData.Path());
  const auto other = InstallationIdOf(elsewhere);
  EXPECT_TRUE(InstallationId::IsValid(other->value));
  EXPECT_NE(other->value, first);
}

TEST_F(AnalyticsSdkTest, AFailedInstallationIdRequestStoresNothing) {
  for (auto outcome : {ETaskStatus::Faulted, ETaskStatus::Cancelled}) {
    auto script = Script();
    script.installationIdOutcome = outcome;
    script.installationIdError = "offline";
    AnalyticsSdk sdk(script);
    const auto id = InstallationIdOf(sdk);
    EXPECT_EQ(id->status, outcome);
    EXPECT_EQ(id->value, "");
    EXPECT_EQ(id->error, outcome == ETaskStatus::Faulted ? "offline" : "");
    // Both passes use the same data folder, so a file left by the faulted request would also be
    // seen in the cancelled one.
    EXPECT_FALSE(std::filesystem::exists(data / InstallationId::FILE_NAME));
  }
  WriteBytes(data / "plain", "a file, not a folder");
  // The data folder's path names an ordinary file, so nothing can be stored beneath it. The script
  // asks for success here, so the fault and its error text come from the storage failure.
  AnalyticsSdk unwritable(Script(), data / "plain");
  const auto id = InstallationIdOf(unwritable);
  EXPECT_EQ(id->status, ETaskStatus::Faulted);
  EXPECT_FALSE(id->error.empty());
}

TEST_F(AnalyticsSdkTest, ReportsAreLoggedAsNumberedJsonLinesInOrder) {
  AnalyticsSdk sdk(Script());
  sdk.SetUserId("user-1");
  sdk.SetUserProperty("unlock_level", "4");
  // The parameters cover text, a whole number, a fraction and empty text. The empty one must be
  // written, not left out.
  sdk.LogEvent("level_track", {{"action_name", "_start"}, {"level", 4}, {"value", 0.25}, {"empty", ""}});
  sdk.LogEvent("no_params");

  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 4u);
  // Comparing the dumped text fixes the order of the keys too. One sequence runs through all kinds
  // of report, so the user id takes 1 and the property 2.
  EXPECT_EQ(Platform::Json::Dump(lines[0]), R"({"seq":1,"kind":"user_id","value":"user-1"})");
  EXPECT_EQ(Platform::Json::Dump(lines[1]), R"({"seq":2,"kind":"user_property","name":"unlock_level","value":"4"})");
  EXPECT_EQ(Platform::Json::Dump(lines[2]),
            R"({"seq":3,"kind":"event","name":"level_track","params":{"action_name":"_start","level":4,"value":0.25,"empty":""}})");
  EXPECT_EQ(Platform::Json::Dump(lines[3]), R"({"seq":4,"kind":"event","name":"no_params","params":{}})");

  // A new SDK on the same folder appends to the same log and goes on from the last number, 4,
  // instead of starting again at 1.
  AnalyticsSdk nextRun(Script());
  nextRun.LogEvent("next_run");
  EXPECT_EQ(LogLines().back()["seq"], 5);
}

TEST_F(AnalyticsSdkTest, MapsListsOfMapsAndNoneAreLoggedAsJsonInTheirOrder) {
  using Platform::Sdk::Analytics::ParameterMap;
  using Platform::Sdk::Analytics::ParameterMapList;
  AnalyticsSdk sdk(Script());
  // The same map is used directly and again inside a list element, so nesting must keep its order
  // and its null at both depths.
  const ParameterMap unit{{"zone", "menu"}, {"count", 2}, {"price", 0.5}, {"extra", nullptr}};
  sdk.LogEvent("ad_round", {{"unit", unit},
                            {"waterfall", ParameterMapList{{{"network", "a"}}, {{"network", "b"}, {"nested", unit}}}},
                            {"none", nullptr},
                            {"empty_map", ParameterMap{}},
                            {"empty_list", ParameterMapList{}}});
  // A null parameter is written as null, distinct from an empty map, {}, and an empty list, [].
  EXPECT_EQ(Platform::Json::Dump(LogLines().back()["params"]),
            R"({"unit":{"zone":"menu","count":2,"price":0.5,"extra":null},)"
            R"("waterfall":[{"network":"a"},{"network":"b","nested":{"zone":"menu","count":2,"price":0.5,"extra":null}}],)"
            R"("none":null,"empty_map":{},"empty_list":[]})");
}

TEST_F(AnalyticsSdkTest, RefusedNamesAreLoggedAndLeftOut) {
  AnalyticsSdk sdk(Script());
  sdk.LogEvent("", {});
  sdk.LogEvent("1st_event");
  // One character over the limit is refused; the last call, at exactly the limit, must pass.
  sdk.LogEvent(std::string(AnalyticsSdk::MAX_NAME_LENGTH + 1, 'e'));
  sdk.SetUserProperty("bad name", "x");
  sdk.SetUserId(std::string(AnalyticsSdk::MAX_USER_ID_LENGTH + 1, 'u'));
  // A bad parameter name costs only that parameter, not the event. Of two parameters with the same
  // name, the later value "z" wins.
  sdk.LogEvent("kept", {{"bad-name", "x"}, {"good", "y"}, {"good", "z"}});
  sdk.LogEvent(std::string(AnalyticsSdk::MAX_NAME_LENGTH, 'e'));
  // Five whole calls are refused, plus one parameter of the event "kept", which makes six errors.
  EXPECT_EQ(log.Count(LogKind::Error, "is refused"), 6);

  const auto lines = LogLines();
  // Seven calls were made and five refused, and a refused call leaves no line behind.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Platform::Json::Dump(lines[0]["params"]), R"({"good":"z"})");
  EXPECT_EQ(lines[1]["name"], std::string(AnalyticsSdk::MAX_NAME_LENGTH, 'e'));
}

TEST_F(AnalyticsSdkTest, AThrowingCompletionIsLoggedAndTheOthersStillRun) {
  AnalyticsSdk sdk(Script());
  bool second = false;
  // This request is queued first, so its exception is thrown while the second, due in the same
  // pump, is still waiting.
  sdk.CheckAndFixDependenciesAsync([](EDependencyStatus) { throw std::runtime_error("caller bug"); });
  sdk.CheckAndFixDependenciesAsync([&](EDependencyStatus) { second = true; });
  sdk.Pump(DT);
  EXPECT_TRUE(second);
  EXPECT_EQ(log.Count(LogKind::Exception, "caller bug"), 1);
}

TEST_F(AnalyticsSdkTest, TheSharedInstanceFollowsTheSettingsAssetAndGoesWithTheStaticState) {
  // Written before the first Default call, since the shared instance takes its settings from this
  // asset.
  WriteBytes(assets / "settings" / "AnalyticsSimulation.json", R"({"dependencyStatus": "Disabled", "dependencyLatency": 0})");
  auto& sdk = AnalyticsSdk::Default();
  EXPECT_EQ(&sdk, &AnalyticsSdk::Default());
  EXPECT_EQ(sdk.Simulation().dependencyStatus, EDependencyStatus::Disabled);
  // With zero latency this is due at the next pump and stays pending on purpose, so that the reset
  // has something to discard.
  sdk.CheckAndFixDependenciesAsync([](EDependencyStatus) { FAIL() << "ran after the reset"; });

  // The reset destroys the shared instance, so the reference sdk must not be used from here on.
  Platform::StaticState::ResetAll();
  // Without the asset, the new instance falls back to the default settings checked below.
  std::filesystem::remove(assets / "settings" / "AnalyticsSimulation.json");
  auto& fresh = AnalyticsSdk::Default();
  EXPECT_EQ(fresh.PendingCount(), 0u);
  EXPECT_EQ(fresh.Simulation(), SimulationSettings{});
  // Had the old request survived the reset, this pump would run it and fail the test.
  fresh.Pump(DT);
}

}  // namespace
