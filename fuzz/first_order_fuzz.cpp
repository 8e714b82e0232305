// Fuzzes the first-order search and the counter-models with arbitrary texts of up to 80
// characters. The request answers any text without fault. Of a well-formed sequent, whatever the
// search proves must be made of the program's rule steps and have no counter-model; whatever it
// refutes by its models of one and two elements must have a counter-model of at most two
// elements that the counter-model search finds too. The two read the formulas and evaluate them
// in models each in their own way, so each checks the other.
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string_view>

#include "base/cp437.hpp"
#include "base/text.hpp"
#include "formula/sequent_check.hpp"
#include "formula/syntax.hpp"
#include "formula/text_ops.hpp"
#include "reasoning/counter_model.hpp"
#include "reasoning/first_order_search.hpp"
#include "reasoning/prover.hpp"
#include "reasoning/sequent_parts.hpp"

namespace {

using base::Byte;
using base::Text;

void Expect(bool condition) {
  if (!condition) __builtin_trap();
}

// Few enough interpretations in two elements that every model of them is tried quickly.
bool FewModels(const Text<80>& t) {
  std::uint32_t letters = 0;
  for (int i = 1; i <= t.Length(); ++i) {
    if (!formula::IsPredicateLetter(t[i])) continue;
    letters |= 1u << (t[i] - 'A');
    int arguments = t[i + 1] == '[' ? 1 : 0;
    for (int j = i + 2; arguments > 0 && j <= t.Length() && t[j] != ']'; ++j)
      if (t[j] == ',') ++arguments;
    if (arguments > 2) return false;
  }
  return __builtin_popcount(letters) <= 3;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 80) size = 80;
  const Text<80> text(std::string_view(reinterpret_cast<const char*>(data), size));
  // Any text: the request answers without fault.
  reasoning::ProverRequest request;
  request.sequent = text;
  request.shortestBudget = 200;
  request.nodeBudget = 2000;
  const reasoning::ProverAnswer answer = reasoning::RunProverRequest(request);
  if (!reasoning::IsFirstOrderSequent(text) || reasoning::IsProverSequent(text)) return 0;
  Expect(answer.firstOrder);

  // The two are compared on what the program hands them: sequents its syntax check takes. Of a
  // text it refuses, such as "(P&Q),F[x]├Q" with its superfluous parentheses, each may read
  // other formulas.
  formula::Arities arities;
  if (!formula::CheckSequent(text, 1, arities).ok) return 0;
  std::pmr::monotonic_buffer_resource region;
  reasoning::SequentParts parts(&region, &region);
  const int turnstile = text.Pos(cp437::kTurnstile);
  const std::string cp = text.Str();
  const reasoning::Premise goal{
      reasoning::InternAntecedent(
          parts, std::string_view(cp).substr(0, static_cast<size_t>(turnstile - 1))),
      reasoning::InternFormula(parts, std::string_view(cp).substr(static_cast<size_t>(turnstile)))};
  reasoning::SearchLimits limits;
  limits.nodeBudget = 300;
  const rules::LanguageLevel level = reasoning::SequentLevel(text);
  const reasoning::ShortestAnswer found = reasoning::FindFirstOrderProof(
      parts, text, goal, reasoning::FirstStep::Any, level, arities, limits);
  if (found.outcome == reasoning::ShortestOutcome::Shortest) {
    Expect(found.proof.Length() == found.length);
    Expect(reasoning::EveryStepTaken(found.proof, level, arities));
  }
  if (!FewModels(text)) return 0;
  const reasoning::CounterModel model = reasoning::FindCounterModel(text, 2);
  if (found.outcome == reasoning::ShortestOutcome::Shortest) Expect(!model.found);
  if (found.refuted) Expect(model.found || model.searchedUpTo < 2);
  if (model.found) Expect(!reasoning::DescribeCounterModel(model).empty());
  return 0;
}
