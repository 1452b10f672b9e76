// StderrCapture: while one lives, whatever is written to the process's standard error (C libraries that
// print their own complaints, such as the sound libraries without a sound card) goes to a temporary file
// instead, to be read back and dropped or passed on. Captures nest; use them briefly, on one thread.
#pragma once

#include <string>

namespace Platform {

class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Puts standard error back and answers what was written meanwhile ("" when nothing could be captured).
  std::string Release();
  // Writes text to standard error as it is now.
  static void Write(const std::string& text);

 private:
  int _saved = -1;    // the standard error the capture replaced
  int _capture = -1;  // the temporary file written meanwhile
};

}  // namespace Platform
