// The simulated attribution SDK's front: start, scripted answers on the frame thread, reports to the log file.
#include "Platform/Sdk/Attribution/AttributionSdk.h"

#include <memory>
#include <utility>

#include "Platform/Format.h"
#include "Platform/Json/Json.h"
#include "Platform/Log.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/PersistentId.h"
#include "Platform/Time/WallClock.h"

namespace Platform::Sdk::Attribution {
namespace {

// The reset is registered on the first call. After it has run, the pointer is empty and the next
// `Default` builds a new instance, reading the script again.
std::unique_ptr<AttributionSdk>& TheDefault() {
  static std::unique_ptr<AttributionSdk> sdk;
  static StaticStateRegistration registration("Platform.Sdk.Attribution.Default", [] { sdk.reset(); });
  return sdk;
}

bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Refused tokens are shown cut short and with controls masked, so they cannot forge or flood log lines.
std::string Shown(std::string_view text) {
  std::string shown(text.substr(0, 64));
  for (char& c : shown) {
    // The cast matters where `char` is signed: bytes from 0x80 up would be negative there and be
    // masked as controls.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  // Tests the original length, so 64 bytes are shown whole and 65 become the first 64 followed by
  // "...".
  return text.size() > 64 ? shown + "..." : shown;
}

// Changes ASCII letters only and ignores the locale, so "Sandbox" is always recorded as "sandbox".
std::string LowerName(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string UtcStamp() {
  WallTime now = WallClock::Now();
  // With a zero offset the local-time formatter writes UTC, as `EventResponse::timestamp`
  // promises.
  now.offsetSeconds = 0;
  return FormatLocalIso8601(now);
}

}  // namespace

// Members are initialised in declaration order, so `_settings` must stay declared before
// `_random`, which takes its seed from the member because the parameter has been moved from. The
// log gets a callable instead of a path, since an empty `_dataFolder` is resolved at each use.
AttributionSdk::AttributionSdk(std::filesystem::path dataFolder, SimulationSettings settings)
    : _dataFolder(std::move(dataFolder)),
      _settings(std::move(settings)),
      _random(_settings.seed),
      _log([this] { return DataFolderPath(); }, LOG_FILE_NAME, "Attribution log") {}

AttributionSdk& AttributionSdk::Default() {
  auto& sdk = TheDefault();
  if (!sdk) sdk = std::make_unique<AttributionSdk>(std::filesystem::path{}, LoadSimulationSettings());
  return *sdk;
}

void AttributionSdk::SetSimulation(SimulationSettings settings) {
  _settings = std::move(settings);
  // Restarts the jitter sequence, so setting the same script again gives the same latencies for
  // the same order of requests.
  _random.seed(_settings.seed);
}

double AttributionSdk::NextLatency(double baseSeconds) {
  // Without jitter no number is drawn, so the generator does not advance.
  if (_settings.jitterSeconds <= 0) return baseSeconds;
  // Drawn by hand rather than with a distribution, whose results differ between standard libraries.
  const double unit = static_cast<double>(_random()) / 4294967296.0;
  // The 32-bit draw divided by 2^32 lies in [0, 1), so the full jitter is never quite reached.
  // With a base of 0.5, a jitter of 0.2 and a draw of 2147483648, `unit` is 0.5 and the latency
  // 0.6.
  return baseSeconds + unit * _settings.jitterSeconds;
}

void AttributionSdk::Write(AttributionLogLevel level, std::string_view message) const {
  // Before the start there is no configured level, so Info applies.
  const AttributionLogLevel configured = _config ? _config->logLevel : AttributionLogLevel::Info;
  // Levels compare by their numeric order: with Warn (3) configured, Debug (1) is dropped and
  // Error (4) passes. The second test also stops a message that itself has the level Suppress.
  if (level < configured || configured == AttributionLogLevel::Suppress) return;
  const std::string line = "Attribution SDK: " + std::string(message);
  if (level >= AttributionLogLevel::Error) {
    Log::Error(line);
  } else if (level == AttributionLogLevel::Warn) {
    Log::Warning(line);
  } else {
    Log::Info(line);
  }
}

void AttributionSdk::Start(SdkConfig config) {
  if (_config) {
    Write(AttributionLogLevel::Warn, "already started; the second start is ignored");
    return;
  }
  if (config.appToken.empty()) {
    Log::Error("Attribution SDK: no app token; the SDK does not start");
    return;
  }
  Json::Value fields = Json::Value::object();
  fields["app_token"] = config.appToken;
  fields["environment"] = LowerName(Reflection::EnumText(config.environment));
  fields["log_level"] = LowerName(Reflection::EnumText(config.logLevel));
  // Recorded while `config` is still intact; the next statement moves it away. Setting `_config`
  // is what makes `IsStarted` true, and it comes before the messages below so that they obey the
  // configured level.
  _log.Append("start", fields);
  _config = std::move(config);
  if (_config->environment == AttributionEnvironment::Sandbox) {
    Write(AttributionLogLevel::Warn, "running in the sandbox environment: switch to production before release");
  }
  Write(AttributionLogLevel::Info, Format("started in the {0} environment", fields["environment"].get<std::string>()));
  // The latency is fixed now, but the script is read when the answer runs, so a `SetSimulation` in
  // between changes the attribution that is reported.
  _queue.Post(NextLatency(_settings.attributionLatency), [this] {
    // Stored before the callback runs, so `GetAttribution` answers from this point on carry it.
    _attribution = ScriptedAttribution();
    Write(AttributionLogLevel::Info, "attribution received: " + _attribution->trackerName);
    if (_config->onAttributionChanged) _config->onAttributionChanged(*_attribution);
  });
}

// Builds the tracker name as network::campaign::adgroup::creative, ending at the first empty level
// below the network. With network "N", campaign "C", no adgroup and creative "X" the name is
// "N::C", though `creative` itself still holds "X".
AttributionInfo AttributionSdk::ScriptedAttribution() {
  AttributionInfo info;
  info.network = _settings.network;
  info.campaign = _settings.campaign;
  info.adgroup = _settings.adgroup;
  info.creative = _settings.creative;
  info.trackerName = info.network;
  if (!info.campaign.empty()) {
    info.trackerName += "::" + info.campaign;
    if (!info.adgroup.empty()) info.trackerName += "::" + info.adgroup;
    if (!info.adgroup.empty() && !info.creative.empty()) info.trackerName += "::" + info.creative;
  }
  info.adid = DeviceId();
  return info;
}

// The first call reads or creates the id file; later calls answer from memory. The returned
// reference points into `_deviceId`.
const std::string& AttributionSdk::DeviceId() {
  if (!_deviceId) _deviceId = LoadOrCreatePersistentId(DataFolderPath() / DEVICE_ID_FILE_NAME);
  return *_deviceId;
}

void AttributionSdk::GetAdid(std::function<void(const std::string&)> onAdid) {
  _queue.Post(NextLatency(_settings.adidLatency), [this, onAdid = std::move(onAdid)] {
    // The start is checked when the answer runs, not when it was asked for, so a request made just
    // before `Start` can still receive the id.
    const std::string adid = _config ? DeviceId() : std::string();
    if (onAdid) onAdid(adid);
  });
}

void AttributionSdk::GetAttribution(std::function<void(const std::optional<AttributionInfo>&)> onAttribution) {
  _queue.Post(NextLatency(_settings.attributionRequestLatency), [this, onAttribution = std::move(onAttribution)] {
    if (onAttribution) onAttribution(_attribution);
  });
}

// Accepts 1 to 64 ASCII letters or digits: "ab12" passes, while "ab-1", an empty token and one of
// 65 characters fail.
bool AttributionSdk::IsValidEventToken(std::string_view token) {
  if (token.empty() || token.size() > MAX_EVENT_TOKEN_LENGTH) return false;
  for (char c : token) {
    if (!IsLetterOrDigit(c)) return false;
  }
  return true;
}

void AttributionSdk::TrackEvent(std::string_view eventToken) {
  if (!_config) {
    Log::Error(Format("Attribution SDK: not started; event \"{0}\" is dropped", Shown(eventToken)));
    return;
  }
  const bool valid = IsValidEventToken(eventToken);
  Json::Value fields = Json::Value::object();
  fields["event_token"] = eventToken;
  // The token is recorded in full, malformed or not; only the text log gets the shortened form.
  _log.Append("event", fields);
  if (!valid) Write(AttributionLogLevel::Error, Format("event token \"{0}\" is malformed", Shown(eventToken)));
  AnswerEvent(std::string(eventToken), valid);
}

void AttributionSdk::AnswerEvent(const std::string& token, bool valid) {
  // Outcome, message and retry flag are settled now and captured by value, so a later
  // `SetSimulation` does not alter this answer.
  const bool success = valid && _settings.eventOutcome == EEventOutcome::Success;
  const std::string message = success ? "Event tracked"
                              : valid ? _settings.eventFailureMessage
                                      : "Event token is malformed: use letters and digits";
  // Only a scripted failure may announce a retry; a malformed token never does.
  const bool willRetry = valid && !success && _settings.eventFailureWillRetry;
  _queue.Post(NextLatency(_settings.eventLatency), [this, token, success, message, willRetry] {
    EventResponse response;
    response.eventToken = token;
    response.message = message;
    response.timestamp = UtcStamp();
    response.adid = DeviceId();
    response.willRetry = willRetry;
    Json::Value& json = response.jsonResponse;
    if (success) {
      json["message"] = message;
    } else {
      json["error"] = message;
    }
    json["timestamp"] = response.timestamp;
    json["adid"] = response.adid;
    if (!success) json["will_retry"] = willRetry;
    // `_config` is set here: `TrackEvent` returns early without it, and nothing in this class
    // clears it. The reference avoids copying the callback.
    const auto& callback = success ? _config->onEventSuccess : _config->onEventFailure;
    Write(success ? AttributionLogLevel::Debug : AttributionLogLevel::Warn,
          Format("event \"{0}\" {1}: {2}", Shown(token), success ? "tracked" : "failed", message));
    if (callback) callback(response);
  });
}

// Only writes the record; no answer is queued and no callback follows.
void AttributionSdk::TrackAdRevenue(const AdRevenue& report) {
  Json::Value fields = Json::Value::object();
  fields["source"] = report.source;
  fields["revenue"] = Json::EncodeDouble(report.revenue);
  fields["currency"] = report.currency;
  fields["network"] = report.network;
  fields["ad_unit"] = report.adUnit;
  fields["placement"] = report.placement;
  _log.Append("ad_revenue", fields);
}

void AttributionSdk::Pump(double elapsedSeconds) { _queue.Pump(elapsedSeconds); }

std::filesystem::path AttributionSdk::DataFolderPath() const {
  return _dataFolder.empty() ? DataFolder::Get() : _dataFolder;
}

}  // namespace Platform::Sdk::Attribution
