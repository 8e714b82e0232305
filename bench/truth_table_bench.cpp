// The truth-table check beside two others on the same sequents, side by side in one run: a
// blocked bit-parallel evaluator written here for the benchmark (the formula as a tree, each
// connective worked out over 64 words of 64 assignments at a time, stopping after the first
// block that falsifies), and the text-rewriting definition where it ends in reasonable time.
// The sequents: valid chains of implications over 10, 16, 20 and 24 letters (every assignment is
// evaluated; at 24 letters pairs of implications, since no such chain fits into a sequent), a
// 20-letter sequent that the first assignment already falsifies, and one that only
// the last assignment falsifies.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/cp437.hpp"
#include "reasoning/truth_table.hpp"
#include "reasoning/truth_table_rewriting.hpp"

namespace {

using base::Text;

constexpr char kNot = static_cast<char>(cp437::kNot);
constexpr char kImplies = static_cast<char>(cp437::kImplies);
constexpr char kTurnstile = static_cast<char>(cp437::kTurnstile);

// A»B,B»C,...├A»L over the letters A to L (valid), or with the succedent AvL (not valid: every
// letter false falsifies it).
Text<80> Chain(int letters, bool valid) {
  std::string s;
  for (int i = 0; i + 1 < letters; ++i) {
    if (i > 0) s += ',';
    s += static_cast<char>('A' + i);
    s += kImplies;
    s += static_cast<char>('A' + i + 1);
  }
  s += kTurnstile;
  s += 'A';
  s += valid ? kImplies : 'v';
  s += static_cast<char>('A' + letters - 1);
  return Text<80>(s);
}

// A»B,C»D,...,A├B over an even number of letters (valid): 24 letters in 51 characters, where a
// chain over them would not fit into a sequent.
Text<80> Pairs(int letters) {
  std::string s;
  for (int i = 0; i + 1 < letters; i += 2) {
    s += static_cast<char>('A' + i);
    s += kImplies;
    s += static_cast<char>('A' + i + 1);
    s += ',';
  }
  return Text<80>(s + "A" + kTurnstile + "B");
}

// A,B,...├¬T over 20 letters: only the last assignment (every letter true) falsifies it.
Text<80> AllTrue(int letters) {
  std::string s;
  for (int i = 0; i + 1 < letters; ++i) {
    if (i > 0) s += ',';
    s += static_cast<char>('A' + i);
  }
  s += kTurnstile;
  s += kNot;
  s += static_cast<char>('A' + letters - 1);
  return Text<80>(s);
}

// The evaluator written for the benchmark. The sequent's formula as a tree: the conjunction of
// the antecedent formulas implies the succedent; "¬" binds tightest, then "&", "v", "»", each
// grouping to the left.
class BlockedEvaluator {
 public:
  static constexpr int kWords = 64;

  explicit BlockedEvaluator(const Text<80>& sequent) : text_(sequent.Str()) {
    for (char c : text_)
      if (c >= 'A' && c <= 'Z') letterOf_[c - 'A'] = 0;
    for (int c = 0; c < 26; ++c)
      if (letterOf_[c] == 0) letterOf_[c] = ++letters_;  // 1-based; -1 for the others
    const size_t turnstile = text_.find(kTurnstile);
    int conjunction = -1;
    pos_ = 0;
    while (pos_ < turnstile) {
      const int f = Implication(turnstile);
      conjunction = conjunction < 0 ? f : Make('&', conjunction, f);
      if (pos_ < turnstile && text_[pos_] == ',') ++pos_;
    }
    pos_ = turnstile + 1;
    const int succedent = Implication(text_.size());
    root_ = conjunction < 0 ? succedent : Make(kImplies, conjunction, succedent);
  }

  bool Valid() const {
    const int outer = letters_ > 6 ? letters_ - 6 : 0;
    const std::uint64_t wordCount = 1ull << outer;
    const std::uint64_t mask = letters_ >= 6 ? ~0ull : (1ull << (1 << letters_)) - 1;
    const int words = wordCount < kWords ? static_cast<int>(wordCount) : kWords;
    // The letters' blocks: the last six letters run inside a word, the next six inside a block;
    // the others are the same all through a block.
    std::vector<Block> letter(static_cast<size_t>(letters_));
    for (int i = 0; i < letters_; ++i) {
      const int bit = letters_ - 1 - i;  // the first letter is the most significant
      for (int j = 0; j < kWords; ++j)
        letter[static_cast<size_t>(i)][j] = bit < 6                ? kInWord[bit]
                                            : (j >> (bit - 6)) & 1 ? ~0ull
                                                                   : 0;
    }
    std::vector<Block> scratch(nodes_.size());
    for (std::uint64_t base = 0; base < wordCount; base += kWords) {
      for (int i = 0; i < letters_; ++i) {
        const int bit = letters_ - 1 - i;
        if (bit < 12) continue;
        const std::uint64_t value = (base >> (bit - 6)) & 1 ? ~0ull : 0;
        for (int j = 0; j < kWords; ++j) letter[static_cast<size_t>(i)][j] = value;
      }
      const Block& value = Evaluate(root_, letter.data(), scratch.data());
      for (int j = 0; j < words; ++j)
        if (~value[j] & mask) return false;
    }
    return true;
  }

