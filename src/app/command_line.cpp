/*
 * Turns the program's arguments into a CommandLine, then settles each setting from the option, the
 * environment variable or a default. Reading stops at the first argument it cannot accept and
 * keeps nothing from the ones before it. The same word readers serve the option and the variable,
 * so both accept exactly the same values. The choosing step needs the finished CommandLine and
 * gets the variable's value from its caller, since nothing here looks up the environment. The
 * texts are returned as strings for the caller to print.
 */
#include "app/command_line.hpp"

#include "build_config.hpp"

namespace app {
namespace {

// An option that takes no value. Options with a value are handled by name before this table is
// searched.
struct OptionName {
  std::string_view name;
  CommandAction action;
};

constexpr OptionName kOptions[] = {
    {"--help", CommandAction::ShowHelp},
    {"-h", CommandAction::ShowHelp},
    {"--version", CommandAction::ShowVersion},
};

// The refusal messages below spell these two names out again, so a renamed option must be changed
// there too.
constexpr std::string_view kGlyphsOption = "--glyphs";
constexpr std::string_view kHintsOption = "--hints";

// Starts from a fresh CommandLine, so glyphs and hints read before the fault are unset in the
// result.
CommandLine Refused(std::string fault) {
  CommandLine c;
  c.action = CommandAction::Refuse;
  c.fault = std::move(fault);
  return c;
}

}  // namespace

// With no arguments the result is the default one, which runs the program.
CommandLine ReadCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine result;
  bool optionsEnded = false;
  for (std::string_view argument : arguments) {
    // The program takes no plain arguments, so a lone "-" is refused, and so is whatever follows
    // "--", even "-- --help". The empty test must stay ahead of argument[0], which an empty view
    // does not have.
    if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-")
      return Refused("unexpected argument '" + std::string(argument) + "'");
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // An option with a value is written --name=value.
    std::string_view name = argument.substr(0, argument.find('='));
    // Without a "=" the search finds nothing and name is the whole argument; equal sizes therefore
    // mean that no value was given. For "--glyphs=logic" name has 8 of the 14 characters and the
    // value starts at index 9.
    if (name == kGlyphsOption) {
      if (name.size() == argument.size())
        return Refused("option '--glyphs' needs a value: --glyphs=logic or --glyphs=codepage");
      // "--glyphs=" passes the size test with an empty value, which the setting reader then
      // refuses.
      const std::string_view value = argument.substr(name.size() + 1);
      cp437::Glyphs glyphs = cp437::Glyphs::kCodePage;
      if (!ReadGlyphSetting(value, glyphs))
        return Refused("option '--glyphs' takes logic or codepage, not '" + std::string(value) +
                       "'");
      // A repeated option overwrites the earlier one: "--glyphs=logic --glyphs=codepage" ends as
      // codepage.
      result.glyphs = glyphs;
      continue;
    }
    if (name == kHintsOption) {
      if (name.size() == argument.size())
        return Refused("option '--hints' needs a value: --hints=exact or --hints=default");
      const std::string_view value = argument.substr(name.size() + 1);
      HintSearch hints = HintSearch::kDefault;
      if (!ReadHintSetting(value, hints))
        return Refused("option '--hints' takes exact or default, not '" + std::string(value) + "'");
      result.hints = hints;
      continue;
    }
    const OptionName* known = nullptr;
    for (const OptionName& o : kOptions)
      if (o.name == name) known = &o;
    // Quotes the whole argument, value included, so that the user sees what was typed.
    if (known == nullptr) return Refused("unknown option '" + std::string(argument) + "'");
    // "--help=x" finds "--help" in the table but is longer than it, so it is refused here.
    if (name.size() != argument.size())
      return Refused("option '" + std::string(name) + "' takes no value");
    // The first of these options wins: "--version --help" shows the version. Reading goes on, so a
    // bad argument after it still refuses the line.
    if (result.action == CommandAction::Run) result.action = known->action;
  }
  return result;
}

// The match is exact, capitals included: "Logic" is refused. On false, glyphs keeps the value it
// had.
bool ReadGlyphSetting(std::string_view value, cp437::Glyphs& glyphs) {
  if (value == "logic") {
    glyphs = cp437::Glyphs::kLogic;
    return true;
  }
  if (value == "codepage") {
    glyphs = cp437::Glyphs::kCodePage;
    return true;
  }
  return false;
}

namespace {

// A setting: the option's value, else the environment variable's (null or empty when not set),
// else the default. False with a fault line for a variable's value not understood.
template <class T>
bool ChooseSetting(const std::optional<T>& option, const char* environment, const char* variable,
                   const char* values, bool (*read)(std::string_view, T&), T& value,
                   std::string& fault) {
  // An option settles the matter before the variable is looked at, so a misspelt variable does no
  // harm then.
  if (option) {
    value = *option;
    return true;
  }
  // The order matters: null is tested before the pointer is followed, and read runs only on a
  // non-empty value. An unset variable leaves value alone, so the caller must have put the default
  // there.
  if (environment == nullptr || *environment == '\0' || read(environment, value)) return true;
  // For example "TURNSTILE_GLYPHS=big is not understood: use logic or codepage".
  fault = std::string(variable) + "=" + environment + " is not understood: use " + values;
  return false;
}

}  // namespace

