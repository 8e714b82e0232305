// Rule steps on sequent texts.
#include "rules/rule_step.hpp"

#include "base/cp437.hpp"
#include "rules/equality.hpp"
#include "rules/patterns.hpp"

namespace rules {
namespace {

// Takes a rule step on a sequent text in three stages: the conclusion must fit the rule, the
// parameters must pass their tests, and only then are premises written. PremisesOf drives these
// stages and returns at the first refusal. CheckRuleFits is the first stage and can be called
// alone. TextSequents supplies the string operations that the shared pattern templates call to
// bind the conclusion and write the premises. A text that cannot be taken apart is noted in its
// fault field, which has to be copied into the result once the work is done.
constexpr int kLineLength = 80;

// Sequents as texts, the way the screen and the files hold them.
struct TextSequents {
  using Formula = Text<255>;
  using Context = Text<255>;
  using Sequent = Text<255>;
  static constexpr bool kPredicateLogic = true;

  // Main, LeftOf, RightOf and Operand note a failure here, because their return values cannot show
  // one. Use one object for a whole stage and read this afterwards.
  formula::NotAFormula fault;

  Formula Stripped(const Formula& f) {
    Formula t = f;
    formula::StripOuterParens(t);
    return t;
  }
  Byte Main(const Formula& f) {
    const Formula t = Stripped(f);
    // An empty formula has connective 0 and notes no fault, so an empty succedent ends as an
    // ordinary mismatch.
    return t.Empty() ? 0 : formula::MainConnective(t, fault);
  }
  // Expects f already stripped, as BindConclusion passes it. For "A&B" the connective is at 2, so
  // the left part is Left(1) and the right part From(3).
  Formula LeftOf(const Formula& f) { return f.Left(formula::MainConnectivePos(f, fault) - 1); }
  Formula RightOf(const Formula& f) { return f.From(formula::MainConnectivePos(f, fault) + 1); }
  // Commas inside "[ ]" do not split an antecedent.
  Formula Last(const Context& antecedent) {
    // The formula routine expects a turnstile after the antecedent, so one is put back. The result
    // fits in 80 characters because the antecedent was cut from a conclusion of that size.
    return formula::LastAntecedentFormula(Text<80>(antecedent + cp437::kTurnstile));
  }
  Context AllButLast(const Context& antecedent) {
    const Text<80> a(antecedent);
    int lastComma = 0;
    // Keeps the last separating comma: "A,B&C" gives 2, hence "A". With a single formula lastComma
    // stays 0, and the context must come out empty.
    for (int i = 1; i <= a.Length() - 1; ++i)
      if (IsFormulaComma(a, i)) lastComma = i;
    return a.Left(lastComma - 1);
  }
  Context Extend(const Context& context, const Formula& f) {
    // An empty context takes no comma, otherwise the premise would begin with one.
    return context.Empty() ? f : context + "," + f;
  }
  Context Join(const Context& context, const Context& more) { return Extend(context, more); }
  // A formula as an operand: in parentheses when its main connective is one of those given.
  Formula Operand(const Formula& f, const Text<8>& groupedWhen) {
    if (f.Empty() || !groupedWhen.Contains(formula::MainConnective(f, fault))) return f;
    return "(" + f + ")";
  }
  Formula Implication(const Formula& a, const Formula& b) {
    // Only an operand that is itself an implication is enclosed: A»B and C give (A»B)»C, while A&B
    // and C give A&B»C.
    const Text<8> implication = Text<8>::Of(cp437::kImplies);
    return Operand(a, implication) + cp437::kImplies + Operand(b, implication);
  }
  // ¬ applied to A&B gives ¬(A&B), but applied to ¬A gives ¬¬A, since "¬" is not among the
  // two-place connectives.
  Formula Negation(const Formula& b) { return cp437::kNot + Operand(b, TwoPlace()); }
  Formula DoubleNegation(const Formula& a) {
    return Text<2>::Repeat(cp437::kNot, 2) + Operand(a, TwoPlace());
  }
  // A with the term put for every free occurrence of the quantified variable.
  Formula Instance(const Formula& scope, Byte variable, Byte term) {
    const Text<80> a(scope);
    Text<80> result = a;
    // Occurrences are judged in the unchanged copy, because letters already replaced in the result
    // could change what is free further on. One letter replaces one letter, so positions agree in
    // both.
    for (int i = 1; i <= a.Length(); ++i)
      if (a[i] == variable && formula::OccurrenceKind(a, i, variable) == formula::Occurrence::Free)
        result.Set(i, term);
    return result;
  }
  Formula Equation(Byte a, Byte b) { return Text<1>::Of(a) + "=" + Text<1>::Of(b); }
  Sequent Make(const Context& context, const Formula& f) { return context + cp437::kTurnstile + f; }
  void BindQuantified(const Formula& quantified, Bindings<TextSequents>& b) {
    // Position 1 holds the quantifier, 2 the variable, and the scope starts at 3. The scope is
    // stripped here, whereas ReadQuantified keeps it as written so that its positions can be
    // traced back to the sequent.
    b.variable = quantified[2];
    b.a = Stripped(quantified.From(3));
  }

