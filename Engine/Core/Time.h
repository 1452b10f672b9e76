// Engine time of the current frame: game time (clamped, scaled), unscaled and real time.
#pragma once

namespace Engine {

struct TimeState {
  double deltaTime = 0;          // real delta clamped to maximumDeltaTime, times timeScale
  double unscaledDeltaTime = 0;  // real delta clamped to maximumDeltaTime
  double time = 0;
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  long long frameCount = 0;
  double timeScale = 1;
  int targetFrameRate = 60;
  double maximumDeltaTime = 1.0 / 3.0;
};

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float GameTime();
  static double GameTimeAsDouble();
  static float UnscaledTime();
  static double RealtimeSinceStartup();
  static long long FrameCount();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int rate);
  static const TimeState& State();
};

}  // namespace Engine
