#pragma once
// A generic record with public fields p1 .. p4 (level ranges, crossing points).
namespace qh {

template <class T1, class T2 = T1, class T3 = T1, class T4 = T1>
struct Tuple4 {
  T1 p1{};
  T2 p2{};
  T3 p3{};
  T4 p4{};
};

template <class T1, class T2>
struct Tuple2 {
  T1 p1{};
  T2 p2{};
};

}  // namespace qh
