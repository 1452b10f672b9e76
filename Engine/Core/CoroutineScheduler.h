// Resumes suspended routines and tasks when their waits end; owns every suspended frame.
#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/Core/Time.h"

namespace Engine {

class CoroutineScheduler {
 public:
  ~CoroutineScheduler();

  void Add(const std::shared_ptr<Waiter>& waiter);
  // Timer step: every wait but end-of-frame ones.
  void RunTimers(const TimeState& time);
  void RunEndOfFrame();

  // Starts a routine owned by a component: runs it to its first wait.
  void Start(const std::shared_ptr<RoutineState>& routine);
  void Stop(const std::shared_ptr<RoutineState>& routine);
  void ResumeNow(const std::shared_ptr<Waiter>& waiter);

  std::size_t PendingCount() const { return _waiters.size(); }
  // Destroys every suspended coroutine frame (teardown).
  void Clear();

 private:
  bool IsDue(Waiter& waiter, const TimeState& time);
  void Resume(const std::shared_ptr<Waiter>& waiter);
  void ResumeRoutine(const std::shared_ptr<RoutineState>& routine);
  void Finish(const std::shared_ptr<RoutineState>& routine);
  void Prune();

  std::vector<std::shared_ptr<Waiter>> _waiters;
  bool _clearing = false;
};

}  // namespace Engine
