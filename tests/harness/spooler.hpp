// The print spooler for tests: environment variables set for one test, waiting on a deadline,
// and a private CUPS scheduler with file-backed queues.
//
// A PrivateSpooler test starts its own scheduler in a folder of its own, with queues whose
// device is a file there, and points the spooler's tools at it through CUPS_SERVER. A queue
// hands jobs to its file unchanged, so the test sees exactly the bytes handed to lp.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace harness {

/// Sets an environment variable (or unsets it, for no value) and puts the old value back when
/// it goes.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

/// Waits until the condition holds, instead of sleeping a fixed time; false when the patience
/// ran out first.
bool Eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds patience = std::chrono::seconds(30));

/// A file's bytes; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);
/// Writes the bytes to the file, replacing it.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
/// Whether a command line of the spooler's tools succeeds (run by the shell, messages in C).
bool Succeeds(const std::string& command);

/// A test with a private scheduler of its own, reached through CUPS_SERVER while it runs. It is
/// skipped where the spooler is not installed, and fails there under CI.
class PrivateSpooler : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  /// A queue whose device is the file out/NAME, made the default destination when asked.
  void AddQueue(const std::string& name, bool makeDefault);
  /// What the queue's device received once every job has been handed on.
  std::string Arrived(const std::string& name);

  std::filesystem::path dir_;

 private:
  void StartScheduler();

  pid_t pid_ = -1;
  std::optional<ScopedEnv> server_, home_, lpdest_, printer_;
};

}  // namespace harness
