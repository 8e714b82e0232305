/*
 * Settles a goal by alternating a search for counter-models with a search for a proof, where the
 * first decisive answer ends the work. The verdict is returned as text, and notValid tells the
 * caller the same without reading it.
 */
#include "first_order_check.hpp"

#include "reasoning/counter_model.hpp"
#include "reasoning/first_order_search.hpp"
#include "reasoning/prover.hpp"

namespace teacher {

std::string FirstOrderVerdict(const base::Text<80>& goal, const formula::Arities& arities,
                              bool& notValid) {
  notValid = false;
  // Small models first, they are quickly tried; then the prover; then three elements.
  reasoning::CounterModel model = reasoning::FindCounterModel(goal, 2);
  reasoning::ProverAnswer proved;
  if (!model.found) {
    reasoning::ProverRequest request;
    request.sequent = goal;
    request.arities = arities;
    request.mode = reasoning::ProverMode::kLength;
    proved = reasoning::RunProverRequest(request);
    if (proved.outcome == reasoning::ProverOutcome::ProofFound) return "valid";
    model = reasoning::FindCounterModel(goal, 3);
  }
  if (model.found) {
    notValid = true;
    return "not valid: " + reasoning::DescribeCounterModel(model);
  }
  // Only reached after the prover has run, because a model found by the first search returns
  // above.
  if (proved.refuted) {
    // Too many models to try them all, but the prover's sample holds one.
    notValid = true;
    return "not valid: false in a model of one or two elements";
  }
  std::string verdict = "no counter-model";
  if (model.searchedUpTo == 0)
    verdict += ": too many models to try";
  else
    verdict += " with at most " + std::to_string(model.searchedUpTo) +
               (model.searchedUpTo == 1 ? " element" : " elements");
  // A search that stopped at 2 adds the bracket; one that reached 3 went as far as it was asked to
  // and leaves it out.
  if (model.searchedUpTo > 0 && model.searchedUpTo < 3) verdict += " (more are too many to try)";
  return verdict + ", and no proof found";
}

}  // namespace teacher
