// Counter-models of first-order sequents: each one printed is read back and the goal evaluated
// in it by a reader of the notation of its own, which must find every antecedent formula true
// and the succedent false.
#include "reasoning/counter_model.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp437.hpp"
#include "harness/session.hpp"

namespace reasoning {
namespace {

// A model as DescribeCounterModel prints it.
struct ReadModel {
  int elements = 0;
  std::map<char, std::set<std::vector<int>>> relations;
  std::map<char, bool> letters;
  std::map<char, int> values;
};

ReadModel Read(const std::string& line) {
  ReadModel m;
  std::stringstream parts(line);
  std::string part;
  while (std::getline(parts, part, ';')) {
    if (part[0] == ' ') part.erase(0, 1);
    if (part.rfind("domain {", 0) == 0) {
      for (char c : part)
        if (c >= '1' && c <= '9') ++m.elements;
      continue;
    }
    const char name = part[0];
    const std::string value = part.substr(2);
    if (name >= 'a' && name <= 'z') {
      m.values[name] = std::stoi(value);
    } else if (value[0] != '{') {
      m.letters[name] = value == "1";
    } else {
      std::set<std::vector<int>>& tuples = m.relations[name];
      std::vector<int> tuple;
      for (size_t i = 1; i < value.size(); ++i) {
        const char c = value[i];
        if (c >= '1' && c <= '9') tuple.push_back(c - '0');
        const bool inTuple = value.find('(') != std::string::npos;
        if ((inTuple && c == ')') || (!inTuple && (c == ',' || c == '}') && !tuple.empty())) {
          tuples.insert(tuple);
          tuple.clear();
        }
      }
    }
  }
  return m;
}

// The notation read by recursive descent: "»" binds loosest, then "v", then "&", each chain to
// the left; "¬" and a quantifier with its variable take the shortest formula after them.
struct Reader {
  const std::string& s;  // code page 437
  const ReadModel& m;
  std::map<char, int> values;
  size_t at = 0;

