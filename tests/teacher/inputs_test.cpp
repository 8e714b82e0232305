// What the teacher's commands make of inputs that are no files and of the files they write: a
// named pipe, a device or a folder is refused at once, and ref --write never writes through a
// link planted beside the task file.
#ifdef TURNSTILE_TEACHER_BIN

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "harness/session.hpp"
#include "harness/spooler.hpp"
#include "teacher/fixture.hpp"

namespace {

namespace fs = std::filesystem;
using teacher_test::Outcome;

class TeacherInputsTest : public teacher_test::TeacherTest {};

// Should a command wait on the pipe after all, this opens its other end after a while, so that
// the command ends with what it read and the test fails instead of hanging.
class PipeWatchdog {
 public:
  explicit PipeWatchdog(fs::path pipe)
      : thread_([this, pipe] {
          const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
          while (!done_ && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          // Succeeds only while a reader waits on the pipe.
          for (int i = 0; !done_ && i < 500; ++i) {
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
              ::close(fd);
              return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
        }) {}
  ~PipeWatchdog() {
    done_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> done_{false};
  std::thread thread_;
};

TEST_F(TeacherInputsTest, APipeADeviceOrAFolderIsRefusedAtOnceByEveryCommand) {
  ASSERT_EQ(::mkfifo((folder_ / "PIPE").c_str(), 0600), 0);
  fs::create_directory(folder_ / "FOLDER");
  PipeWatchdog watchdog(folder_ / "PIPE");
  struct Input {
    const char* path;
    const char* reason;
  };
  for (const Input& input : {Input{"PIPE", "is a named pipe"}, Input{"/dev/zero", "is a device"},
                             Input{"FOLDER", "is a folder"}}) {
    for (const std::string command : {"check", "ref", "ref --write", "latex"}) {
      SCOPED_TRACE(command + " " + input.path);
      const Outcome o = Run(command + " " + input.path);
      EXPECT_EQ(o.code, 2);
      EXPECT_EQ(o.err, "turnstile-teacher: " + std::string(input.path) +
                           ": cannot be read: " + input.reason + "\n");
    }
  }
  const Outcome o = Run("grade PIPE /dev/zero");
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.err,
            "turnstile-teacher: PIPE: cannot be read: is a named pipe\n"
            "turnstile-teacher: /dev/zero: cannot be read: is a device\n");
}

TEST_F(TeacherInputsTest, AFileLargerThanATaskFileIsRefusedUnread) {
  PutRaw("HUGE.TSK", "1 A├A /1\n" + std::string(std::size_t{1} << 20, 'x'));
  for (const char* command : {"check HUGE.TSK", "ref HUGE.TSK"}) {
    const Outcome o = Run(command);
    EXPECT_EQ(o.code, 2) << command;
    EXPECT_EQ(o.err, "turnstile-teacher: HUGE.TSK: cannot be read: is larger than 1 MiB\n");
  }
}

TEST_F(TeacherInputsTest, RefWriteNeverWritesThroughALinkBesideTheTaskFile) {
  const fs::path victim = folder_.string() + "-victim";
  harness::WriteBytes(victim, "victim\n");
  ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
  Put("T.TSK", "1 A├A\n");
  fs::create_symlink(victim, folder_ / "T.TSK.new");
  const Outcome o = Run("ref --write T.TSK");
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(Bytes("T.TSK"), "1 A" + harness::Cp("├") + "A /1\n");
  EXPECT_EQ(harness::ReadBytes(victim), "victim\n");
  EXPECT_EQ(fs::status(victim).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "T.TSK.new")));
  fs::remove(victim);
}

}  // namespace

#endif
