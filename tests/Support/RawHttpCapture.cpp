// One connection at a time, one request per connection: enough for a test to read what was sent.
#include "RawHttpCapture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace TestSupport {

// Binds a loopback socket to a port the system picks, then runs Serve on a thread that reads a
// request until its head and announced body are in. The head goes into _heads under _mutex, which
// Heads copies out for the test's thread. If a socket call fails, no thread starts and _port stays
// 0. The destructor sets _stop, which Serve's loops check between short waits.
RawHttpCapture::RawHttpCapture() {
  _listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t size = sizeof address;
  if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(_listener, 16) != 0 || ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return;
  }
  _port = ntohs(address.sin_port);
  _thread = std::thread([this] { Serve(); });
}

RawHttpCapture::~RawHttpCapture() {
  _stop = true;
  // The thread still polls the listener until it ends, so the join must come before the close.
  if (_thread.joinable()) _thread.join();
  if (_listener >= 0) ::close(_listener);
}

std::string RawHttpCapture::BaseUrl() const {
  return _port ? "http://127.0.0.1:" + std::to_string(_port) : std::string();
}

std::vector<std::string> RawHttpCapture::Heads() const {
  std::lock_guard lock(_mutex);
  return _heads;
}

void RawHttpCapture::Serve() {
  while (!_stop) {
    pollfd ready{_listener, POLLIN, 0};
    if (::poll(&ready, 1, 20) <= 0) continue;
    const int connection = ::accept(_listener, nullptr, nullptr);
    if (connection < 0) continue;
    std::string received;
    std::size_t headEnd = std::string::npos;
    std::size_t wanted = 0;
    char buffer[4096];
    // Idle waits add up over the whole connection, 100 of 20 ms, so about two seconds of silence
    // end the read.
    for (int idle = 0; idle < 100 && !_stop;) {
      pollfd in{connection, POLLIN, 0};
      if (::poll(&in, 1, 20) <= 0) {
        ++idle;
        continue;
      }
      const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      received.append(buffer, static_cast<std::size_t>(got));
      if (headEnd == std::string::npos && (headEnd = received.find("\r\n\r\n")) != std::string::npos) {
        const std::size_t at = received.find("Content-Length: ");
        // If the blank line starts at byte 60 and the length is 5, wanted is 60 + 4 + 5 = 69
        // bytes; without the header only the head is awaited.
        wanted = headEnd + 4 + (at != std::string::npos && at < headEnd ? std::strtoul(received.c_str() + at + 16, nullptr, 10) : 0);
      }
      if (headEnd != std::string::npos && received.size() >= wanted) break;
    }
    // Stored before the answer goes out, so a client that has its answer finds the head in Heads.
    if (headEnd != std::string::npos) {
      std::lock_guard lock(_mutex);
      _heads.push_back(received.substr(0, headEnd + 2));  // each header line ends with CR LF
    }
    const char* answer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    ::send(connection, answer, std::char_traits<char>::length(answer), MSG_NOSIGNAL);
    ::close(connection);
  }
}

}  // namespace TestSupport
