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

bool Emit(TruthProgram& program, TruthProgram::Op op, Byte letter = 0) {
  if (program.length >= static_cast<int>(program.steps.size())) return false;
  program.steps[program.length++] = {op, letter};
  return true;
}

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
  std::array<Byte, 2 + 3 * 80> pending{};
  int top = 0;
  bool expectOperand = true;
  for (int i = 0; i < tokens.count; ++i) {
    Byte c = tokens.items[i];
    if (IsLetter(c)) {
      if (!expectOperand ||
          !Emit(program, TruthProgram::kLetter, static_cast<Byte>(index[c - '@'])))
        return false;
      expectOperand = false;
    } else if (c == cp437::kNot || c == '(') {
      if (!expectOperand) return false;
      pending[top++] = c;
    } else if (c == ')') {
      if (expectOperand) return false;
      while (top > 0 && pending[top - 1] != '(')
        if (!Emit(program, OpOf(pending[--top]))) return false;
      if (top == 0) return false;
      --top;
    } else {
      if (expectOperand) return false;
      while (top > 0 && Precedence(pending[top - 1]) >= Precedence(c))
        if (!Emit(program, OpOf(pending[--top]))) return false;
      pending[top++] = c;
      expectOperand = true;
    }
  }
  if (expectOperand) return false;
  while (top > 0) {
    Byte c = pending[--top];
    if (c == '(' || !Emit(program, OpOf(c))) return false;
  }
  return program.length > 0;
}

std::uint64_t EvaluateWord(const TruthProgram& program, const std::uint64_t* letterWords) {
  std::uint64_t stack[TruthProgram::kMaxSteps];
  int top = 0;
  for (int i = 0; i < program.length; ++i) {
    const TruthProgram::Step& step = program.steps[i];
    switch (step.op) {
      case TruthProgram::kLetter:
        stack[top++] = letterWords[step.letter];
        break;
      case TruthProgram::kNot:
        stack[top - 1] = ~stack[top - 1];
        break;
      case TruthProgram::kAnd:
        --top;
        stack[top - 1] &= stack[top];
        break;
      case TruthProgram::kOr:
        --top;
        stack[top - 1] |= stack[top];
        break;
      case TruthProgram::kImplies:
        --top;
        stack[top - 1] = ~stack[top - 1] | stack[top];
        break;
    }
  }
  return stack[0];
}

namespace {

// The number of the first falsifying assignment of the program, read as a base-2 number with the
// first letter most significant; -1 when every assignment satisfies the formula.
//
// The last (up to) six letters run through all their values inside one word; the letters before
// them are the same in all 64 bits and are counted by the word number, the first letter most
// significant, so the words come in the order of the assignments.
std::int64_t FirstFalsifying(const TruthProgram& program) {
  static constexpr std::uint64_t kInWord[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull,
                                               0xF0F0F0F0F0F0F0F0ull, 0xFF00FF00FF00FF00ull,
                                               0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};
  const int m = program.letters.Length();
  const int inWord = m < 6 ? m : 6;
  const int outer = m - inWord;
  const std::uint64_t mask = inWord == 6 ? ~0ull : (1ull << (1 << inWord)) - 1;

  std::uint64_t words[27];
  for (int k = 0; k < inWord; ++k) words[outer + k] = kInWord[inWord - 1 - k];
  const std::uint64_t wordCount = 1ull << outer;
  for (std::uint64_t w = 0; w < wordCount; ++w) {
    for (int k = 0; k < outer; ++k) words[k] = (w >> (outer - 1 - k)) & 1 ? ~0ull : 0;
    const std::uint64_t falsified = ~EvaluateWord(program, words) & mask;
    if (falsified != 0)
      return static_cast<std::int64_t>((w << inWord) | std::countr_zero(falsified));
  }
  return -1;
}

}  // namespace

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
