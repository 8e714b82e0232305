#include "console/files.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "base/cp437.hpp"
#include "build_config.hpp"
#include "console/errors.hpp"
#include "console/file_faults.hpp"

namespace console {
namespace {

std::filesystem::path folder;
std::filesystem::path dataFolder;

std::string Reason() {
  return std::strerror(errno);
}

std::filesystem::path TemporaryPathOf(const std::filesystem::path& target) {
  std::filesystem::path temp = target;
  temp += ".new";
  return temp;
}

std::optional<WriteFault> injected;
bool unnamedAllowed = true;

// The fault a test asked for at this step, as a failing call would leave errno.
bool Injected(WriteStep step) {
  if (!injected || injected->step != step) return false;
  errno = injected->error;
  return true;
}

// Writes all of the contents; false with errno set when a write fails.
bool WriteAll(int fd, std::string_view contents) {
  // A fault at the write step lets the bytes before it through, as a disk that fills up does.
  const bool faulty = injected && injected->step == WriteStep::Write;
  const size_t limit = faulty ? std::min(contents.size(), injected->bytesBefore) : contents.size();
  size_t done = 0;
  while (done < limit) {
    ssize_t n = ::write(fd, contents.data() + done, limit - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return !Injected(WriteStep::Write);
}

// What is there, when it is not a regular file.
std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string SizeText(std::size_t bytes) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

// Opens a regular file for reading without ever waiting; -1 with the fault set otherwise.
int OpenRegular(const std::filesystem::path& p, FileRead& read) {
  struct stat st {};
  // Looked at before it is opened: a device is never opened, whatever opening it would do.
  if (::stat(p.c_str(), &st) != 0) {
    read.fault = ReadFault::kCannotOpen;
    read.reason = Reason();
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    read.fault = ReadFault::kNotAFile;
    read.reason = KindOf(st.st_mode);
    return -1;
  }
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    read.fault = ReadFault::kCannotOpen;
    read.reason = Reason();
    return -1;
  }
  // What was opened counts: the name may have been given to something else in between.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    read.fault = S_ISREG(st.st_mode) ? ReadFault::kCannotOpen : ReadFault::kNotAFile;
    read.reason = S_ISREG(st.st_mode) ? Reason() : KindOf(st.st_mode);
    ::close(fd);
    return -1;
  }
  return fd;
}

FileRead ReadRegular(const std::filesystem::path& p, std::size_t limit) {
  FileRead read;
  const int fd = OpenRegular(p, read);
  if (fd < 0) return read;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      read.fault = ReadFault::kReadError;
      read.reason = Reason();
      break;
    }
    if (n == 0) break;
    if (read.contents.size() + static_cast<std::size_t>(n) > limit) {
      read.fault = ReadFault::kTooLarge;
      read.reason = SizeText(limit);
      break;
    }
    read.contents.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!read.Ok()) read.contents.clear();
  return read;
}

bool ReadOrThrow(const std::filesystem::path& p, const std::string& shown, std::string& contents) {
  FileRead read = ReadRegular(p, kLargestFileRead);
  if (read.fault == ReadFault::kReadError) throw IoError(shown, read.reason);
  if (!read.Ok()) return false;
  contents = std::move(read.contents);
  return true;
}

}  // namespace

void SetFileFolder(const std::filesystem::path& f) {
  folder = f;
}

std::filesystem::path PathOf(std::string_view name) {
  std::filesystem::path p(cp437::ToUtf8(name));
  return folder.empty() ? p : folder / p;
}

DataFolderPlaces ThisProgramsDataPlaces() {
  DataFolderPlaces places;
  std::error_code ec;
  places.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  places.buildPrograms = build_config::kBuildPrograms;
  places.buildData = build_config::kBuildData;
  places.besidePrograms = build_config::kDataBesidePrograms;
  places.configured = build_config::kInstalledData;
  return places;
}

