#include "ranking_sort.h"

#include <bit>
#include <utility>
#include <cstdint>

#if ZUB_HAS_AVX2_PATH
#include <immintrin.h>
#endif

namespace zub {
namespace {

constexpr int kIndexBits = 5;
constexpr int kWidest = 1 << kIndexBits;

// (lo + hi) / 2 rounded half to even, as ordenacion takes its pivot row.
int pivotRow(int lo, int hi) {
  const int sum = lo + hi;
  return (sum + ((sum >> 1) & 1)) >> 1;
}

// Places lo..hi as bits.
std::uint32_t placesFrom(int lo, int hi) { return (hi == 31 ? ~0u : (2u << hi) - 1) & (~0u << lo); }

// Exchanges bits p and q of a mask.
std::uint32_t exchanged(std::uint32_t mask, int p, int q) {
  const std::uint32_t differ = ((mask >> p) ^ (mask >> q)) & 1u;
  return mask ^ ((differ << p) | (differ << q));
}

}  // namespace

#if ZUB_HAS_AVX2_PATH
namespace {

// Each key is fitness * 32 + index, so keys are distinct, fitness decides
// first, and the row can be read back from the key. 32 keys in four vectors
// of eight, key g = 8v + lane; unused places hold the largest key.
struct Keys {
  __m256i v0, v1, v2, v3;
};


// The partner of each lane at distance J within its vector.
template <int J>
ZUB_AVX2_INLINE __m256i partnerOf(__m256i v) {
  if constexpr (J == 1) return _mm256_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1));
  else if constexpr (J == 2) return _mm256_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2));
  else return _mm256_permute4x64_epi64(v, _MM_SHUFFLE(1, 0, 3, 2));
}

// Bitonic network step (K, J) for key g: its pair is g ^ J, and the pair is
// ascending when g & K is 0. A lane keeps the larger key when it is the
// upper of an ascending pair or the lower of a descending one.
constexpr int upperTakesLarger(int K, int J, int v) {
  int lanes = 0;
  for (int lane = 0; lane < 8; ++lane) {
    const int g = 8 * v + lane;
    if (((g & J) != 0) != ((g & K) != 0)) lanes |= 1 << lane;
  }
  return lanes;
}

template <int K, int J, int V>
ZUB_AVX2_INLINE __m256i withinVector(__m256i v) {
  // The blend takes an immediate: a constant here, not only after inlining
  // (an unoptimised build does not inline).
  constexpr int upperLanes = upperTakesLarger(K, J, V);
  const __m256i partner = partnerOf<J>(v);
  return _mm256_blend_epi32(_mm256_min_epi32(v, partner), _mm256_max_epi32(v, partner),
                            upperLanes);
}

// A pair J >= 8 apart: lane by lane between two vectors, the lower one (keys
// 8 Low ..) holding the smaller keys when ascending.
template <int K, int Low>
ZUB_AVX2_INLINE void acrossVectors(__m256i& low, __m256i& high) {
  const __m256i smaller = _mm256_min_epi32(low, high), larger = _mm256_max_epi32(low, high);
  if constexpr (((8 * Low) & K) == 0) {
    low = smaller;
    high = larger;
  } else {
    low = larger;
    high = smaller;
  }
}

template <int K, int J>
ZUB_AVX2_INLINE void step(Keys& k) {
  if constexpr (J == 16) {
    acrossVectors<K, 0>(k.v0, k.v2);
    acrossVectors<K, 1>(k.v1, k.v3);
  } else if constexpr (J == 8) {
    acrossVectors<K, 0>(k.v0, k.v1);
    acrossVectors<K, 2>(k.v2, k.v3);
  } else {
    k.v0 = withinVector<K, J, 0>(k.v0);
    k.v1 = withinVector<K, J, 1>(k.v1);
    k.v2 = withinVector<K, J, 2>(k.v2);
    k.v3 = withinVector<K, J, 3>(k.v3);
  }
}

template <int K, int J>
ZUB_AVX2_INLINE void merge(Keys& k) {
  step<K, J>(k);
  if constexpr (J > 1) merge<K, J / 2>(k);
}

template <int K>
ZUB_AVX2_INLINE void sortFrom(Keys& k) {
  merge<K, K / 2>(k);
  if constexpr (K < kWidest) sortFrom<2 * K>(k);
}

