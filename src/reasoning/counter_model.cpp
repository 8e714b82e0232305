// Counter-models by trying every model of one, two and three elements in turn.
#include "reasoning/counter_model.hpp"

#include <memory_resource>

#include "base/cp437.hpp"
#include "formula/text_ops.hpp"
#include "reasoning/sequent_parts.hpp"

namespace reasoning {
namespace {

// Models times values of the free variables tried for one number of elements, at most: more
// and that number is not tried (a few seconds' work).
constexpr std::int64_t kMostEvaluations = std::int64_t{1} << 22;

// A letter and its number of arguments together identify a predicate; offset and tuples depend on
// the number of elements and are set anew for each.
struct Predicate {
  Byte letter = 0;
  int arity = 0;
  /// Its first bit in a model's interpretation: one bit for each tuple.
  int offset = 0;
  // The number of elements to the power of arity, so 1 for a letter without arguments: a single
  // truth bit.
  int tuples = 1;
};

// Truth in one model: the interpretation's bits and the values of the variables.
struct Evaluator {
  SequentParts& parts;
  const std::vector<Predicate>& predicates;
  int elements = 1;
  std::uint64_t interpretation = 0;
  // Elements count from 0 here; 1 is added only when a model is reported.
  int value[26] = {};

  int ValueOf(Byte v) const { return v >= 'a' && v <= 'z' ? value[v - 'a'] : 0; }

  // Evaluates by recursion on the main sign. A quantifier sets its variable in value for its
  // scope, so the free variables must have their values before the call.
  bool Holds(FormulaId f) {
    const FormulaParts& s = Formula(parts, Formula(parts, f).stripped);
    switch (s.main) {
      case cp437::kAnd:
        return Holds(s.left) && Holds(s.right);
      case cp437::kOr:
        return Holds(s.left) || Holds(s.right);
      case cp437::kImplies:
        return !Holds(s.left) || Holds(s.right);
      case cp437::kNot:
        return !Holds(s.right);
      case cp437::kForAll:
      case cp437::kExists: {
        const Byte v = s.text[1];
        const bool all = s.main == cp437::kForAll;
        const FormulaId scope = s.right;
        // The variable may also be free outside or bound by an outer quantifier, so its value is
        // put back after the loop.
        const int kept = value[v - 'a'];
        bool result = all;
        // Stops at the first element that decides: a false instance for the universal quantifier,
        // a true one for the existential.
        for (int e = 0; e < elements && result == all; ++e) {
          value[v - 'a'] = e;
          result = Holds(scope);
        }
        value[v - 'a'] = kept;
        return result;
      }
      case '=':
        return ValueOf(s.text[0]) == ValueOf(s.text[2]);
      default:
        return Atom(s);
    }
  }