  unsigned char Peek() const { return at < s.size() ? static_cast<unsigned char>(s[at]) : 0; }
  // Each level parses first and evaluates after, so that the whole text is read.
  bool Implication() {
    bool v = Disjunction();
    while (Peek() == cp437::kImplies) {
      ++at;
      const bool right = Disjunction();
      v = !v || right;
    }
    return v;
  }
  bool Disjunction() {
    bool v = Conjunction();
    while (Peek() == 'v') {
      ++at;
      const bool right = Conjunction();
      v = v || right;
    }
    return v;
  }
  bool Conjunction() {
    bool v = Unary();
    while (Peek() == '&') {
      ++at;
      const bool right = Unary();
      v = v && right;
    }
    return v;
  }
  bool Unary() {
    const unsigned char c = Peek();
    if (c == cp437::kNot) {
      ++at;
      return !Unary();
    }
    if (c == cp437::kForAll || c == cp437::kExists) {
      const char variable = s[at + 1];
      at += 2;
      const size_t from = at;
      const int kept = values.count(variable) ? values[variable] : 0;
      bool result = c == cp437::kForAll;
      for (int e = 1; e <= m.elements; ++e) {
        at = from;
        values[variable] = e;
        const bool v = Unary();
        result = c == cp437::kForAll ? result && v : result || v;
      }
      values[variable] = kept;
      return result;
    }
    if (c == '(') {
      ++at;
      const bool v = Implication();
      ++at;  // ")"
      return v;
    }
    if (c >= 'A' && c <= 'Z') {
      ++at;
      if (Peek() != '[') return m.letters.at(static_cast<char>(c));
      std::vector<int> tuple;
      while (s[at] != ']') {
        tuple.push_back(values.at(s[at + 1]));
        at += 2;
      }
      ++at;
      const auto r = m.relations.find(static_cast<char>(c));
      return r != m.relations.end() && r->second.count(tuple) > 0;
    }
    const char a = s[at], b = s[at + 2];
    at += 3;
    return values.at(a) == values.at(b);
  }
};

bool HoldsIn(const std::string& formula, const ReadModel& m) {
  Reader r{formula, m, m.values};
  const bool v = r.Implication();
  EXPECT_EQ(r.at, formula.size()) << "not read to its end: " << formula;
  return v;
}

// The sequent's formulas in code page 437: the antecedent's, then the succedent.
std::vector<std::string> FormulasOf(const std::string& sequent) {
  const std::string cp = harness::Cp(sequent);
  const size_t t = cp.find(static_cast<char>(cp437::kTurnstile));
  std::vector<std::string> out;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < t; ++i) {
    if (cp[i] == '[') ++depth;
    if (cp[i] == ']') --depth;
    if (cp[i] == ',' && depth == 0) {
      out.push_back(cp.substr(start, i - start));
      start = i + 1;
    }
  }
  if (t > 0) out.push_back(cp.substr(start, t - start));
  out.push_back(cp.substr(t + 1));
  return out;
}

TEST(CounterModels, EachOneMakesTheAntecedentTrueAndTheSuccedentFalse) {
  const struct {
    const char* goal;
    int elements;
  } kCases[] = {
      {"P[x]├ÅxP[x]", 2},
      {"ÉxP[x]├ÅxP[x]", 2},
      {"ÅxÉyR[x,y]├ÉyÅxR[x,y]", 2},
      {"ÉxP[x],ÉxQ[x]├Éx(P[x]&Q[x])", 2},
      {"Åx(P[x]vQ[x])├ÅxP[x]vÅxQ[x]", 2},
      {"├ÉxÉy¬(x=y)", 1},
      {"x=y├y=z", 2},
      {"ÅxP[x]»A├Åx(P[x]»A)", 2},
      {"├Éx(P[x]&¬P[y])", 1},
      {"ÅxÅy(R[x,y]»R[y,x])├ÅxR[x,x]", 1},
      {"ÅxÉyR[x,y],ÅxÅy(R[x,y]»¬R[y,x])├ÉxR[x,x]", 3},  // no such model of two elements
      {"ÅxÅy(x=y)├P", 1},
  };
  for (const auto& c : kCases) {
    const CounterModel model = FindCounterModel(base::Text<80>(harness::T(c.goal)));
    ASSERT_TRUE(model.found) << c.goal;
    EXPECT_EQ(model.elements, c.elements) << c.goal;
    const std::string line = DescribeCounterModel(model);
    const ReadModel read = Read(line);
    EXPECT_EQ(read.elements, model.elements) << line;
    const std::vector<std::string> formulas = FormulasOf(c.goal);
    for (size_t i = 0; i + 1 < formulas.size(); ++i)
      EXPECT_TRUE(HoldsIn(formulas[i], read)) << c.goal << " in " << line;
    EXPECT_FALSE(HoldsIn(formulas.back(), read)) << c.goal << " in " << line;
  }
}

TEST(CounterModels, ArePrintedInOneLine) {
  EXPECT_EQ(DescribeCounterModel(FindCounterModel(base::Text<80>(harness::T("P[x]├ÅxP[x]")))),
            "domain {1,2}; P={1}; x=1");
  EXPECT_EQ(
      DescribeCounterModel(FindCounterModel(base::Text<80>(harness::T("ÅxÉyR[x,y]├ÉyÅxR[x,y]")))),
      "domain {1,2}; R={(1,2),(2,1)}");
  EXPECT_EQ(DescribeCounterModel(FindCounterModel(base::Text<80>(harness::T("A,P[x]├Q[x]")))),
            "domain {1}; A=1; P={1}; Q={}; x=1");
}

TEST(CounterModels, NoneForValidGoalsNorWhereOnlyInfiniteModelsFail) {
  for (const char* goal : {"ÅxP[x]├ÉxP[x]", "x=y├y=x", "├Éx(P[x]»ÅyP[y])",
                           // True in every finite model: a serial transitive relation has a
                           // loop; false in the integers with <.
                           "ÅxÉyR[x,y],ÅxÅyÅz(R[x,y]&R[y,z]»R[x,z])├ÉxR[x,x]"}) {
    const CounterModel model = FindCounterModel(base::Text<80>(harness::T(goal)));
    EXPECT_FALSE(model.found) << goal;
    EXPECT_EQ(model.searchedUpTo, 3) << goal;
  }
  // Too many models of three elements to try: the search says how far it went.
  const CounterModel big = FindCounterModel(
      base::Text<80>(harness::T("ÅxÅy(R[x,y]&S[x,y]&T[x,y])├ÉxÉy(R[x,y]vS[y,x]vT[x,y])")));
  EXPECT_FALSE(big.found);
  EXPECT_EQ(big.searchedUpTo, 2);
}

}  // namespace
}  // namespace reasoning
