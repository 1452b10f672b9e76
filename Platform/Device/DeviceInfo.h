// What the device tells about itself; probed from the system on this desktop stand-in, settable in tests.
#pragma once

#include <cstdint>
#include <string>

namespace Platform {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

struct DeviceInfo {
  int systemMemoryMb = 0;
  int processorCount = 0;
  std::string processorType;
  int processorFrequencyMhz = 0;
  std::string graphicsDeviceName = "Software Renderer";
  std::string graphicsDeviceVendor = "Tolpa";
  std::string graphicsDeviceVersion = "SDL software 1.0";
  int graphicsMemoryMb = 0;
  int graphicsShaderLevel = 0;
  std::string deviceModel = "Desktop";
  std::string deviceName;
  std::string operatingSystem;
  float screenDpi = 160;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  // Per installation on this stand-in (a random id kept in the data folder), never the machine's own id.
  std::string uniqueIdentifier;
  bool isEditor = false;
};

class Device {
 public:
  // Probes on first use (memory, cores, processor, OS, the data folder's device id).
  static const DeviceInfo& Info();
  // Replaces what the device reports (tests, or the engine filling in graphics fields).
  static void SetInfo(DeviceInfo info);
  static DeviceInfo Probe();
};

}  // namespace Platform
