#include "reasoning/truth_table.hpp"

#include <bit>

#include "base/cp437.hpp"
#include "formula/text_ops.hpp"

namespace reasoning {
namespace {

// Tokens of the sequent's formula: the letters as themselves, the connectives, parentheses.
struct Tokens {
  std::array<Byte, 2 + 3 * 80> items{};  // every character can become three tokens
  int count = 0;
  void Add(Byte c) {
    if (count < static_cast<int>(items.size())) items[count++] = c;
  }
};

bool IsLetter(Byte c) {
  return c >= '@' && c <= 'Z';
}

// The tokens of "(" + sequent + ")" with "├" read as ")»(" and "," as ")&(", and without a
// leading "()»" for an empty antecedent; vacuous quantifiers are left out. False for a
// character the truth tables cannot read.
bool Tokenize(const Text<80>& sequent, Tokens& tokens) {
  tokens.Add('(');
  const int n = sequent.Length();
  for (int i = 1; i <= n; ++i) {
    Byte c = sequent[i];
    if (IsLetter(c) || c == cp437::kNot || c == cp437::kAnd || c == cp437::kOr ||
        c == cp437::kImplies || c == '(' || c == ')') {
      tokens.Add(c);
    } else if (c == cp437::kTurnstile || c == ',') {
      tokens.Add(')');
      tokens.Add(c == ',' ? cp437::kAnd : cp437::kImplies);
      tokens.Add('(');
    } else if ((c == cp437::kForAll || c == cp437::kExists) &&
               formula::IsVariable(sequent[i + 1])) {
      ++i;
    } else {
      return false;
    }
  }
  tokens.Add(')');
  if (tokens.count >= 3 && tokens.items[1] == ')') {
    for (int i = 3; i < tokens.count; ++i) tokens.items[i - 3] = tokens.items[i];
    tokens.count -= 3;
  }
  return true;
}

int Precedence(Byte op) {
  if (op == cp437::kNot) return 4;
  if (op == cp437::kAnd) return 3;
  if (op == cp437::kOr) return 2;
  if (op == cp437::kImplies) return 1;
  return 0;  // "("
}

TruthProgram::Op OpOf(Byte c) {
  if (c == cp437::kNot) return TruthProgram::kNot;
  if (c == cp437::kAnd) return TruthProgram::kAnd;
  if (c == cp437::kOr) return TruthProgram::kOr;
  return TruthProgram::kImplies;
}

// Builds the steps from the formula read in postfix order: the operands on hand are places, a
// letter's own or an intermediate value's. A step writes its value to a place other than its
// operands' (a place is given back once its value has been used), so that each step reads two
// blocks and writes a third that neither of them overlaps.
class StepWriter {
 public:
  explicit StepWriter(TruthProgram& program) : p_(program) { p_.places = p_.letters.Length(); }

  bool Letter(int index) {
    if (depth_ >= static_cast<int>(operands_.size())) return false;
    operands_[depth_++] = static_cast<Byte>(index);
    return true;
  }

  bool Connective(TruthProgram::Op op) {
    const int needed = op == TruthProgram::kNot ? 1 : 2;
    if (depth_ < needed || p_.length >= TruthProgram::kMaxSteps) return false;
    const Byte b = operands_[--depth_];
    const Byte a = op == TruthProgram::kNot ? b : operands_[--depth_];
    Byte to;
    if (free_ > 0) {
      to = freePlaces_[--free_];
    } else {
      if (p_.places >= TruthProgram::kMaxPlaces) return false;
      to = static_cast<Byte>(p_.places++);
    }
    p_.steps[p_.length++] = {op, to, a, b};
    GiveBack(a);
    if (b != a) GiveBack(b);
    operands_[depth_++] = to;
    return true;
  }

  bool Finish() {
    if (depth_ != 1) return false;
    p_.result = operands_[0];
    return true;
  }

 private:
  void GiveBack(Byte place) {
    if (place >= p_.letters.Length()) freePlaces_[free_++] = place;
  }

