// The seam between the program and a real console.
//
// The program writes only to the screen model and reads key pairs through the active back end.
// The terminal back end (terminal.hpp) mirrors the model to the user's terminal; the memory
// back end feeds scripted keys and counts beeps, for tests.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/keys.hpp"
#include "console/screen.hpp"

namespace console {

class Backend {
 public:
  virtual ~Backend() = default;
  /// Waits for one key. The screen model is shown first.
  virtual KeyPress ReadKey() = 0;
  /// One tone (the terminal bell).
  virtual void Bell() = 0;
  /// Shows the screen model now (for long work that shows it is working).
  virtual void Refresh() {}
  /// Without waiting: takes the first of the keys typed and not yet read that equals key, and
  /// leaves the others for ReadKey in their order; false when none of them is that key. Long
  /// work polls the keyboard with it. Like ReadKey it throws EndingSignal once an ending signal
  /// has come.
  virtual bool TakeWaitingKey(KeyPress /*key*/) { return false; }
};

/// The back end all console input and the bell go to. There is always one: a silent memory
/// back end with no keys until another is installed.
Backend& ActiveBackend();
/// Installs a back end (not owned); nullptr goes back to the silent default.
void SetBackend(Backend* backend);

/// Thrown by the memory back end when its keys have run out: ends a scripted session.
struct ScriptEnded : std::exception {
  const char* what() const noexcept override { return "the key script has run out"; }
};

/// Keys from a script; the bell is counted. Of the keys still in the script only the next one
/// counts as typed while long work polls the keyboard.
class MemoryBackend : public Backend {
 public:
  MemoryBackend() = default;
  explicit MemoryBackend(std::vector<KeyPress> keys) : keys_(keys.begin(), keys.end()) {}
  KeyPress ReadKey() override;
  void Bell() override { ++bells_; }
  bool TakeWaitingKey(KeyPress key) override;
  void Push(KeyPress k) { keys_.push_back(k); }
  /// Once the keys have run out, the next read (or poll) ends the program as the signal would.
  void EndWithSignal(int signal) { endingSignal_ = signal; }
  int Bells() const { return bells_; }
  int KeysRead() const { return keysRead_; }
  bool Exhausted() const { return keys_.empty(); }

 private:
  std::deque<KeyPress> keys_;
  int bells_ = 0;
  int keysRead_ = 0;
  int endingSignal_ = 0;
};

}  // namespace console