  static Text<8> TwoPlace() { return Text<8>("&v") + cp437::kImplies; }
};

RuleRefusal Refusal(msg::Number message, const Text<4>& before = {}, const Text<8>& after = {}) {
  RuleRefusal r;
  r.message = message;
  r.before = before;
  r.after = after;
  return r;
}

// Refuses when the variable occurs free in the sequent, pointing at that occurrence.
RuleRefusal VariableNotFree(Byte variable, const Text<80>& sequent) {
  // Antecedent and succedent are both searched, and the first free occurrence is the one reported.
  for (int i = 1; i <= sequent.Length(); ++i) {
    if (sequent[i] != variable ||
        formula::OccurrenceKind(sequent, i, variable) != formula::Occurrence::Free)
      continue;
    RuleRefusal r = Refusal(msg::kVariableFree, Text<1>::Of(variable) + " ");
    r.position = SequentPlace{i};
    return r;
  }
  return {};
}

// The quantified variable and the scope of the formula a quantifier rule takes apart, and where
// the scope starts in the sequent.
void ReadQuantified(const RuleDefinition& rule, const Text<80>& sequent, RuleFit& fit) {
  const int turnstile = sequent.Pos(cp437::kTurnstile);
  const bool right = PrincipalOf(rule) == Principal::kSuccedent;
  const Text<80> written =
      right ? formula::Succedent(sequent) : formula::LastAntecedentFormula(sequent);
  int offset = 0;
  const Text<80> quantified = Stripped(written, offset);
  fit.variable = quantified[2];
  fit.scope = quantified.From(3);
  // Counts from the start of the written formula, past the stripped parentheses, the quantifier
  // and the variable. In "B├(ÅxA[x])" this is 2+1+1+2 = 6, the A; in "B,(ÉxA[x])├C" it is 11-8+1+2
  // = 6 as well.
  fit.scopeStart =
      SequentPlace{right ? turnstile + 1 + offset + 2 : turnstile - written.Length() + offset + 2};
}

// Å├ and ├É: the position in the scope of the first free occurrence of the quantified variable
// at which the term would be bound; 0 when the term is put safely.
int CapturedTermPosition(const Text<80>& scope, Byte variable, Byte term) {
  // Asks how the term would stand at a place where the variable is free. In the scope "ÉyA[x,y]"
  // with variable x and term y, position 5 is returned; with term z the result is 0.
  for (int r = 1; r <= scope.Length(); ++r)
    if (scope[r] == variable &&
        formula::OccurrenceKind(scope, r, variable) == formula::Occurrence::Free &&
        formula::OccurrenceKind(scope, r, term) == formula::Occurrence::Bound)
      return r;
  return 0;
}

// The tests of the parameters, once they are known.
RuleRefusal CheckParameters(const RuleDefinition& rule, const Text<80>& conclusion,
                            const RuleFit& fit, const RuleParameters& p) {
  switch (rule.parameter) {
    case Parameter::kFormulaA: {
      // The test needs the joined formula, since a variable may be free in A and quantified only
      // in B. A blank means no clash.
      const Byte clash = formula::FreeBoundClash(ImplicationFormed(p.formula, conclusion));
      if (clash == ' ') return {};
      return Refusal(msg::kFreeAndQuantified, Text<1>::Of(clash) + " ",
                     " A" + Text<1>::Of(cp437::kImplies) + "B");
    }
    case Parameter::kTerm: {
      const int r = CapturedTermPosition(fit.scope, fit.variable, p.term);
      if (r == 0) return {};
      RuleRefusal refusal = Refusal(msg::kTermCaptured, Text<1>::Of(p.term) + " ");
      // Both numbers count from 1, hence the -1: in "├ÅxÉyA[x,y]" the scope starts at 4 and the
      // capture is at 5 in it, giving place 8.
      refusal.position = SequentPlace{fit.scopeStart.index + r - 1};
      return refusal;
    }
    case Parameter::kEqualityTerms: {
      int offset = 0;
      const Text<80> succedent = Stripped(formula::Succedent(conclusion), offset);
      const EqualityFit equality =
          CheckEqualityStep(Stripped(p.formula), p.termA, p.termB, succedent);
      if (equality.message == msg::kNone) return {};
      RuleRefusal refusal =
          Refusal(equality.message,
                  equality.letter == ' ' ? Text<4>() : Text<4>(Text<1>::Of(equality.letter) + " "));
      // The place in the succedent, after the parentheses stripped from it, in the conclusion.
      refusal.position =
          SequentPlace{conclusion.Pos(cp437::kTurnstile) + offset + equality.position};
      return refusal;
    }
    default:
      // Other parameters have no test here: the eigenvariable was tested by CheckRuleFits, and the
      // exchange position is tested by BindExchange.
      return {};
  }
}

// S~: Γ before the formula that moves, that formula A, and Δ after it; false when no formula
// follows the one chosen.
bool BindExchange(const Text<80>& sequent, int chosen, TextSequents& s, Bindings<TextSequents>& b) {
  const int turnstile = sequent.Pos(cp437::kTurnstile);
  int split = 0;
  // Starts at chosen + 2 to leave the moving formula at least one character, and stops at
  // turnstile - 2 to leave Δ at least one.
  for (int i = chosen + 2; i <= turnstile - 2 && split == 0; ++i)
    if (IsFormulaComma(sequent, i)) split = i;
  if (split == 0) return false;
  // For "A,B,C├D" with chosen 2 the split is at 4, so Γ is A, the moving formula B and Δ C; the
  // premise becomes "A,C,B├D". With chosen 0, Γ must come out empty.
  b.gamma = sequent.Left(chosen - 1);
  b.a = s.Stripped(sequent.Copy(chosen + 1, split - chosen - 1));
  b.delta = sequent.Copy(split + 1, turnstile - split - 1);
  return true;
}

}  // namespace

Text<80> Stripped(const Text<80>& text, int& offset) {
  Text<80> t = text;
  formula::StripOuterParens(t);
  // Parentheses come off in pairs, half of them in front: "((A))" shrinks from 5 to 1, so the
  // offset is 2.
  offset = (text.Length() - t.Length()) / 2;
  return t;
}

Text<80> Stripped(const Text<80>& text) {
  int offset = 0;
  return Stripped(text, offset);
}

bool IsFormulaComma(const Text<80>& sequent, int pos) {
  // In "A[x,y],B" only the comma at 7 separates formulas; the one at 4 separates terms.
  return sequent[pos] == ',' && !formula::InsideBrackets(sequent, pos);
}

bool IsTermLetter(Byte c) {
  return c >= 'a' && c <= 'z' && c != cp437::kOr;
}

Text<255> ImplicationFormed(const Text<80>& formulaA, const Text<80>& sequent) {
  // B is enclosed whatever its connective, unlike in TextSequents::Implication, which writes the
  // actual premise.
  return formulaA + cp437::kImplies + "(" + formula::Succedent(sequent) + ")";
}

RuleFit CheckRuleFits(RuleKind kind, const Text<80>& sequent) {
  RuleFit fit;
  const RuleDefinition& rule = Definition(kind);
  const Principal where = PrincipalOf(rule);
  const std::array<Piece, 2>& antecedentPieces = rule.conclusion.antecedent;
  const Text<80> antecedent = formula::Antecedent(sequent);
  TextSequents s;
  const bool oneAntecedentFormula =
      antecedentPieces[0] != Piece::kNone && antecedentPieces[1] == Piece::kNone;
  // Tested first, so that the later branches do not look for a last formula in an empty
  // antecedent. S+ takes no formula apart, so this is its whole test.
  if (oneAntecedentFormula && antecedent.Empty()) {
    fit.refusal = Refusal(msg::kAntecedentEmpty);
  } else if (where == Principal::kSuccedent &&
             s.Main(formula::Succedent(sequent)) != rule.connective) {
    fit.refusal = Refusal(msg::kSuccedentMismatch, {}, " " + Text<1>::Of(rule.connective));
  } else if (where == Principal::kLastAntecedentFormula &&
             s.Main(formula::LastAntecedentFormula(sequent)) != rule.connective) {
    fit.refusal = Refusal(msg::kAntecedentMismatch, {}, " " + Text<1>::Of(rule.connective));
  } else if (antecedentPieces[1] != Piece::kNone &&
             (antecedent.Empty() || antecedent == formula::LastAntecedentFormula(sequent))) {
    // An antecedent equal to its own last formula holds just one, which leaves nothing to
    // exchange.
    fit.refusal = Refusal(msg::kTooFewForExchange);
  } else if (rule.connective == cp437::kForAll || rule.connective == cp437::kExists) {
    // The connective was matched by the branches above, so the text is known to begin with the
    // quantifier before it is read by position.
    ReadQuantified(rule, sequent, fit);
    if (rule.parameter == Parameter::kEigenvariable)
      fit.refusal = VariableNotFree(fit.variable, sequent);
  }
  fit.fault = s.fault;
  return fit;
}

RulePremises PremisesOf(RuleKind kind, const Text<80>& conclusion,
                        const RuleParameters& parameters) {
  RulePremises result;
  const RuleDefinition& rule = Definition(kind);
  // A rule without premises returns with built false and no message.
  if (rule.premiseCount < 1) return result;
  const RuleFit fit = CheckRuleFits(kind, conclusion);
  result.refusal = fit.refusal;
  result.fault = fit.fault;
  if (!fit.Fits()) return result;
  result.stage = StepStage::kParameters;
  result.refusal = CheckParameters(rule, conclusion, fit, parameters);
  if (result.refusal.Refused()) return result;
  result.stage = StepStage::kPremises;

  TextSequents s;
  Bindings<TextSequents> b;
  // Has to come before the parameters are filled in: for S~ it sets Γ to a value that BindExchange
  // then replaces, while the succedent it binds is kept.
  BindConclusion(s, rule, formula::Antecedent(conclusion), formula::Succedent(conclusion), b);
  switch (rule.parameter) {
    case Parameter::kFormulaA:
    case Parameter::kEqualityTerms:
      b.a = s.Stripped(parameters.formula);
      break;
    case Parameter::kFormulaB:
      b.b = s.Stripped(parameters.formula);
      break;
    default:
      break;
  }
  // Copied for every rule; only the instance and equation pieces read them.
  b.term = parameters.term;
  b.termA = parameters.termA;
  b.termB = parameters.termB;
  if (rule.parameter == Parameter::kExchangePosition &&
      !BindExchange(conclusion, parameters.exchangePosition, s, b)) {
    // No formula follows the chosen one: built stays false, so Ok() fails although there is no
    // refusal to show.
    result.fault = s.fault;
    return result;
  }
  // Wider than a line, so that a premise that is too long can be measured before it is copied into
  // the 80-character result.
  Text<255> premises[2];
  result.count = InstantiatePremises(s, rule, b, premises);
  result.fault = s.fault;
  if (result.fault.found) return result;
  // Set before the length test, so a premise of 81 characters gives built true together with a
  // refusal. Callers should therefore ask Ok(), not built alone.
  result.built = true;
  for (int k = 0; k < result.count; ++k) {
    if (premises[k].Length() > kLineLength) {
      result.refusal = Refusal(msg::kPremiseTooLong);
      return result;
    }
    result.texts[static_cast<size_t>(k)] = premises[k];
  }
  return result;
}

}  // namespace rules