// Rows 4c..4c + 3 as keys in the low half of each 64-bit lane (fitness in the
// low half, index in the high half of a row); `fits` loses a lane whose
// fitness does not survive the shift.
ZUB_AVX2_INLINE __m256i keysOfRows(__m256i rows, __m256i& fits) {
  const __m256i shifted = _mm256_slli_epi32(rows, kIndexBits);
  fits = _mm256_and_si256(fits, _mm256_cmpeq_epi32(_mm256_srai_epi32(shifted, kIndexBits), rows));
  return _mm256_or_si256(shifted, _mm256_srli_epi64(rows, 32));
}

ZUB_AVX2_INLINE __m256i rowsAt(const RankRow* table, int count, int first) {
  if (first + 4 <= count) return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(table + first));
  if (first >= count) return _mm256_setzero_si256();
  const __m256i row = _mm256_setr_epi64x(first, first + 1, first + 2, first + 3);
  const __m256i present = _mm256_cmpgt_epi64(_mm256_set1_epi64x(count), row);
  return _mm256_maskload_epi64(reinterpret_cast<const long long*>(table + first), present);
}

// Eight rows from 8v on as keys: lanes hold rows 0, 1, 4, 5, 2, 3, 6, 7 (the
// network does not care), absent rows the largest key.
ZUB_AVX2_INLINE __m256i keysAt(const RankRow* table, int count, int v, __m256i& fits) {
  const __m256i a = keysOfRows(rowsAt(table, count, 8 * v), fits);
  const __m256i b = keysOfRows(rowsAt(table, count, 8 * v + 4), fits);
  const __m256i keys = _mm256_castps_si256(
      _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
  if (8 * v + 8 <= count) return keys;
  const __m256i row = _mm256_add_epi32(_mm256_set1_epi32(8 * v), _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7));
  const __m256i present = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), row);
  return _mm256_blendv_epi8(_mm256_set1_epi32(INT32_MAX), keys, present);
}

// Bit g set where sorted keys g and g + 1 have the same fitness.
ZUB_AVX2_INLINE std::uint32_t equalNeighbours(__m256i fitness, __m256i next) {
  const __m256i following = _mm256_blend_epi32(
      _mm256_permutevar8x32_epi32(fitness, _mm256_setr_epi32(1, 2, 3, 4, 5, 6, 7, 7)),
      _mm256_permutevar8x32_epi32(next, _mm256_setzero_si256()), 0x80);
  return static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(fitness, following))));
}

// Sorted keys 8v.. back to rows, as many as the table has.
ZUB_AVX2_INLINE void storeRows(RankRow* table, int count, int v, __m256i keys) {
  const __m256i fitness = _mm256_srai_epi32(keys, kIndexBits);
  const __m256i index = _mm256_and_si256(keys, _mm256_set1_epi32(kWidest - 1));
  const __m256i low = _mm256_unpacklo_epi32(fitness, index), high = _mm256_unpackhi_epi32(fitness, index);
  const __m256i rows[2] = {_mm256_permute2x128_si256(low, high, 0x20), _mm256_permute2x128_si256(low, high, 0x31)};
  for (int h = 0; h < 2; ++h) {
    const int first = 8 * v + 4 * h;
    if (first + 4 <= count) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(table + first), rows[h]);
    } else if (first < count) {
      // One to three rows in plain stores: a masked store would stall the
      // loads that read these rows next.
      __m128i pair = _mm256_castsi256_si128(rows[h]);
      int at = first;
      if (count - at >= 2) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(table + at), pair);
        pair = _mm256_extracti128_si256(rows[h], 1);
        at += 2;
      }
      if (at < count) _mm_storel_epi64(reinterpret_cast<__m128i*>(table + at), pair);
    }
  }
}

ZUB_AVX2_INLINE bool sameLevels(const PackedChromosome& a, const PackedChromosome& b) {
  const __m128i x = _mm_load_si128(reinterpret_cast<const __m128i*>(a.levels.data()));
  const __m128i y = _mm_load_si128(reinterpret_cast<const __m128i*>(b.levels.data()));
  return _mm_movemask_epi8(_mm_cmpeq_epi8(x, y)) == 0xFFFF;
}