std::filesystem::path FindDataFolder(const DataFolderPlaces& places) {
  std::error_code ec;
  auto isFolder = [&](const std::filesystem::path& p) {
    return !p.empty() && std::filesystem::is_directory(p, ec);
  };
  std::filesystem::path programs = places.executable.parent_path();
  if (!places.executable.empty() && !places.buildPrograms.empty() &&
      std::filesystem::equivalent(programs, places.buildPrograms, ec) && isFolder(places.buildData))
    return places.buildData;
  if (!places.executable.empty() && !places.besidePrograms.empty()) {
    std::filesystem::path beside = (programs / places.besidePrograms).lexically_normal();
    if (isFolder(beside)) return beside;
  }
  if (isFolder(places.configured)) return places.configured;
  return {};
}

void SetDataFolder(const std::filesystem::path& f) {
  dataFolder = f;
}

const std::filesystem::path& DataFolder() {
  return dataFolder;
}

std::filesystem::path ShippedFilePath(std::string_view name) {
  std::filesystem::path own = PathOf(name);
  std::error_code ec;
  // Any entry of that name counts as the folder's own, even one that cannot be read, so that its
  // fault is reported instead of being passed over in silence.
  if (dataFolder.empty() ||
      std::filesystem::symlink_status(own, ec).type() != std::filesystem::file_type::not_found)
    return own;
  std::filesystem::path shipped = dataFolder / cp437::ToUtf8(name);
  return std::filesystem::exists(shipped, ec) ? shipped : own;
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::string FileRead::Explanation() const {
  switch (fault) {
    case ReadFault::kNone:
      return {};
    case ReadFault::kNotAFile:
      return "is " + reason;
    case ReadFault::kTooLarge:
      return "is larger than " + reason;
    case ReadFault::kCannotOpen:
    case ReadFault::kReadError:
      break;
  }
  return reason;
}

FileRead ReadRegularFileAt(const std::filesystem::path& path, std::size_t limit) {
  return ReadRegular(path, limit);
}

FileRead ReadRegularFile(std::string_view name, std::size_t limit) {
  return ReadRegular(PathOf(name), limit);
}

FileRead ProbeFile(std::string_view name) {
  FileRead probe;
  const int fd = OpenRegular(PathOf(name), probe);
  if (fd >= 0) ::close(fd);
  return probe;
}

bool FileCanBeOpened(std::string_view name) {
  return ProbeFile(name).Ok();
}

bool ReadWholeFile(std::string_view name, std::string& contents) {
  return ReadOrThrow(PathOf(name), cp437::ToUtf8(name), contents);
}

bool ReadWholeFileAt(const std::filesystem::path& p, std::string& contents) {
  return ReadOrThrow(p, p.string(), contents);
}

std::string OpenFailureReason(std::string_view name) {
  const FileRead probe = ProbeFile(name);
  return probe.Ok() ? "cannot be read" : probe.Explanation();
}

FoundName FindFileName(std::string_view typed) {
  FoundName found;
  std::error_code ec;
  if (std::filesystem::symlink_status(PathOf(typed), ec).type() !=
      std::filesystem::file_type::not_found) {
    found.match = NameMatch::kExact;
    found.name = std::string(typed);
    return found;
  }
  auto folded = [](std::string_view name) {
    std::string f(name);
    for (char& c : f) c = static_cast<char>(cp437::UpperCase(static_cast<base::Byte>(c)));
    return f;
  };
  const std::string wanted = folded(typed);
  std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, ec);
  for (std::filesystem::directory_iterator end; !ec && entries != end; entries.increment(ec)) {
    std::error_code kindError;
    if (entries->is_directory(kindError)) continue;
    const std::string onDisk = entries->path().filename().string();
    // Only a name that the student could type: one that is the UTF-8 form of code page text.
    const std::string name = cp437::FromUtf8(onDisk);
    if (cp437::ToUtf8(name) != onDisk || folded(name) != wanted) continue;
    found.several.push_back(name);
  }
  std::sort(found.several.begin(), found.several.end());
  if (found.several.size() == 1) {
    found.match = NameMatch::kOtherCase;
    found.name = found.several.front();
    found.several.clear();
  } else if (found.several.empty()) {
    found.match = NameMatch::kNone;
    found.name = std::string(typed);
  } else {
    found.match = NameMatch::kSeveral;
  }
  return found;
}

