#include "console/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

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

bool ReadFile(const std::filesystem::path& p, const std::string& shown, std::string& contents) {
  std::error_code ec;
  if (std::filesystem::is_directory(p, ec)) return false;
  std::ifstream in(p, std::ios::binary);
  if (!in.is_open()) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) throw IoError(shown, "read error");
  contents = buffer.str();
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

bool FileCanBeOpened(std::string_view name) {
  std::ifstream in(PathOf(name), std::ios::binary);
  return in.is_open() && !std::filesystem::is_directory(PathOf(name));
}

bool ReadWholeFile(std::string_view name, std::string& contents) {
  return ReadFile(PathOf(name), cp437::ToUtf8(name), contents);
}

bool ReadWholeFileAt(const std::filesystem::path& p, std::string& contents) {
  return ReadFile(p, p.string(), contents);
}

std::string OpenFailureReason(std::string_view name) {
  std::filesystem::path p = PathOf(name);
  std::error_code ec;
  if (std::filesystem::is_directory(p, ec)) return "is a folder, not a file";
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return "cannot be read";
  }
  return Reason();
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

// The new contents beside the target, flushed and renamed over it; keepMode gives the new file
// the permissions of the one it replaces.
void WriteBesideAndRename(const std::filesystem::path& target, const std::string& shown,
                          std::string_view contents, bool keepMode) {
  std::filesystem::path temp = TemporaryPathOf(target);
  int fd = Injected(WriteStep::Create)
               ? -1
               : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw IoError(shown, Reason());
  // Whatever step fails, the file beside the target goes and the target keeps its old contents.
  auto fail = [&](bool open) {
    std::string reason = Reason();
    if (open) ::close(fd);
    ::unlink(temp.c_str());
    throw IoError(shown, reason);
  };
  struct stat old {};
  if (keepMode && ::stat(target.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0)
    fail(true);
  if (!WriteAll(fd, contents)) fail(true);
  if (Injected(WriteStep::Flush) || ::fsync(fd) != 0) fail(true);
  if (::close(fd) != 0 || Injected(WriteStep::Close)) fail(false);
  if (Injected(WriteStep::Rename) || ::rename(temp.c_str(), target.c_str()) != 0) fail(false);
}

}  // namespace

void WriteFileSafely(std::string_view name, std::string_view contents) {
  WriteBesideAndRename(PathOf(name), cp437::ToUtf8(name), contents, false);
}

void WriteFileSafelyAt(const std::filesystem::path& path, std::string_view contents) {
  WriteBesideAndRename(path, path.string(), contents, true);
}

void CheckCanWrite(std::string_view name) {
  std::filesystem::path temp = TemporaryPathOf(PathOf(name));
  int fd = Injected(WriteStep::Create)
               ? -1
               : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw IoError(cp437::ToUtf8(name), "cannot be written: " + Reason());
  ::close(fd);
  ::unlink(temp.c_str());
}

bool IsEmptyFile(std::string_view name) {
  std::error_code ec;
  std::filesystem::path p = PathOf(name);
  return std::filesystem::is_regular_file(p, ec) && std::filesystem::file_size(p, ec) == 0 && !ec;
}

void InjectWriteFault(std::optional<WriteFault> fault) {
  injected = fault;
}

void CreateEmptyFile(std::string_view name) {
  std::filesystem::path p = PathOf(name);
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::close(fd) != 0) throw IoError(cp437::ToUtf8(name), Reason());
}

void RemoveFile(std::string_view name) {
  std::error_code ec;
  std::filesystem::remove(PathOf(name), ec);
}

}  // namespace console