  // The arguments stand at every second character from index 2 and are read as digits in base
  // elements. With 2 elements, R[x,y] at x=1, y=0 gives index 2, the third bit from R's offset.
  bool Atom(const FormulaParts& s) const {
    int arity = 0, index = 0;
    for (int i = 2; i < s.length; i += 2, ++arity) index = index * elements + ValueOf(s.text[i]);
    for (const Predicate& p : predicates)
      if (p.letter == s.text[0] && p.arity == arity)
        return (interpretation >> (p.offset + index)) & 1;
    return false;
  }
};

}  // namespace

CounterModel FindCounterModel(const Text<80>& sequent, int mostElements) {
  CounterModel model;
  std::pmr::monotonic_buffer_resource region;
  SequentParts parts(&region, &region);
  const int turnstile = sequent.Pos(cp437::kTurnstile);
  const std::string text = sequent.Str();
  // Pos counts from 1 and substr from 0: with the turnstile at position 4, the antecedent is the
  // first 3 characters and the succedent starts at index 4. The sequent must contain a turnstile.
  const AntecedentId antecedent =
      InternAntecedent(parts, std::string_view(text).substr(0, static_cast<size_t>(turnstile - 1)));
  const FormulaId succedent =
      InternFormula(parts, std::string_view(text).substr(static_cast<size_t>(turnstile)));

  // The predicate letters in alphabetical order, each with its number of arguments (a letter
  // written with two numbers of them, which no task has, stands for two predicates); the free
  // variables.
  std::vector<Predicate> predicates;
  for (Byte letter = 'A'; letter <= 'Z'; ++letter) {
    for (int at = sequent.Pos(letter); at != 0; at = sequent.Pos(letter, at + 1)) {
      Predicate p;
      p.letter = letter;
      if (sequent[at + 1] == '[') {
        p.arity = 1;
        // One argument more than there are commas.
        for (int j = at + 2; j <= sequent.Length() && sequent[j] != ']'; ++j)
          if (sequent[j] == ',') ++p.arity;
      }
      bool known = false;
      for (const Predicate& q : predicates)
        known = known || (q.arity == p.arity && q.letter == letter);
      if (!known) predicates.push_back(p);
    }
  }
  std::vector<Byte> free;
  for (Byte v = 'a'; v <= 'z'; ++v) {
    for (int i = 1; i <= sequent.Length(); ++i) {
      if (sequent[i] == v && formula::OccurrenceKind(sequent, i, v) == formula::Occurrence::Free) {
        free.push_back(v);
        break;
      }
    }
  }

  // The evaluator refers to the predicates, so it sees the offsets set below for each n.
  Evaluator eval{parts, predicates};
  for (int n = 1; n <= mostElements; ++n) {
    int bits = 0;
    // Lays the predicates' bits end to end. For P with one argument and R with two over 2
    // elements, P takes bits 0 to 1 and R bits 2 to 5: 64 interpretations.
    for (Predicate& p : predicates) {
      p.offset = bits;
      p.tuples = 1;
      for (int k = 0; k < p.arity; ++k) p.tuples *= n;
      bits += p.tuples;
    }
    std::int64_t assignments = 1;
    // Leaving the loop once the limit is passed keeps the product from overflowing.
    for (size_t k = 0; k < free.size() && assignments <= kMostEvaluations; ++k) assignments *= n;
    // Testing bits first keeps the shift and the product within 64 bits. A larger n never needs
    // fewer evaluations, so the search ends here.
    if (bits > 40 || (std::int64_t{1} << bits) * assignments > kMostEvaluations) break;
    eval.elements = n;
    for (std::uint64_t m = 0; m < (std::uint64_t{1} << bits); ++m) {
      eval.interpretation = m;
      for (std::int64_t a = 0; a < assignments; ++a) {
        // The digits of a in base n are the values, the last variable's lowest: with n = 3 and
        // free x and y, a = 5 gives x=1, y=2.
        std::int64_t rest = a;
        for (auto it = free.rbegin(); it != free.rend(); ++it) {
          eval.value[*it - 'a'] = static_cast<int>(rest % n);
          rest /= n;
        }
        // The sequent holds here if its succedent is true or some antecedent formula is false;
        // otherwise this is a counter-model.
        bool holds = eval.Holds(succedent);
        for (int k = 0; k < Antecedent(parts, antecedent).count && !holds; ++k)
          holds = !eval.Holds(Antecedent(parts, antecedent).entries[k]);
        if (holds) continue;
        model.found = true;
        model.elements = n;
        for (const Predicate& p : predicates) {
          CounterModel::Relation r;
          r.letter = p.letter;
          r.arity = p.arity;
          for (int t = 0; t < p.tuples; ++t) {
            if (!((m >> (p.offset + t)) & 1)) continue;
            // Undoes the index Atom computes: over 3 elements, t = 5 of a two-place letter becomes
            // (2,3). Without arguments, a true letter gets one empty tuple.
            std::vector<int> tuple(static_cast<size_t>(p.arity));
            for (int k = p.arity - 1, rest = t; k >= 0; --k, rest /= n)
              tuple[static_cast<size_t>(k)] = rest % n + 1;
            r.tuples.push_back(tuple);
          }
          model.relations.push_back(r);
        }
        for (Byte v : free) model.values.emplace_back(v, eval.value[v - 'a'] + 1);
        return model;
      }
    }
    // Reached only when every model of n elements satisfied the sequent; a number too large to try
    // leaves it as it was.
    model.searchedUpTo = n;
  }
  return model;
}

std::string DescribeCounterModel(const CounterModel& model) {
  std::string out = "domain {";
  for (int e = 1; e <= model.elements; ++e) out += (e > 1 ? "," : "") + std::to_string(e);
  out += "}";
  for (const CounterModel::Relation& r : model.relations) {
    out += "; ";
    out += static_cast<char>(r.letter);
    // Truth without arguments shows in whether the one empty tuple is there.
    if (r.arity == 0) {
      out += r.tuples.empty() ? "=0" : "=1";
      continue;
    }
    out += "={";
    for (size_t t = 0; t < r.tuples.size(); ++t) {
      if (t > 0) out += ",";
      if (r.arity > 1) out += "(";
      for (size_t k = 0; k < r.tuples[t].size(); ++k)
        out += (k > 0 ? "," : "") + std::to_string(r.tuples[t][k]);
      if (r.arity > 1) out += ")";
    }
    out += "}";
  }
  for (const auto& [v, e] : model.values)
    out += "; " + std::string(1, static_cast<char>(v)) + "=" + std::to_string(e);
  return out;
}

}  // namespace reasoning
