// A loopback listener that keeps the exact bytes of each request it gets and answers 200 with an empty
// body: for what the local server's HTTP library would tidy away (empty headers, trailing spaces).
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

class RawHttpCapture {
 public:
  RawHttpCapture();
  ~RawHttpCapture();
  RawHttpCapture(const RawHttpCapture&) = delete;
  RawHttpCapture& operator=(const RawHttpCapture&) = delete;

  // "http://127.0.0.1:<port>"; empty when the listener could not start.
  std::string BaseUrl() const;
  // The head of each request so far: request line and headers, each line ending with CR LF.
  std::vector<std::string> Heads() const;

 private:
  void Serve();
  int _listener = -1;
  int _port = 0;
  std::atomic<bool> _stop{false};
  std::thread _thread;
  mutable std::mutex _mutex;
  std::vector<std::string> _heads;
};

}  // namespace TestSupport
