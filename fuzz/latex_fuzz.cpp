// Fuzzes the LaTeX of proof files with arbitrary bytes, the page width chosen by the first byte.
// A file the reader takes is set as whole LaTeX: nothing of the file reaches it but letters,
// digits and the notation's own signs, the braces and dollar signs pair up, every derivation but
// the last is numbered and referred to once by a later one, and every sequent is set once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tasks/latex.hpp"
#include "tasks/proof_file.hpp"

namespace {

void Expect(bool condition) {
  if (!condition) __builtin_trap();
}

// Only printable ASCII; no "#", "%" (but the comments that number derivations), "&", "_", "^"
// or "~" from a file; braces balanced on every line; dollar signs in pairs.
void CheckText(const std::string& latex) {
  size_t start = 0;
  while (start < latex.size()) {
    size_t end = latex.find('\n', start);
    Expect(end != std::string::npos);
    const std::string_view line(latex.data() + start, end - start);
    start = end + 1;
    if (line.rfind("% (", 0) == 0) continue;
    int depth = 0, dollars = 0;
    for (char c : line) {
      Expect(c >= 0x20 && c < 0x7F);
      Expect(c != '#' && c != '%' && c != '&' && c != '_' && c != '^' && c != '~');
      if (c == '{') ++depth;
      if (c == '}') --depth;
      Expect(depth >= 0);
      if (c == '$') ++dollars;
    }
    Expect(depth == 0 && dollars % 2 == 0);
  }
}

// Counts the non-overlapping occurrences of a text.
int Count(std::string_view text, std::string_view what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

void CheckDerivations(const std::string& latex, const tasks::StoredProof& proof) {
  const int derivations = Count(latex, "\\begin{prooftree}");
  Expect(derivations >= 1 && derivations == Count(latex, "\\end{prooftree}"));
  int conclusions = Count(latex, "InfC{");
  const int references = Count(latex, "\\AxiomC{(");
  Expect(references == derivations - 1);
  Expect(Count(latex, "\\LeftLabel{(") == derivations - 1);
  for (int k = 1; k < derivations; ++k) {
    const std::string number = "(" + std::to_string(k) + ")}";
    const size_t defined = latex.find("\\LeftLabel{" + number);
    const size_t referred = latex.find("\\AxiomC{" + number);
    Expect(defined != std::string::npos && referred != std::string::npos && defined < referred);
    Expect(Count(latex, "\\AxiomC{" + number) == 1);
  }
  Expect(conclusions - references == static_cast<int>(proof.nodes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  tasks::LatexLayout layout;
  layout.width = 3 + data[0] % 64;
  layout.standalone = data[0] >= 128;

  // Any text as a sequent and any two bytes as a rule name are set safely.
  CheckText("$" + tasks::LatexSequent(base::Text<80>(bytes.substr(0, 80))) + "$\n");
  CheckText(tasks::LatexRuleName(base::Text<2>(bytes.substr(0, 2))) + "\n");

  tasks::StoredProof proof;
  if (!tasks::ReadStoredProof(bytes, 0, 1, proof).Ok()) return 0;
  Expect(!proof.nodes.empty());
  int tooWide = -1;
  const std::string latex = tasks::ProofAsLatex(proof, layout, &tooWide);
  Expect(tooWide >= 0 && tooWide <= Count(latex, "\\begin{prooftree}"));
  CheckText(latex);
  CheckDerivations(latex, proof);
  return 0;
}