std::vector<std::string> SplitLines(const std::string& contents) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < contents.size()) {
    size_t end = contents.find('\n', start);
    if (end == std::string::npos) end = contents.size();
    std::string line = contents.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

namespace {

// The folder a file lives in: where its new contents are made, and what is flushed after.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
  std::filesystem::path f = file.parent_path();
  return f.empty() ? std::filesystem::path(".") : f;
}

// Takes away what a save that was cut short left under the name beside the target: a file, or
// a link (never what it points to). Empty when the name is free now, else why it is not.
std::string ClearBeside(const std::filesystem::path& beside) {
  struct stat st {};
  if (::lstat(beside.c_str(), &st) != 0) return errno == ENOENT ? std::string() : Reason();
  if (S_ISDIR(st.st_mode)) return beside.filename().string() + " is in the way: it is a folder";
  if (::unlink(beside.c_str()) != 0 && errno != ENOENT)
    return beside.filename().string() + ": " + Reason();
  return {};
}

// A file being made for new contents: unnamed until it is linked in (nothing of it outlives the
// program before that, not even after kill -9), or made under the name beside the target.
struct NewFile {
  int fd = -1;
  bool unnamed = false;
  // Something of ours is under the name beside the target, to be removed on failure.
  bool named = false;
};

// Errors by which a file system says it makes no unnamed files, or cannot give one a name.
bool UnnamedUnsupported(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS ||
         error == ENOENT || error == EPERM || error == EXDEV;
}

// Opens the new file: unnamed in the folder where the file system can make one (and tryUnnamed
// allows it), else under the name beside the target, new and exclusively, never through a
// link. fd -1 with errno set on failure.
NewFile OpenNewFile(const std::filesystem::path& folder, const std::filesystem::path& beside,
                    bool tryUnnamed) {
  NewFile file;
  if (Injected(WriteStep::Create)) return file;
#ifdef O_TMPFILE
  if (tryUnnamed && unnamedAllowed) {
    file.fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (file.fd >= 0) {
      file.unnamed = true;
      return file;
    }
    if (!UnnamedUnsupported(errno)) return file;
  }
#else
  (void)folder;
  (void)tryUnnamed;
#endif
  file.fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  file.named = file.fd >= 0;
  return file;
}

// Gives an unnamed file the name beside the target; false with errno set. A name taken in the
// meantime is never replaced (EEXIST).
bool LinkIn(int fd, const std::filesystem::path& beside) {
  const std::string open = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, open.c_str(), AT_FDCWD, beside.c_str(), AT_SYMLINK_FOLLOW) == 0)
    return true;
  if (errno == EEXIST) return false;
  return ::linkat(fd, "", AT_FDCWD, beside.c_str(), AT_EMPTY_PATH) == 0;
}

// The rename is on disk only once the folder is: a power cut must not take back a save that was
// reported done. A file system that cannot flush a folder has nothing to flush.
void FlushFolder(const std::filesystem::path& folder, const std::string& shown) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool failed = Injected(WriteStep::FlushFolder);
  if (!failed && fd >= 0 && ::fsync(fd) != 0)
    failed = errno != EINVAL && errno != EROFS && errno != EOPNOTSUPP && errno != EBADF;
  const std::string reason = failed ? Reason() : std::string();
  if (fd >= 0) ::close(fd);
  if (failed) throw IoError(shown, "the folder cannot be flushed to disk: " + reason);
}