  TruthProgram& p_;
  std::array<Byte, TruthProgram::kMaxSteps> operands_{};
  int depth_ = 0;
  std::array<Byte, TruthProgram::kMaxPlaces> freePlaces_{};
  int free_ = 0;
};

}  // namespace

bool CompileSequent(const Text<80>& sequent, TruthProgram& program) {
  program = TruthProgram{};
  Tokens tokens;
  if (!Tokenize(sequent, tokens)) return false;

  std::array<int, 27> index{};
  for (int c = '@'; c <= 'Z'; ++c) index[c - '@'] = -1;
  for (int i = 0; i < tokens.count; ++i) {
    Byte c = tokens.items[i];
    if (IsLetter(c)) index[c - '@'] = 0;
  }
  for (int c = '@'; c <= 'Z'; ++c) {
    if (index[c - '@'] < 0) continue;
    index[c - '@'] = program.letters.Length();
    program.letters.Append(static_cast<Byte>(c));
  }

  // Operator precedence with a stack of pending operators; expectOperand tells whether a
  // letter, "¬" or "(" may come next, or a two-place connective or ")".
  StepWriter out(program);
  std::array<Byte, 2 + 3 * 80> pending{};
  int top = 0;
  bool expectOperand = true;
  for (int i = 0; i < tokens.count; ++i) {
    Byte c = tokens.items[i];
    if (IsLetter(c)) {
      if (!expectOperand || !out.Letter(index[c - '@'])) return false;
      expectOperand = false;
    } else if (c == cp437::kNot || c == '(') {
      if (!expectOperand) return false;
      pending[top++] = c;
    } else if (c == ')') {
      if (expectOperand) return false;
      while (top > 0 && pending[top - 1] != '(')
        if (!out.Connective(OpOf(pending[--top]))) return false;
      if (top == 0) return false;
      --top;
    } else {
      if (expectOperand) return false;
      while (top > 0 && Precedence(pending[top - 1]) >= Precedence(c))
        if (!out.Connective(OpOf(pending[--top]))) return false;
      pending[top++] = c;
      expectOperand = true;
    }
  }
  if (expectOperand) return false;
  while (top > 0) {
    Byte c = pending[--top];
    if (c == '(' || !out.Connective(OpOf(c))) return false;
  }
  return out.Finish();
}

namespace {

// The values of the last (up to) six letters inside one word: bit k of the word is assignment k.
constexpr std::uint64_t kInWord[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull,
                                      0xF0F0F0F0F0F0F0F0ull, 0xFF00FF00FF00FF00ull,
                                      0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};

// Runs the steps over blocks of kWords words, place by place: values[place * kWords + j] is
// word j of the block at that place. No step writes to a place it reads, so each step is a plain
// vector operation over the block.
template <int kWords, typename Combine>
void Each(std::uint64_t* __restrict to, const std::uint64_t* __restrict a,
          const std::uint64_t* __restrict b, Combine combine) {
  for (int j = 0; j < kWords; ++j) to[j] = combine(a[j], b[j]);
}

template <int kWords>
void RunSteps(const TruthProgram& program, std::uint64_t* values) {
  for (int i = 0; i < program.length; ++i) {
    const TruthProgram::Step& step = program.steps[i];
    std::uint64_t* to = values + step.to * kWords;
    const std::uint64_t* a = values + step.a * kWords;
    const std::uint64_t* b = values + step.b * kWords;
    switch (step.op) {
      case TruthProgram::kNot:
        Each<kWords>(to, a, b, [](std::uint64_t x, std::uint64_t) { return ~x; });
        break;
      case TruthProgram::kAnd:
        Each<kWords>(to, a, b, [](std::uint64_t x, std::uint64_t y) { return x & y; });
        break;
      case TruthProgram::kOr:
        Each<kWords>(to, a, b, [](std::uint64_t x, std::uint64_t y) { return x | y; });
        break;
      case TruthProgram::kImplies:
        Each<kWords>(to, a, b, [](std::uint64_t x, std::uint64_t y) { return ~x | y; });
        break;
    }
  }
}

// The number of the first falsifying assignment, worked out in blocks of kWords words; -1 when
// there is none.
//
// The letters are numbered by their place in the assignment's number, the first letter most
// significant. The last six run inside every word; the next ones (as many as a block has words'
// bits) run inside every block in the same way; the ones before them are the same all through a
// block and are written again only when the block number changes them.
template <int kWords>
std::int64_t FirstFalsifyingInBlocks(const TruthProgram& program) {
  constexpr int kBlockBits = std::countr_zero(static_cast<unsigned>(kWords));
  const int m = program.letters.Length();
  const int outer = m - 6;  // the letters counted by the word number
  alignas(64) std::uint64_t values[TruthProgram::kMaxPlaces * kWords];
  std::uint64_t* letter[27];
  for (int i = 0; i < m; ++i) letter[i] = values + i * kWords;
  // Letter i has bit m-1-i of the assignment's number: bit m-7-i of the word number.
  for (int i = 0; i < m; ++i) {
    const int bit = m - 1 - i;
    for (int j = 0; j < kWords; ++j) {
      if (bit < 6)
        letter[i][j] = kInWord[bit];
      else if (bit - 6 < kBlockBits)
        letter[i][j] = (j >> (bit - 6)) & 1 ? ~0ull : 0;
    }
  }
  const std::uint64_t wordCount = 1ull << outer;
  std::uint64_t written = 0;
  for (std::uint64_t base = 0; base < wordCount; base += kWords) {
    for (int i = 0; i < outer - kBlockBits; ++i) {
      const int shift = outer - 1 - i;  // the bit of the word number that letter i follows
      const bool on = (base >> shift) & 1;
      if (base != 0 && on == (((written >> shift) & 1) != 0)) continue;
      for (int j = 0; j < kWords; ++j) letter[i][j] = on ? ~0ull : 0;
    }
    written = base;
    RunSteps<kWords>(program, values);
    const std::uint64_t* result = values + program.result * kWords;
    std::uint64_t any = 0;
    for (int j = 0; j < kWords; ++j) any |= ~result[j];
    if (any == 0) continue;
    for (int j = 0; j < kWords; ++j)
      if (~result[j] != 0)
        return static_cast<std::int64_t>(((base + static_cast<unsigned>(j)) << 6) |
                                         std::countr_zero(~result[j]));
  }
  return -1;
}

// The number of the first falsifying assignment of the program, read as a base-2 number with the
// first letter most significant; -1 when every assignment satisfies the formula.
std::int64_t FirstFalsifying(const TruthProgram& program) {
  const int m = program.letters.Length();
  const int inWord = m < 6 ? m : 6;
  const int outer = m - inWord;
  const std::uint64_t mask = inWord == 6 ? ~0ull : (1ull << (1 << inWord)) - 1;

  // The first word on its own: many sequents that are not valid fail in it.
  std::uint64_t words[27];
  for (int k = 0; k < inWord; ++k) words[outer + k] = kInWord[inWord - 1 - k];
  for (int k = 0; k < outer; ++k) words[k] = 0;
  const std::uint64_t falsified = ~EvaluateWord(program, words) & mask;
  if (falsified != 0) return std::countr_zero(falsified);
  const std::uint64_t wordCount = 1ull << outer;
  if (wordCount >= 64) return FirstFalsifyingInBlocks<64>(program);
  if (wordCount >= 8) return FirstFalsifyingInBlocks<8>(program);
  for (std::uint64_t w = 1; w < wordCount; ++w) {
    for (int k = 0; k < outer; ++k) words[k] = (w >> (outer - 1 - k)) & 1 ? ~0ull : 0;
    const std::uint64_t f = ~EvaluateWord(program, words);
    if (f != 0) return static_cast<std::int64_t>((w << 6) | std::countr_zero(f));
  }
  return -1;
}

}  // namespace

std::uint64_t EvaluateWord(const TruthProgram& program, const std::uint64_t* letterWords) {
  std::uint64_t values[TruthProgram::kMaxPlaces];
  const int m = program.letters.Length();
  for (int i = 0; i < m; ++i) values[i] = letterWords[i];
  for (int i = 0; i < program.length; ++i) {
    const TruthProgram::Step& step = program.steps[i];
    const std::uint64_t a = values[step.a], b = values[step.b];
    switch (step.op) {
      case TruthProgram::kNot:
        values[step.to] = ~a;
        break;
      case TruthProgram::kAnd:
        values[step.to] = a & b;
        break;
      case TruthProgram::kOr:
        values[step.to] = a | b;
        break;
      case TruthProgram::kImplies:
        values[step.to] = ~a | b;
        break;
    }
  }
  return values[program.result];
}

bool SequentIsValid(const Text<80>& sequent) {
  TruthProgram program;
  if (!CompileSequent(sequent, program)) return true;
  return FirstFalsifying(program) < 0;
}

bool FirstFalsifyingAssignment(const Text<80>& sequent, Assignment& falsifying) {
  falsifying = Assignment{};
  TruthProgram program;
  if (!CompileSequent(sequent, program)) return false;
  const std::int64_t number = FirstFalsifying(program);
  if (number < 0) return false;
  falsifying.letters = program.letters;
  const int m = program.letters.Length();
  for (int i = 1; i <= m; ++i) falsifying.values.Append((number >> (m - i)) & 1 ? '1' : '0');
  return true;
}

}  // namespace reasoning
