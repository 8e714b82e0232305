/*
 * Runs the whole program inside the test process and keeps what it leaves behind. The constructor
 * fills a temporary folder, Run or RunUntilSignal plays a key script against a memory back end,
 * and the accessors then read the global screen, the copied counters and the folder. Files persist
 * from run to run of one session, while the screen and program state start afresh. Because screen
 * and back end are global, a session's screen must be read before another session runs. The free
 * functions build scripts, message and help files, and checksummed results files.
 */
#include "harness/session.hpp"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/program.hpp"
#include "base/cp437.hpp"
#include "console/backend.hpp"
#include "console/errors.hpp"
#include "console/files.hpp"
#include "console/keys.hpp"
#include "harness/temporary_folder.hpp"
#include "tasks/results_file.hpp"

namespace harness {

std::string Cp(std::string_view utf8) {
  return cp437::FromUtf8(utf8);
}
base::Text<255> T(std::string_view utf8) {
  return base::Text<255>(Cp(utf8));
}
std::string Utf8(std::string_view bytes) {
  return cp437::ToUtf8(bytes);
}

std::string M(msg::Number n) {
  return "[M" + std::to_string(msg::Value(n)) + "]";
}

std::string TestMessageFile() {
  std::string out;
  // Each line is the number, a blank and the text, for example "7 [M7]".
  for (int n = 1; n <= 119; ++n) out += std::to_string(n) + " " + M(msg::Number{n}) + "\n";
  return out;
}

std::string TestHelpFile(int pages, int linesPerPage) {
  std::string out = "lines before the first page are never shown\n";
  for (int p = 1; p <= pages; ++p) {
    out += "== Page " + std::to_string(p) + " ==\n";
    for (int k = 2; k <= linesPerPage; ++k)
      out += "page " + std::to_string(p) + " line " + std::to_string(k) + "\n";
  }
  return out;
}

Session::Session(std::vector<File> files, bool withDefaultFiles) {
  folder_ = MakeTemporaryFolder("turnstile-session");
  if (withDefaultFiles) {
    PutFile("PREDMSG.ENG", TestMessageFile());
    PutFile("PREDHELP.eng", TestHelpFile());
  }
  // These are written after the defaults because writing truncates: a file with a default's exact
  // name replaces it.
  for (const File& f : files) PutFile(f.name, f.utf8);
}

Session::~Session() {
  std::error_code ec;
  // With the error code argument a failed removal is ignored instead of throwing from the
  // destructor.
  std::filesystem::remove_all(folder_, ec);
}

void Session::Run(std::string_view keys) {
  RunUntilSignal(keys, 0);
}

void Session::RunUntilSignal(std::string_view keys, int signal) {
  // The script is parsed before anything is reset, so a bad one throws and leaves the previous
  // run's results in place.
  auto parsed = console::ParseKeys(keys);
  if (!parsed) throw std::invalid_argument("bad key script: " + std::string(keys));
  // A fresh terminal and a fresh program.
  console::TheScreen() = console::Screen{};
  console::FullWindow();
  // The old state is destroyed here, so references obtained from State() before this run are no
  // longer valid. The budget and search settings below have to be applied after this line, as they
  // belong to the new object.
  state_ = std::make_unique<session::Session>();
  // Both budgets get the same limit; at 0 the new state keeps its own values.
  if (proverBudget_ > 0) state_->hints.nodeBudget = state_->hints.completionBudget = proverBudget_;
  if (exactHints_) state_->hints.search = reasoning::ProverSearch::kShortest;
  console::MemoryBackend backend(*parsed);
  backend.EndWithSignal(signal);
  console::SetBackend(&backend);
  console::SetFileFolder(folder_);
  ended_ = false;
  // The value -1 remains if the script runs out, because RunProgram then throws before its result
  // is assigned.
  exitCode_ = -1;
  runTimeError_.clear();
  try {
    exitCode_ = app::RunProgram(*state_);
    ended_ = true;
  } catch (const console::ScriptEnded&) {
    ended_ = false;
  } catch (const console::RunTimeError& e) {
    runTimeError_ = e.what();
    // A run-time error counts as the program ending by itself, with exit code 1 and its text kept
    // for the test.
    ended_ = true;
    exitCode_ = 1;
  }
  // The counts are copied now because the back end is local to this call; the console's pointer to
  // it is cleared below for the same reason.
  beeps_ = backend.Bells();
  keysRead_ = backend.KeysRead();
  console::SetBackend(nullptr);
  console::SetFileFolder({});
}

std::string Session::FullRow(int y) const {
  return Cells(1, ScreenColumns(), y);
}

std::string Session::Row(int y) const {
  std::string bytes = console::RowBytes(y);
  // Trimming happens on code page bytes, before symbols become several UTF-8 bytes. A row of
  // blanks gives an empty text.
  size_t end = bytes.find_last_not_of(' ');
  return Utf8(end == std::string::npos ? std::string() : bytes.substr(0, end + 1));
}

std::string Session::Cells(int x1, int x2, int y) const {
  std::string bytes;
  for (int x = x1; x <= x2; ++x) bytes += static_cast<char>(CellAt(x, y).ch);
  return Utf8(bytes);
}

std::string Session::Dump() const {
  std::string out;
  for (int y = 1; y <= console::kScreenRows; ++y) {
    std::string n = std::to_string(y);
    // Row numbers are padded to two places so that the rows line up, as in " 7|" and "12|".
    out += std::string(2 - n.size(), ' ') + n + "|" + FullRow(y) + "|\n";
  }
  return out;
}

const console::Cell& Session::CellAt(int x, int y) const {
  return console::TheScreen().At(x, y);
}

std::string Session::Backgrounds(int y, int x1, int x2) const {
  std::string out;
  for (int x = x1; x <= x2; ++x) out += static_cast<char>('0' + CellAt(x, y).bg);
  return out;
}

std::string Session::Foregrounds(int y, int x1, int x2) const {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // Only the low four bits are shown: 12 and 28 both give C.
  for (int x = x1; x <= x2; ++x) out += kHex[CellAt(x, y).fg & 15];
  return out;
}

int Session::CursorX() const {
  return console::TheScreen().cursorX;
}
int Session::CursorY() const {
  return console::TheScreen().cursorY;
}
int Session::ScreenColumns() const {
  return console::TheScreen().columns;
}

void Session::PutFile(const std::string& name, std::string_view utf8) {
  PutRawFile(name, Cp(utf8));
}

void Session::PutRawFile(const std::string& name, std::string_view bytes) {
  // Binary mode keeps line ends exactly as given on every platform.
  std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool Session::HasFile(const std::string& name) const {
  return std::filesystem::exists(folder_ / name);
}

std::string Session::RawFile(const std::string& name) const {
  std::ifstream in(folder_ / name, std::ios::binary);
  std::ostringstream s;
  // A file that cannot be opened yields an empty text; HasFile tells a missing file from an empty
  // one.
  s << in.rdbuf();
  return s.str();
}

std::string Session::FileText(const std::string& name) const {
  // Line ends stay line ends; every other byte becomes its glyph.
  std::string out;
  for (const std::string& piece : {RawFile(name)}) {
    size_t start = 0;
    // Each pass converts the stretch up to the next CR or LF and then copies that byte
    // unconverted. "A\r\nB" goes through as A, CR, an empty stretch, LF, B. A start equal to the
    // size is still allowed, and adds nothing when the text ends with a line end.
    while (start <= piece.size()) {
      size_t end = piece.find_first_of("\r\n", start);
      if (end == std::string::npos) end = piece.size();
      out += Utf8(piece.substr(start, end - start));
      if (end < piece.size()) out += piece[end];
      start = end + 1;
    }
  }
  return out;
}

std::string Signed(const std::vector<std::string>& lines) {
  session::WorkState work;
  std::string out;
  for (const std::string& l : lines) {
    // The lines go into a work state as well as the text, because the checksum is computed from
    // the work state by the program's own function.
    work.TaskList[++work.TaskLineCount] = T(l);
    out += Cp(l) + "\n";
  }
  return out + "$KS=" + std::to_string(tasks::ResultsChecksum(work)) + "\n";
}

std::string Typed(std::string_view utf8) {
  std::vector<console::KeyPress> keys;
  for (size_t i = 0; i < utf8.size();) {
    // The tests' own texts: well-formed UTF-8.
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    const size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // The mask keeps the lead byte's payload bits. ├ is E2 94 9C: two more bytes follow, the mask
    // is 0F and leaves 2, and the loop shifts in 14 and 1C (hex) to reach U+251C.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (size_t k = 1; k <= extra && i + k < utf8.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += extra + 1;
    console::KeyPress key;
    // Notation symbols are tried first, since they must become the keys that produce them even
    // where the code page has a byte for them.
    if (console::KeyOfTypedSymbol(c, key)) {
      keys.push_back(key);
      continue;
    }
    const int b = cp437::FromUnicode(c);
    // Characters without a positive code page value are dropped from the script.
    if (b > 0) keys.push_back(console::OrdinaryKey(static_cast<base::Byte>(b)));
  }
  return console::FormatKeys(keys);
}

std::string Repeat(const std::string& keys, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += keys;
  return out;
}

std::string Task(int line) {
  return Repeat("<Down>", line) + "<Enter>";
}

std::string Rule(int position) {
  // Positions count from 1: position 1 gives "R<Enter>" and position 3 two <Right> keys in
  // between.
  return "R" + Repeat("<Right>", position - 1) + "<Enter>";
}

}  // namespace harness