// One way of saving: false when the unnamed file cannot be given a name on this file system
// (nothing is left then and the save is to be made the other way); IoError on failure.
bool SaveVia(const std::filesystem::path& target, const std::filesystem::path& beside,
             const std::string& shown, std::string_view contents, const struct stat* replaced,
             bool tryUnnamed) {
  NewFile file = OpenNewFile(FolderOf(target), beside, tryUnnamed);
  if (file.fd < 0) throw IoError(shown, Reason());
  // Whatever step fails, nothing of ours stays beside the target and it keeps its old contents.
  auto fail = [&](bool open) {
    const std::string reason = Reason();
    if (open) ::close(file.fd);
    if (file.named) ::unlink(beside.c_str());
    throw IoError(shown, reason);
  };
  if (replaced && ::fchmod(file.fd, replaced->st_mode & 07777) != 0) fail(true);
  if (!WriteAll(file.fd, contents)) fail(true);
  if (Injected(WriteStep::Flush) || ::fsync(file.fd) != 0) fail(true);
  if (file.unnamed) {
    if (!LinkIn(file.fd, beside)) {
      if (errno == EEXIST || !UnnamedUnsupported(errno)) fail(true);
      ::close(file.fd);
      return false;
    }
    file.named = true;
  }
  if (::close(file.fd) != 0 || Injected(WriteStep::Close)) fail(false);
  if (Injected(WriteStep::Rename) || ::rename(beside.c_str(), target.c_str()) != 0) fail(false);
  FlushFolder(FolderOf(target), shown);
  return true;
}

void Save(const std::filesystem::path& target, const std::string& shown,
          std::string_view contents) {
  const std::filesystem::path beside = TemporaryPathOf(target);
  if (const std::string inWay = ClearBeside(beside); !inWay.empty()) throw IoError(shown, inWay);
  // Only a regular file hands on its permissions; a link or anything else is replaced.
  struct stat old {};
  const bool replacing = ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (!SaveVia(target, beside, shown, contents, replacing ? &old : nullptr, true))
    SaveVia(target, beside, shown, contents, replacing ? &old : nullptr, false);
}

}  // namespace

void WriteFileSafely(std::string_view name, std::string_view contents) {
  Save(PathOf(name), cp437::ToUtf8(name), contents);
}

void WriteFileSafelyAt(const std::filesystem::path& path, std::string_view contents) {
  Save(path, path.string(), contents);
}

int OpenScratchFile(std::string_view shown) {
  const std::filesystem::path folder = FolderOf(PathOf(shown));
  const std::string name = cp437::ToUtf8(shown);
#ifdef O_TMPFILE
  if (unnamedAllowed) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    if (!UnnamedUnsupported(errno)) throw IoError(name, Reason());
  }
#endif
  // A name of its own, never one of the student's files, and gone at once.
  std::string pattern = (folder / (name + ".XXXXXX")).string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) throw IoError(name, Reason());
  ::unlink(pattern.c_str());
  return fd;
}

void CheckCanWrite(std::string_view name) {
  const std::filesystem::path target = PathOf(name);
  const std::filesystem::path beside = TemporaryPathOf(target);
  const std::string shown = cp437::ToUtf8(name);
  if (const std::string inWay = ClearBeside(beside); !inWay.empty())
    throw IoError(shown, "cannot be written: " + inWay);
  const NewFile file = OpenNewFile(FolderOf(target), beside, true);
  if (file.fd < 0) throw IoError(shown, "cannot be written: " + Reason());
  ::close(file.fd);
  if (file.named) ::unlink(beside.c_str());
}

bool IsEmptyFile(std::string_view name) {
  struct stat st {};
  return ::lstat(PathOf(name).c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

void InjectWriteFault(std::optional<WriteFault> fault) {
  injected = fault;
}

void AllowUnnamedFiles(bool allowed) {
  unnamedAllowed = allowed;
}

void CreateEmptyFile(std::string_view name) {
  if (IsEmptyFile(name)) return;
  const int fd =
      ::open(PathOf(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0 || ::close(fd) != 0) throw IoError(cp437::ToUtf8(name), Reason());
}

void RemoveFile(std::string_view name) {
  ::unlink(PathOf(name).c_str());
}

}  // namespace console
