#pragma once
// A record of two values.
#include <utility>

template <typename A, typename B>
struct Pair {
  Pair() = default;
  Pair(A first, B second) : First(std::move(first)), Second(std::move(second)) {}

  A First{};
  B Second{};
};
