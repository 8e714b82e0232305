// Requests to the prover: the modes and their first expansions, the early answer, the limits of
// a search, the sequents it does not read, and the sample tasks.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "reasoning/prover.hpp"
#include "reasoning/prover_fixture.hpp"
#include "reasoning/prover_memory.hpp"
#include "tasks/task_line.hpp"

namespace {

using namespace reasoning;
using provertest::Asked;
using provertest::Chain;

class RequestTest : public provertest::ProverTest {};

TEST_F(RequestTest, EachModeExpandsTheGoalItsOwnWayAndAnswersEarlyAfterOneApplication) {
  constexpr ProverOutcome kEarly = ProverOutcome::AnsweredEarly;
  constexpr ProverOutcome kFound = ProverOutcome::ProofFound;
  struct Case {
    const char* sequent;
    ProverMode mode;
    ProverOutcome outcome;
    const char* hint;
    const char* formula;  // checked where a screen shows it
    int length;
  };
  const Case cases[] = {
      {"A,B├A&B", ProverMode::kHint, kEarly, "├&", nullptr, 0},
      {"A,B├A&B", ProverMode::kLength, kFound, "├&", "", 3},
      {"├Av¬A", ProverMode::kHint, kEarly, "¬-", nullptr, 0},
      {"C&D,A├C", ProverMode::kHint, kEarly, "S~", nullptr, 0},
      {"A├A", ProverMode::kHint, kFound, "Ax", nullptr, 1},
      // The first expansion adds "¬-" and "»-": the whole search runs.
      {"C,C»A&B├A&B", ProverMode::kHint, kFound, "»-", "C", 3},
      {"C,C»A&B├A&B", ProverMode::kLongerProof, kFound, "»-", "C", 3},
      {"C,C»A&B├A&B", ProverMode::kOtherFormula, kFound, "»-", "C", 3},  // another rule's
      // Only the candidates of the rule whose formula is asked.
      {"C,C»A&B├A&B", ProverMode::kModusPonensFormula, kEarly, "»-", "C", 0},
      {"A,B├A&B", ProverMode::kModusPonensFormula, kEarly, "**", "", 0},
      {"A&B,A»C,B»C├C", ProverMode::kModusPonensFormula, kFound, "»-", "A", 5},
      {"A»B,¬B├¬A", ProverMode::kNegationFormula, kEarly, "├¬", "B", 0},
      {"A,B├A&B", ProverMode::kNegationFormula, kEarly, "¬-", "", 0},
      // A closed goal: the closure's letter goes with it.
      {"A,¬A,B├C", ProverMode::kLongerProof, kFound, "S3", "A", 4},
      {"¬B,B├¬A", ProverMode::kLongerProof, kFound, "S2", "B", 3},
      // The goal is proved by "├¬" with Q&R; a "»-" built afterwards adds nothing and is not
      // the hint.
      {"Q&R,¬(Q&R),¬W»(Q&R),Y,Y»¬X├¬X", ProverMode::kLongerProof, kEarly, "├¬", "Q&R", 0},
  };
  for (const Case& c : cases) {
    const Asked a = Ask(c.sequent, c.mode);
    const std::string where =
        std::string(c.sequent) + " mode " + std::to_string(static_cast<int>(c.mode));
    EXPECT_EQ(a.answer.outcome, c.outcome) << where;
    EXPECT_EQ(a.Hint(), c.hint) << where;
    if (c.formula) {
      EXPECT_EQ(a.Formula(), c.formula) << where;
    }
    EXPECT_EQ(a.answer.length, c.length) << where;
  }
  EXPECT_EQ(harness::Utf8(ShownRuleName(harness::T("S3"))), "¬-");
  EXPECT_EQ(harness::Utf8(ShownRuleName(harness::T("S2"))), "├¬");
  EXPECT_EQ(harness::Utf8(ShownRuleName(harness::T("S7"))), "S7");
  EXPECT_EQ(harness::Utf8(ShownRuleName(harness::T("├&"))), "├&");
}

TEST_F(RequestTest, NoticesReachTheCallerWhileTheSearchRuns) {
  std::string gamma = "X»AvC,X";
  for (int i = 0; i < 33; ++i) gamma += ",B";
  const Asked a = Ask(gamma + "├AvC", ProverMode::kHint);
  EXPECT_EQ(a.notices, std::vector<ProverNotice>{ProverNotice::PremiseTooLong});
  EXPECT_EQ(a.Hint(), "»-");
  // Without a notice function the search runs the same.
  ProverRequest quiet;
  quiet.sequent = base::Text<80>(harness::T("A»B├B"));
  EXPECT_EQ(RunProverRequest(quiet).nodeCount, Ask("A»B├B", ProverMode::kHint).answer.nodeCount);
}

TEST_F(RequestTest, OnlySequentsTheProverTakesApartAreSearched) {
  for (const char* s :
       {"A├",      "├",   "",     "A,├B",  ",A├B", "A├B├C", "(A├B)",   "@├@",     "A├B)",
        "A├(B",    "A├¬", "A├a",  "A B├A", "A├AB", "A├()",  "P[]├P",   "P[x├P",   "P[xy]├P",
        "P[x,]├P", "x├x", "x=├x", "Å├P",   "ÅP├P", "Åx├P",  "(Åx)P├P", "x=y=z├P", "P(x)├P"}) {
    const Asked a = Ask(s, ProverMode::kHint);
    EXPECT_EQ(a.answer.outcome, ProverOutcome::NotPropositional) << s;
    EXPECT_EQ(a.Hint(), "**") << s;
  }
  EXPECT_TRUE(IsProverSequent(base::Text<80>(harness::T("(A),¬¬(B)├((AvB))"))));
  // Predicate notation, equations and quantifiers go to the first-order search.
  for (const char* s : {"P[x]├P[x]", "x=y├x=y", "ÅxP├P", "ÉxP├P", "(ÅxP[x,y])├ÉyP[x,y]"}) {
    const Asked a = Ask(s, ProverMode::kHint);
    EXPECT_EQ(a.answer.outcome, ProverOutcome::ProofFound) << s;
    EXPECT_TRUE(a.answer.firstOrder) << s;
  }
}

TEST_F(RequestTest, ASearchWithoutOpenNodesFindsNoRule) {
  for (const char* s : {"├A", "A├B", "A├¬A"}) {
    const Asked a = Ask(s, ProverMode::kLength);
    EXPECT_EQ(a.answer.outcome, ProverOutcome::NoProof) << s;
    EXPECT_EQ(a.Hint(), "**") << s;
    EXPECT_EQ(a.answer.length, 0) << s;
  }
}

TEST_F(RequestTest, NodesOfTheDeepestLevelAreMadeButNotExpanded) {
  // A,B├A&B&...: each level takes one conjunct off; the last two are axioms.
  std::string conjunction = "A";
  for (int i = 1; i < 21; ++i) conjunction += i % 2 ? "&B" : "&A";
  const Asked deepest = Ask("A,B├" + conjunction);
  EXPECT_EQ(deepest.answer.outcome, ProverOutcome::ProofFound);
  EXPECT_EQ(deepest.answer.length, 41);  // levels 0 to 20
  const Asked deeper = Ask("A,B├" + conjunction + "&B");
  EXPECT_EQ(deeper.answer.outcome, ProverOutcome::GaveUp);
  EXPECT_EQ(deeper.answer.nodeCount, 41);
  EXPECT_EQ(deeper.Hint(), "**");
}

TEST_F(RequestTest, ALongSearchGivesUpAtItsBudgetOrMemoryCapOrWhenAskedToStop) {
  const Asked budget = Ask(Chain(6), ProverMode::kLength, 5000);
  EXPECT_EQ(budget.answer.outcome, ProverOutcome::GaveUp);
  EXPECT_GE(budget.answer.nodeCount, 5000);
  EXPECT_LT(budget.answer.nodeCount, 5500);
  EXPECT_EQ(budget.answer.length, 0);
  EXPECT_EQ(budget.Hint(), "**");

  ProverRequest request;
  request.sequent = base::Text<80>(harness::T(Chain(5)));
  request.mode = ProverMode::kLength;
  request.search = ProverSearch::kLevelByLevel;
  request.timeLimit = {};
  request.memoryCap = std::size_t{1} << 20;
  const ProverAnswer capped = RunProverRequest(request);
  EXPECT_EQ(capped.outcome, ProverOutcome::GaveUp);
  EXPECT_GT(capped.peakMemory, request.memoryCap);
  EXPECT_LT(capped.peakMemory, 4 * request.memoryCap);

  request.memoryCap = kDefaultMemoryCap;
  int polls = 0;
  request.stopRequested = [&polls] { return ++polls == 3; };
  const ProverAnswer stopped = RunProverRequest(request);
  EXPECT_EQ(stopped.outcome, ProverOutcome::Stopped);
  EXPECT_EQ(polls, 3);
  EXPECT_GE(stopped.nodeCount, 3 * kStopPollInterval);
  EXPECT_LT(stopped.nodeCount, 4 * kStopPollInterval);

  // A search that ends by itself is polled once per interval it passed.
  polls = 0;
  request.stopRequested = [&polls] { return ++polls == 0; };
  request.sequent = base::Text<80>(harness::T(Chain(4)));
  const ProverAnswer proved = RunProverRequest(request);
  EXPECT_EQ(proved.outcome, ProverOutcome::ProofFound);
  EXPECT_EQ(proved.length, 30);
  EXPECT_NEAR(polls, proved.nodeCount / kStopPollInterval, 1);
}

TEST_F(RequestTest, ALongSearchGivesUpAtItsTimeLimit) {
  ProverRequest request;
  request.sequent = base::Text<80>(harness::T(Chain(6)));
  request.mode = ProverMode::kLength;
  request.search = ProverSearch::kLevelByLevel;
  request.nodeBudget = 20000;
  // A limit that has passed at the first look at the clock, a few steps into the search.
  request.timeLimit = std::chrono::nanoseconds(1);
  const ProverAnswer late = RunProverRequest(request);
  EXPECT_EQ(late.outcome, ProverOutcome::GaveUp);
  EXPECT_GT(late.nodeCount, 1);
  EXPECT_LT(late.nodeCount, 20000);
  EXPECT_EQ(late.length, 0);
  // No limit: the search goes on to its node budget.
  request.timeLimit = std::chrono::nanoseconds::zero();
  const ProverAnswer unlimited = RunProverRequest(request);
  EXPECT_EQ(unlimited.outcome, ProverOutcome::GaveUp);
  EXPECT_GE(unlimited.nodeCount, 20000);

  // The time is the request's, all its searches together: where the level-by-level search ran
  // out of it, the shortest-proof search has none left, and the planned proof answers at once.
  request.search = ProverSearch::kCompleted;
  request.nodeBudget = kDefaultNodeBudget;
  request.timeLimit = std::chrono::nanoseconds(1);
  const ProverAnswer completed = RunProverRequest(request);
  EXPECT_EQ(completed.outcome, ProverOutcome::ProofFound);
  EXPECT_EQ(completed.foundBy, FoundBy::kPlanned);
  EXPECT_LT(completed.nodeCount, 20000);
  request.search = ProverSearch::kShortest;
  request.shortestBudget = kDefaultShortestBudget;
  const ProverAnswer shortest = RunProverRequest(request);
  EXPECT_EQ(shortest.outcome, ProverOutcome::ProofFound);
  EXPECT_FALSE(shortest.least);
  EXPECT_LT(shortest.nodeCount, 20000);
}

TEST_F(RequestTest, EverySearchOfARequestStaysWithinItsMemoryCap) {
  // The level-by-level search gives up, and the prover's own searches run out of memory too:
  // the planned proof answers. Their tables never take the request past its cap, even as they
  // grow (a few kilobytes over it at most, the records of the step that passed it).
  for (const ProverSearch search : {ProverSearch::kCompleted, ProverSearch::kShortest}) {
    for (const std::size_t cap : {std::size_t{2} << 20, std::size_t{8} << 20}) {
      ProverRequest request;
      request.sequent = base::Text<80>(harness::T("¬G»G&D,B,D&E&(G»D)├G&¬¬D"));
      request.mode = ProverMode::kLength;
      request.search = search;
      request.shortestBudget = kDefaultShortestBudget;
      request.memoryCap = cap;
      const ProverAnswer answer = RunProverRequest(request);
      EXPECT_EQ(answer.outcome, ProverOutcome::ProofFound);
      EXPECT_EQ(answer.foundBy, FoundBy::kPlanned);
      EXPECT_GT(answer.peakMemory, cap - cap / 4);
      EXPECT_LT(answer.peakMemory, cap + cap / 16) << static_cast<int>(search) << " " << cap;
    }
  }
}

TEST_F(RequestTest, RequestsTakeTheirMemoryFromTheKeptMemoryAndGiveItBack) {
  ProverMemory memory;
  ProverRequest request;
  request.sequent = base::Text<80>(harness::T(Chain(5)));
  request.mode = ProverMode::kLength;
  request.search = ProverSearch::kLevelByLevel;
  request.timeLimit = {};
  request.memory = &memory;
  const ProverAnswer first = RunProverRequest(request);
  EXPECT_EQ(first.outcome, ProverOutcome::ProofFound);
  EXPECT_EQ(memory.InUse(), 0u);
  const std::size_t held = memory.Held();
  EXPECT_GE(held, first.peakMemory);
  // The same search again finds everything it needs kept: nothing more from the system.
  const ProverAnswer again = RunProverRequest(request);
  EXPECT_EQ(again.outcome, ProverOutcome::ProofFound);
  EXPECT_EQ(again.length, first.length);
  EXPECT_EQ(again.nodeCount, first.nodeCount);
  EXPECT_EQ(again.peakMemory, first.peakMemory);
  EXPECT_EQ(memory.Held(), held);
  // A request of its own answers the same.
  request.memory = nullptr;
  EXPECT_EQ(RunProverRequest(request).peakMemory, first.peakMemory);
  // What is kept stays within a request's cap.
  request.memory = &memory;
  request.memoryCap = held / 4;
  EXPECT_EQ(RunProverRequest(request).outcome, ProverOutcome::GaveUp);
  EXPECT_LE(memory.Held(), held / 4);
  memory.Trim(0);
  EXPECT_EQ(memory.Held(), 0u);
}

TEST_F(RequestTest, KeptMemoryGivesWayToATableThatGrows) {
  // A table that doubles: each block twice the last, the last given back once it is copied.
  // Within a hold limit the blocks given back make room for the next instead of piling up.
  const std::size_t kLimit = std::size_t{768} << 10;  // the last two blocks
  for (const std::size_t limit : {std::size_t{0}, kLimit}) {
    ProverMemory memory;
    memory.SetHoldLimit(limit);
    std::size_t most = 0;
    void* last = memory.allocate(4096);
    for (std::size_t bytes = 8192; bytes <= (std::size_t{512} << 10); bytes *= 2) {
      void* grown = memory.allocate(bytes);
      memory.deallocate(last, bytes / 2);
      last = grown;
      most = std::max(most, memory.Held());
    }
    memory.deallocate(last, std::size_t{512} << 10);
    if (limit == 0)
      EXPECT_GT(most, kLimit);  // every smaller block kept
    else
      EXPECT_LE(most, limit);
  }
}

TEST_F(RequestTest, NoPhantomExchangeStepAndNoFalseExcludedMiddle) {
  // An exchange counted at one node is not counted again at a later node without antecedent:
  // ├D»(E»D) is expanded right after AvA,C├A moved its disjunction.
  EXPECT_EQ(Ask("├((AvA)»(C»A))&((K»K)&((L»L)&(D»(E»D))))").answer.length, 14);
  // A&Bv¬A&B is (A&B)v(¬A&B), no excluded middle: the invalid goal is never proved, and a
  // valid sequent that needs it gets a real proof.
  EXPECT_NE(Ask("├A&Bv¬A&B", ProverMode::kLength, 20000).answer.outcome, ProverOutcome::ProofFound);
  EXPECT_EQ(Ask("B├(A&Bv¬A&B)&B").answer.length, 14);
}

TEST_F(RequestTest, SampleTasksHaveTheirReferenceLengths) {
  std::ifstream in(std::string(TURNSTILE_DATA_DIR) + "/SAMPLE.TSK", std::ios::binary);
  ASSERT_TRUE(in) << "SAMPLE.TSK";
  std::string line;
  std::map<int, int> lengths;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] < '0' || line[0] > '9') continue;
    const tasks::TaskLineFields task = tasks::ReadTaskLine(base::Text<79>(line));
    ProverRequest request;
    request.sequent = task.goal;
    request.mode = ProverMode::kLength;
    const ProverAnswer a = RunProverRequest(request);
    EXPECT_EQ(a.outcome, ProverOutcome::ProofFound) << line;
    EXPECT_TRUE(task.hasReference) << line;
    lengths[task.taskNumber] = a.length;
    // ├Av¬A: its hand proof has 8 sequents, the prover counts its closure "S7" at 7 more.
    if (task.taskNumber != 8) {
      EXPECT_EQ(a.length, task.referenceLength) << line;
    }
  }
  EXPECT_EQ(lengths, (std::map<int, int>{{1, 4},
                                         {2, 3},
                                         {3, 5},
                                         {4, 5},
                                         {5, 6},
                                         {6, 5},
                                         {7, 6},
                                         {8, 11},
                                         {9, 3},
                                         {10, 4},
                                         {11, 5},
                                         {12, 7},
                                         {13, 3},
                                         {14, 3},
                                         {15, 3}}));
}

}  // namespace