// The places of every run of equal fitness that the run can tell apart:
// rows with different chromosomes, not all of them where the run overwrites
// them unread. Only there must the order be ordenacion's.
ZUB_AVX2_INLINE std::uint32_t placesToDecide(std::uint32_t equal, const std::int32_t* keys,
                                             const PackedChromosome* members, UnreadRows unread) {
  std::uint32_t decide = 0;
  while (equal != 0) {
    const int first = std::countr_zero(equal);
    const int last = first + std::countr_one(equal >> first);  // places first..last are equal
    equal &= last < 32 ? ~0u << last : 0u;
    if (first >= unread.first && last <= unread.last) continue;
    const PackedChromosome& chromosome = members[keys[first] & (kWidest - 1)];
    for (int p = first + 1; p <= last; ++p)
      if (!sameLevels(members[keys[p] & (kWidest - 1)], chromosome)) {
        decide |= placesFrom(first, last);
        break;
      }
  }
  return decide;
}

// The sorted rows go to the table, or to `aside` where the returned places
// must come out in ordenacion's order, leaving the table as it was; all
// places when the keys cannot hold the fitness values (nothing written).
ZUB_AVX2 std::uint32_t sortByNetwork(RankRow* table, int count, const PackedChromosome* members,
                                     UnreadRows unread, RankRow* aside) {
  __m256i fits = _mm256_set1_epi32(-1);
  Keys k{keysAt(table, count, 0, fits), keysAt(table, count, 1, fits), keysAt(table, count, 2, fits),
         keysAt(table, count, 3, fits)};
  if (_mm256_movemask_epi8(fits) != -1) return ~0u;
  sortFrom<2>(k);

  const __m256i f0 = _mm256_srai_epi32(k.v0, kIndexBits), f1 = _mm256_srai_epi32(k.v1, kIndexBits),
                f2 = _mm256_srai_epi32(k.v2, kIndexBits), f3 = _mm256_srai_epi32(k.v3, kIndexBits);
  std::uint32_t equal = equalNeighbours(f0, f1) | equalNeighbours(f1, f2) << 8 | equalNeighbours(f2, f3) << 16 |
                        equalNeighbours(f3, f3) << 24;
  equal &= (1u << (count - 1)) - 1;  // pairs of places 0..count-1 only
  std::uint32_t decide = 0;
  if (equal != 0) {
    alignas(32) std::int32_t keys[kWidest];
    _mm256_store_si256(reinterpret_cast<__m256i*>(keys), k.v0);
    _mm256_store_si256(reinterpret_cast<__m256i*>(keys + 8), k.v1);
    _mm256_store_si256(reinterpret_cast<__m256i*>(keys + 16), k.v2);
    _mm256_store_si256(reinterpret_cast<__m256i*>(keys + 24), k.v3);
    decide = placesToDecide(equal, keys, members, unread);
  }
  RankRow* out = decide != 0 ? aside : table;
  storeRows(out, count, 0, k.v0);
  storeRows(out, count, 1, k.v1);
  storeRows(out, count, 2, k.v2);
  storeRows(out, count, 3, k.v3);
  return decide;
}

// The fitness halves of rows first..first + 7, in order (absent rows 0).
ZUB_AVX2_INLINE __m256i fitnessAt(const RankRow* table, int count, int first) {
  return _mm256_permute4x64_epi64(
      _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(rowsAt(table, count, first)),
                                            _mm256_castsi256_ps(rowsAt(table, count, first + 4)),
                                            _MM_SHUFFLE(2, 0, 2, 0))),
      _MM_SHUFFLE(3, 1, 2, 0));
}

// The row of lowest fitness put first, which is ordenacion's first row when
// it is the only one of that fitness or all of them hold the same chromosome.
// False otherwise, the table left as it was.
ZUB_AVX2 bool bestFirst(RankRow* table, int count, const PackedChromosome* members) {
  const __m256i none = _mm256_set1_epi32(INT32_MAX), lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i lowest = none;
  for (int first = 0; first < count; first += 8) {
    const __m256i present = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - first), lane);
    lowest = _mm256_min_epi32(lowest, _mm256_blendv_epi8(none, fitnessAt(table, count, first), present));
  }
  lowest = _mm256_min_epi32(lowest, _mm256_permute4x64_epi64(lowest, _MM_SHUFFLE(1, 0, 3, 2)));
  lowest = _mm256_min_epi32(lowest, _mm256_shuffle_epi32(lowest, _MM_SHUFFLE(1, 0, 3, 2)));
  lowest = _mm256_min_epi32(lowest, _mm256_shuffle_epi32(lowest, _MM_SHUFFLE(2, 3, 0, 1)));
  std::uint32_t at = 0;
  for (int first = 0; first < count; first += 8) {
    const __m256i equal = _mm256_cmpeq_epi32(fitnessAt(table, count, first), lowest);
    at |= static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(equal))) << first;
  }
  at &= count == 32 ? ~0u : (1u << count) - 1;
  const int best = std::countr_zero(at);
  for (std::uint32_t others = at & (at - 1); others != 0; others &= others - 1)
    if (!sameLevels(members[table[std::countr_zero(others)].index], members[table[best].index])) return false;
  std::swap(table[0], table[best]);
  return true;
}

