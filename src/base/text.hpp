// The text type of the whole program: a fixed-capacity string of code page 437 bytes.
//
// Formulas, sequents, messages and file lines are short byte strings with a fixed capacity.
// Assigning a longer text keeps its first characters; copies never touch the heap. Positions
// are 1-based and 0 means "none", so that the text algorithms read line for line like their
// definitions. Reading a position outside 1..Length() yields 0 instead of undefined memory.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace base {

using Byte = unsigned char;

template <int Cap>
class Text {
  static_assert(Cap > 0 && Cap <= 255, "a text holds at most 255 characters");

 public:
  static constexpr int kCapacity = Cap;

  constexpr Text() = default;
  /// Raw bytes, cut to the capacity.
  Text(std::string_view bytes) { Assign(bytes.data(), static_cast<int>(bytes.size())); }
  Text(const char* bytes) : Text(std::string_view(bytes)) {}
  Text(const std::string& bytes) : Text(std::string_view(bytes)) {}
  /// Copy from a text of another capacity, cut to this capacity.
  template <int M>
  Text(const Text<M>& other) {
    Assign(reinterpret_cast<const char*>(other.Data()), other.Length());
  }

  /// A text of one character.
  static Text Of(Byte c) {
    Text t;
    t.Append(c);
    return t;
  }
  /// A text of two characters (cut to the capacity); also at compile time.
  static constexpr Text Of(Byte c, Byte d) {
    Text t;
    t.chars_[0] = c;
    t.len_ = 1;
    if constexpr (Cap >= 2) {
      t.chars_[1] = d;
      t.len_ = 2;
    }
    return t;
  }
  /// A text of n copies of c (cut to the capacity).
  static Text Repeat(Byte c, int n) {
    Text t;
    for (int i = 0; i < n && t.len_ < Cap; ++i) t.chars_[t.len_++] = c;
    return t;
  }

  int Length() const { return len_; }
  bool Empty() const { return len_ == 0; }
  const Byte* Data() const { return chars_.data(); }

  /// The character at 1-based position pos, or 0 outside the text.
  Byte operator[](int pos) const { return pos >= 1 && pos <= len_ ? chars_[pos - 1] : 0; }
  /// Replaces the character at pos; nothing outside the text.
  void Set(int pos, Byte c) {
    if (pos >= 1 && pos <= len_) chars_[pos - 1] = c;
  }
  Byte First() const { return (*this)[1]; }
  Byte Last() const { return (*this)[len_]; }

  /// count characters from pos (clipped to the text; empty when pos lies beyond the end).
  Text Copy(int pos, int count) const {
    Text t;
    if (pos < 1) {
      count += pos - 1;
      pos = 1;
    }
    if (pos > len_ || count <= 0) return t;
    if (count > len_ - pos + 1) count = len_ - pos + 1;
    t.Assign(reinterpret_cast<const char*>(chars_.data() + pos - 1), count);
    return t;
  }
  /// Characters from pos to the end.
  Text From(int pos) const { return Copy(pos, len_); }
  /// The first n characters.
  Text Left(int n) const { return Copy(1, n); }

  /// Position of the first c at or after start, 0 if none.
  int Pos(Byte c, int start = 1) const {
    for (int i = start < 1 ? 1 : start; i <= len_; ++i)
      if (chars_[i - 1] == c) return i;
    return 0;
  }
  /// Position of the first occurrence of t at or after start, 0 if none (an empty t is never
  /// found).
  template <int M>
  int Pos(const Text<M>& t, int start = 1) const {
    if (t.Length() == 0) return 0;
    for (int i = start < 1 ? 1 : start; i + t.Length() - 1 <= len_; ++i) {
      int k = 0;
      while (k < t.Length() && chars_[i - 1 + k] == t.Data()[k]) ++k;
      if (k == t.Length()) return i;
    }
    return 0;
  }
  bool Contains(Byte c) const { return Pos(c) != 0; }
  /// Position of the last c, 0 if none.
  int LastPos(Byte c) const {
    for (int i = len_; i >= 1; --i)
      if (chars_[i - 1] == c) return i;
    return 0;
  }

  /// Inserts t before position pos (appends when pos lies past the end); cut to the capacity.
  template <int M>
  void Insert(const Text<M>& t, int pos) {
    if (pos < 1) pos = 1;
    if (pos > len_ + 1) pos = len_ + 1;
    Text<255> rest = Text<255>(*this).From(pos);
    Truncate(pos - 1);
    Append(t);
    Append(rest);
  }
  void Insert(Byte c, int pos) { Insert(Text<1>::Of(c), pos); }
  /// Deletes count characters from pos (clipped to the text).
  void Delete(int pos, int count) {
    if (pos < 1 || pos > len_ || count <= 0) return;
    if (count > len_ - pos + 1) count = len_ - pos + 1;
    for (int i = pos - 1; i + count < len_; ++i) chars_[i] = chars_[i + count];
    len_ = static_cast<Byte>(len_ - count);
  }
  /// Keeps the first n characters.
  void Truncate(int n) {
    if (n < 0) n = 0;
    if (n < len_) len_ = static_cast<Byte>(n);
  }

  void Append(Byte c) {
    if (len_ < Cap) chars_[len_++] = c;
  }
  template <int M>
  void Append(const Text<M>& t) {
    const Byte* p = t.Data();
    for (int i = 0; i < t.Length() && len_ < Cap; ++i) chars_[len_++] = p[i];
  }
  void Append(std::string_view s) { Append(Text<255>(s)); }
  template <int M>
  Text& operator+=(const Text<M>& t) {
    Append(t);
    return *this;
  }
  Text& operator+=(Byte c) {
    Append(c);
    return *this;
  }
  Text& operator+=(std::string_view s) {
    Append(s);
    return *this;
  }

  /// The raw bytes, for files, the terminal and tests.
  std::string Str() const {
    return std::string(reinterpret_cast<const char*>(chars_.data()), len_);
  }

  template <int M>
  bool operator==(const Text<M>& o) const {
    if (len_ != o.Length()) return false;
    for (int i = 0; i < len_; ++i)
      if (chars_[i] != o.Data()[i]) return false;
    return true;
  }
  bool operator==(std::string_view s) const { return *this == Text<255>(s); }

 private:
  void Assign(const char* p, int n) {
    if (n > Cap) n = Cap;
    if (n < 0) n = 0;
    for (int i = 0; i < n; ++i) chars_[i] = static_cast<Byte>(p[i]);
    len_ = static_cast<Byte>(n);
  }

  Byte len_ = 0;
  std::array<Byte, Cap> chars_{};
};

/// Joining texts gives a text of the largest capacity; assigning the result to a smaller text cuts
/// it.
template <int A, int B>
Text<255> operator+(const Text<A>& a, const Text<B>& b) {
  Text<255> t(a);
  t.Append(b);
  return t;
}
template <int A>
Text<255> operator+(const Text<A>& a, std::string_view b) {
  Text<255> t(a);
  t.Append(b);
  return t;
}
template <int A>
Text<255> operator+(std::string_view a, const Text<A>& b) {
  Text<255> t(a);
  t.Append(b);
  return t;
}
template <int A>
Text<255> operator+(const Text<A>& a, Byte c) {
  Text<255> t(a);
  t.Append(c);
  return t;
}
template <int A>
Text<255> operator+(Byte c, const Text<A>& b) {
  Text<255> t = Text<255>::Of(c);
  t.Append(b);
  return t;
}

using Text80 = Text<80>;
using Text255 = Text<255>;

}  // namespace base
