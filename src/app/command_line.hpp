// The command line of the student program: the arguments read into options, and the texts of
// --help, --version and a refused command line. Pure: nothing here touches the terminal or a
// file, so that the answers come before the terminal is taken over.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.hpp"

namespace app {

/// Which proofs the built-in teacher's answers come from: the level-by-level search (completed
/// where it finds none), or the shortest proofs.
enum class HintSearch { kDefault, kExact };

/// What the command line asks for.
enum class CommandAction { Run, ShowHelp, ShowVersion, Refuse };

/// The options of one run of the program. Display settings given as --name=value get their
/// fields here.
struct CommandLine {
  CommandAction action = CommandAction::Run;
  /// For Refuse: what was not understood, as one line without the program's name.
  std::string fault;
  /// The glyphs asked for with --glyphs=logic or --glyphs=codepage, if any.
  std::optional<cp437::Glyphs> glyphs;
  /// The hints asked for with --hints=exact or --hints=default, if any.
  std::optional<HintSearch> hints;
};

/// Reads the arguments that follow the program's name. --help or --version wins over running;
/// anything not understood refuses the whole command line.
CommandLine ReadCommandLine(const std::vector<std::string_view>& arguments);

/// The glyph setting a value of --glyphs= or TURNSTILE_GLYPHS names: "logic" (∀ ∃ → ⊢ Δ) or
/// "codepage" (the code page's own glyphs). False for any other value.
bool ReadGlyphSetting(std::string_view value, cp437::Glyphs& glyphs);
/// The glyphs to draw with: the option's, else the environment's TURNSTILE_GLYPHS (null or empty
/// when not set), else the code page's. False with a fault line for a value not understood.
bool ChooseGlyphs(const CommandLine& commandLine, const char* environment, cp437::Glyphs& glyphs,
                  std::string& fault);

/// The hint setting a value of --hints= or TURNSTILE_HINTS names: "exact" or "default". False
/// for any other value.
bool ReadHintSetting(std::string_view value, HintSearch& hints);
/// The hints to give: the option's, else the environment's TURNSTILE_HINTS (null or empty when
/// not set), else the default. False with a fault line for a value not understood.
bool ChooseHints(const CommandLine& commandLine, const char* environment, HintSearch& hints,
                 std::string& fault);

/// The version of Turnstile ("0.1.0").
std::string_view Version();
/// The answer to --version.
std::string VersionText();
/// The answer to --help: usage, keys, and where the files are looked for. dataFolder is the
/// folder the shipped files come from when the current folder has no copy (empty: none found).
std::string HelpText(const std::string& dataFolder);
/// What follows the fault of a refused command line on standard error.
std::string UsageText();

}  // namespace app