// Bit p set where row p's fitness is below the pivot (`below`) and above it.
ZUB_AVX2_INLINE void comparedWith(const RankRow* table, int count, std::int32_t pivot, std::uint32_t& below,
                                  std::uint32_t& above) {
  const __m256i p = _mm256_set1_epi32(pivot);
  below = above = 0;
  for (int first = 0; first < count; first += 8) {
    const __m256i fitness = fitnessAt(table, count, first);
    below |= static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(p, fitness))))
             << first;
    above |= static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(fitness, p))))
             << first;
  }
}

// ordenacion's steps, but only on ranges that hold places in `decide`: each
// range ends up holding the rows of its places, so the others can be left as
// they are. The decided places then hold their rows in ordenacion's order.
// Within a step, i runs up while its row is below the pivot (and i < hi), j
// down while its row is above it (and j > lo), and the two rows are exchanged
// while i <= j; bit masks of the rows below and above the pivot let both runs
// go without a branch per row, and an exchange exchanges their bits.
ZUB_AVX2 void partitionWhereDecided(RankRow* table, int count, std::uint32_t decide) {
  struct Range {
    int lo, hi;
  };
  Range pending[kWidest];
  int left = 0;
  pending[left++] = {0, count - 1};
  while (left > 0) {
    const auto [lo, hi] = pending[--left];
    if ((placesFrom(lo, hi) & decide) == 0) continue;
    std::uint32_t below, above;
    comparedWith(table, count, table[pivotRow(lo, hi)].fitness, below, above);
    std::uint32_t iStops = ~below | (1u << hi), jStops = ~above | (1u << lo);
    int i = lo, j = hi;
    while (i <= j) {
      i += std::countr_zero(iStops >> i);
      j -= std::countl_zero(jStops << (31 - j));
      if (i > j) break;
      std::swap(table[i], table[j]);
      iStops = exchanged(iStops, i, j) | (1u << hi);
      jStops = exchanged(jStops, i, j) | (1u << lo);
      ++i;
      --j;
    }
    if (lo < j) pending[left++] = {lo, j};
    if (i < hi) pending[left++] = {i, hi};
  }
}

}  // namespace
#endif

void sortRanking(std::span<RankRow> table, const PackedChromosome* members, UnreadRows unread,
                 VectorPath path) {
  const int count = static_cast<int>(table.size());
#if ZUB_HAS_AVX2_PATH
  if (path == VectorPath::Avx2 && count >= 2 && count <= kWidest) {
    RankRow aside[kWidest];
    const std::uint32_t decide = sortByNetwork(table.data(), count, members, unread, aside);
    if (decide == ~0u) return ordenacion(table, 0, count - 1);
    if (decide == 0) return;
    // A run that must be decided holds all rows of its fitness, so its places
    // hold the same rows either way, only perhaps in another order; every
    // other place takes the network's row.
    partitionWhereDecided(table.data(), count, decide);
    for (int p = 0; p < count; ++p)
      if (((decide >> p) & 1u) == 0) table[static_cast<std::size_t>(p)] = aside[p];
    return;
  }
#else
  (void)members, (void)unread, (void)path;
#endif
  ordenacion(table, 0, count - 1);
}

void bestRowFirst(std::span<RankRow> table, const PackedChromosome* members, VectorPath path) {
  const int count = static_cast<int>(table.size());
#if ZUB_HAS_AVX2_PATH
  if (path == VectorPath::Avx2 && count >= 2 && count <= kWidest && bestFirst(table.data(), count, members))
    return;
#endif
  sortRanking(table, members, UnreadRows{1, count - 1}, path);
}

}  // namespace zub