bool ChooseGlyphs(const CommandLine& commandLine, const char* environment, cp437::Glyphs& glyphs,
                  std::string& fault) {
  // Set first because ChooseSetting writes nothing when neither source gives a value.
  glyphs = cp437::Glyphs::kCodePage;
  return ChooseSetting(commandLine.glyphs, environment, "TURNSTILE_GLYPHS", "logic or codepage",
                       &ReadGlyphSetting, glyphs, fault);
}

bool ReadHintSetting(std::string_view value, HintSearch& hints) {
  if (value == "exact") {
    hints = HintSearch::kExact;
    return true;
  }
  if (value == "default") {
    hints = HintSearch::kDefault;
    return true;
  }
  return false;
}

bool ChooseHints(const CommandLine& commandLine, const char* environment, HintSearch& hints,
                 std::string& fault) {
  hints = HintSearch::kDefault;
  return ChooseSetting(commandLine.hints, environment, "TURNSTILE_HINTS", "exact or default",
                       &ReadHintSetting, hints, fault);
}

std::string_view Version() {
  return build_config::kVersion;
}

std::string VersionText() {
  // A literal and a string_view cannot be joined with +, hence the std::string.
  return "turnstile " + std::string(Version()) + "\n";
}

// HelpText opens with the same two usage lines; a new option has to be added to both.
std::string UsageText() {
  return "Usage: turnstile [--glyphs=logic | --glyphs=codepage]\n"
         "                 [--hints=exact | --hints=default] [--help | --version]\n"
         "Try 'turnstile --help' for more.\n";
}

std::string HelpText(const std::string& dataFolder) {
  std::string shipped = dataFolder.empty() ? "(no data folder was found)" : dataFolder;
  // The lines are broken and aligned by hand for 80 columns. The folder gets a line of its own
  // because its length is not known.
  return "Usage: turnstile [--glyphs=logic | --glyphs=codepage]\n"
         "                 [--hints=exact | --hints=default] [--help | --version]\n"
         "\n"
         "Build proofs in the sequent calculus of classical logic, one checked rule step\n"
         "at a time, in a terminal of at least 80 x 25. Started without options, Turnstile\n"
         "shows its title and first help page, then asks for a results file: a new one is\n"
         "made from a task file (.TSK) and the student's name, an existing one (.RES) is\n"
         "read back and work goes on where it stopped.\n"
         "\n"
         "Options:\n"
         "      --glyphs=logic     draw the symbols as ∀ ∃ → ⊢ Δ (for "
         "all, there is,\n"
         "                         implies, the turnstile, the second formula list)\n"
         "      --glyphs=codepage  draw them as the code page does: Å É » ├ ⌂ (default)\n"
         "      --hints=exact      the teacher's hints, and the question whether a\n"
         "                         finished proof is longer than needed, go by the\n"
         "                         shortest proofs\n"
         "      --hints=default    they go by the prover's level-by-level search, the\n"
         "                         one a class's reference lengths come from (default)\n"
         "  -h, --help             show this help and exit\n"
         "      --version          show the version and exit\n"
         "The environment variable TURNSTILE_GLYPHS=logic (or codepage) chooses the\n"
         "glyphs too; the option wins. Only the drawing changes: keys, files and columns\n"
         "stay the same. With either glyphs a typed or pasted ¬ ∧ ∨ → ∀ ∃ ⊢ is read as\n"
         "F1 F2 F3 F4 F5 F6 and >. TURNSTILE_HINTS=exact (or default) chooses the hints\n"
         "in the same way.\n"
         "\n"
         "Commands at the prompt (press the first letter):\n"
         "  R  apply a rule        A  close as an axiom    D  delete the proof above\n"
         "  L  link a proof file   W  write a proof file   P  print, or write a .PLT file\n"
         "  H  help                N  new task             Q  quit (results are saved)\n"
         "  arrow keys move through the tree, Tab to the next open sequent; Backspace\n"
         "  undoes the last change of the tree, Y redoes it. An unfinished tree is kept\n"
         "  beside the results file (.KEP) and offered when its task is chosen again.\n"
         "While typing: F1 not, F2 and, F3 or, F4 implies, F5 for all, F6 there is;\n"
         "> or . the turnstile, < a comma, 7 9 0 give & ( ); Alt+H help, Esc leave.\n"
         "F10 asks the built-in teacher: the rule to apply next in the rule menu; while\n"
         "a rule's formula or term is typed, that formula or term (»- ├¬ Å├ ├É R=).\n"
         "Esc stops the prover.\n"
         "Asking makes the task unscored: the first time, Turnstile says so.\n"
         "\n"
         "Files:\n"
         "  The message file PREDMSG.ENG and the help file PREDHELP.eng are read from the\n"
         "  current folder when it has them (a teacher's own files win), else from\n"
         "    " +
         shipped +
         "\n"
         "  Task, results, kept-tree, proof and print files are read and written in the\n"
         "  current folder only; beside NAME.RES, NAME.PRS keeps the proof of every\n"
         "  recorded result. To begin with the sample tasks, copy SAMPLE.TSK from the\n"
         "  folder above into the current one.\n"
         "\n"
         "Exit status: 0 on a normal end, 1 when an error ends the program (one line on\n"
         "standard error says why), 2 for a command line that is not understood.\n";
}

}  // namespace app
