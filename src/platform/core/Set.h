/*
 * Stores a set of enumeration values as one 64-bit mask, where bit n stands for the value whose
 * underlying integer is n. Union, difference and intersection are single bitwise operations, and
 * two sets compare equal exactly when their masks match.
 */
#pragma once
// A small typed bit-set for enumerations with at most 64 values, used for every
// set-typed property (font styles, shift states, options).

#include <cstdint>
#include <initializer_list>

template <typename E>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> items) {
    for (E e : items) FBits |= Bit(e);
  }
  // Takes a raw mask as it is, with no check that its bits name real enumerators; Bits() gives the
  // same mask back.
  static constexpr TSet FromBits(std::uint64_t bits) {
    TSet s;
    s.FBits = bits;
    return s;
  }

  constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
  constexpr TSet& Include(E e) {
    FBits |= Bit(e);
    return *this;
  }
  constexpr TSet& Exclude(E e) {
    FBits &= ~Bit(e);
    return *this;
  }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr std::uint64_t Bits() const { return FBits; }

  constexpr TSet operator+(TSet o) const { return FromBits(FBits | o.FBits); }
  constexpr TSet operator-(TSet o) const { return FromBits(FBits & ~o.FBits); }
  constexpr TSet operator*(TSet o) const { return FromBits(FBits & o.FBits); }
  constexpr TSet operator+(E e) const { return FromBits(FBits | Bit(e)); }
  constexpr TSet operator-(E e) const { return FromBits(FBits & ~Bit(e)); }
  constexpr TSet& operator+=(TSet o) {
    FBits |= o.FBits;
    return *this;
  }
  constexpr TSet& operator-=(TSet o) {
    FBits &= ~o.FBits;
    return *this;
  }
  constexpr TSet& operator+=(E e) { return Include(e); }
  constexpr TSet& operator-=(E e) { return Exclude(e); }
  // True when every element of o is also in this set.
  constexpr bool ContainsAll(TSet o) const { return (FBits & o.FBits) == o.FBits; }
  constexpr bool Intersects(TSet o) const { return (FBits & o.FBits) != 0; }
  friend constexpr bool operator==(TSet a, TSet b) { return a.FBits == b.FBits; }

 private:
  // The enumerator's integer value must lie in 0..63, because a shift by 64 or more, or by a
  // negative amount, is undefined behaviour.
  static constexpr std::uint64_t Bit(E e) { return std::uint64_t(1) << static_cast<int>(e); }
  std::uint64_t FBits = 0;
};
