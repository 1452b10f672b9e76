// DevPanelHandle: owns one registered developer panel and removes it when it goes.
#pragma once

#include <cstdint>

namespace Engine {

class DevPanelHandle {
 public:
  DevPanelHandle() = default;
  explicit DevPanelHandle(std::uint64_t id) : _id(id) {}
  DevPanelHandle(DevPanelHandle&& other) noexcept : _id(other._id) { other._id = 0; }
  DevPanelHandle& operator=(DevPanelHandle&& other) noexcept;
  DevPanelHandle(const DevPanelHandle&) = delete;
  DevPanelHandle& operator=(const DevPanelHandle&) = delete;
  ~DevPanelHandle() { Remove(); }

  // Safe after the registry was reset, and more than once.
  void Remove();
  // False for an empty handle (a refused registration) and once removed.
  bool Valid() const { return _id != 0; }

 private:
  std::uint64_t _id = 0;
};

}  // namespace Engine
