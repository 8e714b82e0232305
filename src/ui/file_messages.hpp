// The messages that name a file the program did not read or could not write, with what stood in
// the way: something that is no file, a file too large, the operating system's reason.
#pragma once

#include <string_view>

#include "base/text.hpp"
#include "console/errors.hpp"
#include "console/files.hpp"
#include "ui/messages.hpp"

namespace ui {

/// Why a file named in a dialogue (name in CP437) was not read: message 82 with the name and what
/// is there for something that is no file ("X.PRF (a named pipe)"), message 84 with the name and
/// the bound for a file too large, otherwise message 25.
base::Text<80> ReadFaultText(const MessageTable& messages, std::string_view name,
                             const console::FileRead& read);
/// Message 83 with the file and the reason a write failed ("X.PRF: No space left on device").
base::Text<80> WriteFaultText(const MessageTable& messages, const console::IoError& error);
/// Shows a failed write on the message row with a beep and waits for a key; the work goes on.
void ShowWriteFault(const MessageTable& messages, const console::IoError& error);

}  // namespace ui
