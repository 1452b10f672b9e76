// One background thread that runs posted actions in order; it stands in for the vendor's own threads,
// on which some completions arrive.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Platform::Sdk::Analytics {

class WorkerThread {
 public:
  WorkerThread() = default;
  // Drops the actions not yet started, waits for the running one, joins.
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Safe from any thread; the thread starts at the first post. A throwing action is logged.
  void Post(std::function<void()> action);
  // Blocks until every action posted so far has run. For tests and orderly shutdown; never from the worker.
  void WaitUntilIdle();
  // The worker's id, or a default id before it has started.
  std::thread::id Id() const;

 private:
  void Run();

  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<std::function<void()>> _actions;
  bool _busy = false;
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace Platform::Sdk::Analytics
