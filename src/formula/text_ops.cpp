#include "formula/text_ops.hpp"

namespace formula {

Text<80> RemoveBlanks(const Text<80>& t) {
  Text<80> out;
  for (int i = 1; i <= t.Length(); ++i)
    if (t[i] != ' ') out.Append(t[i]);
  return out;
}

}  // namespace formula
