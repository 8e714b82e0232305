// A hook for tests that makes the safe write of a file fail at one of its steps, the way a full
// disk, a failing device or a read-only folder would. The program itself never sets a fault.
#pragma once

#include <cstddef>
#include <optional>

namespace console {

/// The steps of WriteFileSafely, in order: create the new file, write it, flush it to disk, close
/// it, rename it over the target, flush the folder. CheckCanWrite takes the first step only.
enum class WriteStep { Create, Write, Flush, Close, Rename, FlushFolder };

/// A step that fails with an error number. At the write step the first bytesBefore bytes are
/// written before it fails.
struct WriteFault {
  WriteStep step = WriteStep::Create;
  int error = 0;
  std::size_t bytesBefore = 0;
};

/// Makes every safe write fail as the fault says until it is cleared with std::nullopt.
void InjectWriteFault(std::optional<WriteFault> fault);
/// With false, new files are made as on a file system without unnamed files: under the name
/// beside the target (or, for scratch files, a name of their own removed at once).
void AllowUnnamedFiles(bool allowed);

}  // namespace console
