// What the device tells about itself: probed from this machine (memory and cores from SDL, the processor
// from /proc/cpuinfo, the system from uname, the graphics device from the renderer in use), with the
// simulated device of the device settings laid over it; settable in tests. What a desktop cannot know
// reads zero or false.
#pragma once

#include <cstdint>
#include <string>

namespace Platform {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

struct DeviceInfo {
  std::string platform = "Android";  // the platform the build stands in for (the device settings)
  int systemMemoryMb = 0;
  int processorCount = 0;
  std::string processorType;
  int processorFrequencyMhz = 0;
  // Empty until a renderer reports itself.
  std::string graphicsDeviceName;
  std::string graphicsDeviceVendor;
  std::string graphicsDeviceVersion;
  int graphicsMemoryMb = 0;
  int graphicsShaderLevel = 0;
  bool graphicsMultiThreaded = false;
  bool supportsInstancing = false;
  bool supportsComputeShaders = false;
  std::string deviceModel = "Desktop";
  std::string deviceName;
  std::string operatingSystem;
  float screenDpi = 160;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  // Per installation on this stand-in (a random id kept in the data folder), never the machine's own id.
  std::string uniqueIdentifier;
  bool isEditor = false;
  bool simulated = false;  // some figures come from the device settings' simulated device
};

class Device {
 public:
  // Probes on first use (memory, cores, processor, OS, the data folder's device id, the settings).
  static const DeviceInfo& Info();
  // Replaces what the device reports (tests, the developer overlay's simulated devices).
  static void SetInfo(DeviceInfo info);
  static DeviceInfo Probe();
  // The renderer in use tells its name, vendor and version, before or after the first probe; a
  // simulated graphics device name is kept.
  static void SetGraphicsDevice(std::string name, std::string vendor, std::string version);
};

}  // namespace Platform
