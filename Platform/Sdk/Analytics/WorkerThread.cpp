// Background thread for completions that the SDK delivers off the frame thread.
#include "Platform/Sdk/Analytics/WorkerThread.h"

#include <exception>
#include <string>
#include <utility>

#include "Platform/Log.h"

namespace Platform::Sdk::Analytics {

WorkerThread::~WorkerThread() {
  // Declared outside the locked block so the dropped actions are destroyed without the mutex held;
  // a captured object whose destructor calls `Post` would otherwise deadlock.
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
    dropped.swap(_actions);
  }
  _wake.notify_all();
  if (_thread.joinable()) _thread.join();
}

void WorkerThread::Post(std::function<void()> action) {
  if (!action) return;
  {
    std::lock_guard lock(_mutex);
    if (_stopping) return;
    _actions.push_back(std::move(action));
    // Started under the lock, so two simultaneous first posts cannot both create a thread.
    if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
  }
  _wake.notify_one();
}

void WorkerThread::WaitUntilIdle() {
  std::unique_lock lock(_mutex);
  // An empty queue is not enough: `Run` removes an action before running it, and `_busy` covers
  // that gap.
  _idle.wait(lock, [this] { return (_actions.empty() && !_busy) || _stopping; });
}

std::thread::id WorkerThread::Id() const {
  std::lock_guard lock(_mutex);
  return _thread.get_id();
}

void WorkerThread::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return !_actions.empty() || _stopping; });
    if (_stopping) break;
    auto action = std::move(_actions.front());
    _actions.pop_front();
    _busy = true;
    // Unlocked while the action runs, so the action itself may call `Post`.
    lock.unlock();
    try {
      action();
    } catch (const std::exception& e) {
      Log::Exception(std::string("Analytics SDK background completion failed: ") + e.what());
    } catch (...) {
      Log::Exception("Analytics SDK background completion failed with an unknown error");
    }
    // Releases the captures before the worker reports idle, and outside the lock.
    action = nullptr;
    lock.lock();
    _busy = false;
    if (_actions.empty()) _idle.notify_all();
  }
  _idle.notify_all();
}

}  // namespace Platform::Sdk::Analytics