 private:
  static constexpr std::uint64_t kInWord[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull,
                                               0xF0F0F0F0F0F0F0F0ull, 0xFF00FF00FF00FF00ull,
                                               0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};
  struct Node {
    char op;  // a letter's index for '.', or the connective
    int letter = 0, left = -1, right = -1;
  };

  int Make(char op, int left, int right) {
    nodes_.push_back({op, 0, left, right});
    return static_cast<int>(nodes_.size()) - 1;
  }
  int Binary(char op, int (BlockedEvaluator::*operand)(size_t), size_t end) {
    int f = (this->*operand)(end);
    while (pos_ < end && text_[pos_] == op) {
      ++pos_;
      f = Make(op, f, (this->*operand)(end));
    }
    return f;
  }
  int Implication(size_t end) { return Binary(kImplies, &BlockedEvaluator::Disjunction, end); }
  int Disjunction(size_t end) { return Binary('v', &BlockedEvaluator::Conjunction, end); }
  int Conjunction(size_t end) { return Binary('&', &BlockedEvaluator::Unary, end); }
  int Unary(size_t end) {
    const char c = text_[pos_++];
    if (c == kNot) return Make(kNot, Unary(end), -1);
    if (c == '(') {
      const int f = Implication(end);
      ++pos_;  // ")"
      return f;
    }
    nodes_.push_back({'.', letterOf_[c - 'A'] - 1, -1, -1});
    return static_cast<int>(nodes_.size()) - 1;
  }

  using Block = std::uint64_t[kWords];

  // The block of a subformula: a letter's own, or worked out into the node's scratch block.
  const Block& Evaluate(int n, const Block* letter, Block* scratch) const {
    const Node& node = nodes_[static_cast<size_t>(n)];
    if (node.op == '.') return letter[node.letter];
    Block& out = scratch[n];
    const Block& left = Evaluate(node.left, letter, scratch);
    if (node.op == kNot) {
      Combine(out, left, left, [](std::uint64_t x, std::uint64_t) { return ~x; });
      return out;
    }
    const Block& right = Evaluate(node.right, letter, scratch);
    if (node.op == '&')
      Combine(out, left, right, [](std::uint64_t x, std::uint64_t y) { return x & y; });
    else if (node.op == 'v')
      Combine(out, left, right, [](std::uint64_t x, std::uint64_t y) { return x | y; });
    else
      Combine(out, left, right, [](std::uint64_t x, std::uint64_t y) { return ~x | y; });
    return out;
  }
  // Each node has a block of its own: the compiler may take the words in vectors.
  template <typename F>
  static void Combine(std::uint64_t* __restrict out, const std::uint64_t* __restrict left,
                      const std::uint64_t* __restrict right, F f) {
    for (int j = 0; j < kWords; ++j) out[j] = f(left[j], right[j]);
  }

  std::string text_;
  size_t pos_ = 0;
  int letterOf_[26] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int letters_ = 0;
  std::vector<Node> nodes_;
  int root_ = 0;
};

void Check(benchmark::State& state, bool (*check)(const Text<80>&), const Text<80>& sequent,
           bool valid) {
  if (check(sequent) != valid) state.SkipWithError("wrong answer");
  for (auto _ : state) benchmark::DoNotOptimize(check(sequent));
}

void Product(benchmark::State& state, Text<80> sequent, bool valid) {
  Check(state, reasoning::SequentIsValid, sequent, valid);
}
void Blocked(benchmark::State& state, Text<80> sequent, bool valid) {
  if (BlockedEvaluator(sequent).Valid() != valid) state.SkipWithError("wrong answer");
  for (auto _ : state) {
    // Read anew each time, as the product reads its sequent on every call.
    const BlockedEvaluator evaluator(sequent);
    benchmark::DoNotOptimize(evaluator.Valid());
  }
}
void Rewriting(benchmark::State& state, Text<80> sequent, bool valid) {
  Check(state, reasoning::SequentIsValidByRewriting, sequent, valid);
}

#define SIDE_BY_SIDE(name, sequent, valid)                                         \
  BENCHMARK_CAPTURE(Product, name, sequent, valid)->Unit(benchmark::kMicrosecond); \
  BENCHMARK_CAPTURE(Blocked, name, sequent, valid)->Unit(benchmark::kMicrosecond)

SIDE_BY_SIDE(valid10, Chain(10, true), true);
BENCHMARK_CAPTURE(Rewriting, valid10, Chain(10, true), true)->Unit(benchmark::kMicrosecond);
SIDE_BY_SIDE(valid16, Chain(16, true), true);
SIDE_BY_SIDE(valid20, Chain(20, true), true);
SIDE_BY_SIDE(valid24, Pairs(24), true);
SIDE_BY_SIDE(firstFalsifies20, Chain(20, false), false);
BENCHMARK_CAPTURE(Rewriting, firstFalsifies20, Chain(20, false), false)
    ->Unit(benchmark::kMicrosecond);
SIDE_BY_SIDE(lastFalsifies20, AllTrue(20), false);

}  // namespace
