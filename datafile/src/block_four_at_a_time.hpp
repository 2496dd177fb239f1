// A kernel part (see block_kernels.hpp), FourAtATime: a pick of ends whose
// skip_ruled_out decides the listed numbers four at a time with AVX2
// instructions, for the kernels whose target region has them (AVX2 and
// AVX-512). Needs <bit> and <immintrin.h> from outside, and nothing of the
// kernel but the pick it wraps. (No include guard: one per kernel.)
#if !defined(BLOCK_KERNEL)
#error "a kernel part: it goes between a kernel_begin_*.hpp and kernel_end.hpp"
#endif

// The records from `next` on whose numbers (at buf + begins[k] + 1) are
// ruled out, passed over four at a time: decided as Range::decide_item
// decides them, the byte classes by byte compares, the length and the
// point's place by sums of bytes. Stops at the first of four that is not
// ruled out here (or has 8 characters, or is not decided by its digits),
// or where fewer than four are left.
inline std::size_t skip_four_at_a_time(const number_range::Range& range, const char* buf,
                                       const std::uint32_t* begins, std::size_t next, std::size_t listed) {
    const auto* const bounds = reinterpret_cast<const long long*>(range.bound_words());
    const __m256i ones = _mm256_set1_epi8(1);
    const __m256i all = _mm256_set1_epi8(static_cast<char>(0xFF));
    const __m256i top = _mm256_set1_epi64x(static_cast<long long>(0x8000000000000000ULL));
    // Each word's bytes reversed: the first character highest.
    const __m256i reverse = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8,  //
                                             7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
    for (; next + 4 <= listed; next += 4) {
        // Sixteen bytes of each number, two numbers a register: their
        // first words (lanes: numbers 0, 2, 1, 3) and the words behind a
        // sign.
        const auto bytes = [&](std::size_t k) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf + begins[next + k] + 1));
        };
        const __m256i front = _mm256_inserti128_si256(_mm256_castsi128_si256(bytes(0)), bytes(1), 1);
        const __m256i back = _mm256_inserti128_si256(_mm256_castsi128_si256(bytes(2)), bytes(3), 1);
        const __m256i first = _mm256_unpacklo_epi64(front, back);
        const __m256i second =
            _mm256_unpacklo_epi64(_mm256_alignr_epi8(front, front, 1), _mm256_alignr_epi8(back, back, 1));
        // The sign: the lowest byte of the first word.
        const __m256i lead = _mm256_and_si256(first, _mm256_set1_epi64x(0xFF));
        const __m256i negative = _mm256_cmpeq_epi64(lead, _mm256_set1_epi64x('-'));
        const __m256i sign = _mm256_or_si256(negative, _mm256_cmpeq_epi64(lead, _mm256_set1_epi64x('+')));
        const __m256i w = _mm256_blendv_epi8(first, second, sign);
        const __m256i less = _mm256_sub_epi8(w, _mm256_set1_epi8('0'));
        const __m256i digits = _mm256_cmpeq_epi8(_mm256_min_epu8(less, _mm256_set1_epi8(9)), less);
        const __m256i points = _mm256_cmpeq_epi8(w, _mm256_set1_epi8('.'));
        const __m256i separators =
            _mm256_or_si256(_mm256_cmpeq_epi8(w, _mm256_set1_epi8(',')),
                            _mm256_or_si256(_mm256_cmpeq_epi8(w, _mm256_set1_epi8('\r')),
                                            _mm256_cmpeq_epi8(w, _mm256_set1_epi8('\n'))));
        const __m256i others = _mm256_andnot_si256(_mm256_or_si256(digits, points), all);
        // The lowest bit of the first other byte, and the bytes below it.
        const __m256i low = _mm256_and_si256(others, _mm256_sub_epi64(_mm256_setzero_si256(), others));
        const __m256i kept = _mm256_sub_epi64(low, _mm256_set1_epi64x(1));
        // 1 in each byte that holds a point of the number.
        const __m256i point = _mm256_and_si256(_mm256_and_si256(points, kept), ones);
        // Undecided here: no other byte in the word (8 characters), none
        // in front of it, one that is no separator, two points.
        const __m256i undecided = _mm256_or_si256(
            _mm256_or_si256(_mm256_cmpeq_epi64(low, _mm256_setzero_si256()),
                            _mm256_cmpeq_epi64(low, _mm256_set1_epi64x(1))),
            _mm256_or_si256(
                _mm256_cmpeq_epi64(_mm256_and_si256(separators, low), _mm256_setzero_si256()),
                _mm256_xor_si256(_mm256_cmpeq_epi64(
                                     _mm256_and_si256(point, _mm256_sub_epi64(point, _mm256_set1_epi64x(1))),
                                     _mm256_setzero_si256()),
                                 all)));
        const __m256i length = _mm256_sad_epu8(_mm256_and_si256(kept, ones), _mm256_setzero_si256());
        const __m256i before_point =
            _mm256_and_si256(_mm256_and_si256(_mm256_sub_epi64(point, _mm256_set1_epi64x(1)), kept), ones);
        // (No point: all the kept bytes, the length.)
        const __m256i point_at = _mm256_sad_epu8(before_point, _mm256_setzero_si256());
        // shape_index: ((negative * 8 + length - 1) * 9 + point_at), two words a shape.
        const __m256i row = _mm256_add_epi64(_mm256_and_si256(negative, _mm256_set1_epi64x(8)),
                                             _mm256_sub_epi64(length, _mm256_set1_epi64x(1)));
        const __m256i shape = _mm256_add_epi64(_mm256_add_epi64(_mm256_slli_epi64(row, 3), row), point_at);
        // (An undecided number may have no shape: it looks up the first.)
        const __m256i slot = _mm256_andnot_si256(undecided, _mm256_slli_epi64(shape, 1));
        const __m256i word = _mm256_shuffle_epi8(_mm256_and_si256(w, kept), reverse);
        // The bounds of the four shapes, each a pair of words loaded
        // whole (cheaper than gathers): lowest words and spans in the
        // lanes' order.
        const __m128i slot_low = _mm256_castsi256_si128(slot);
        const __m128i slot_high = _mm256_extracti128_si256(slot, 1);
        const auto pair = [&](long long at) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bounds + at));
        };
        const __m256i pairs_a = _mm256_inserti128_si256(
            _mm256_castsi128_si256(pair(_mm_cvtsi128_si64(slot_low))), pair(_mm_cvtsi128_si64(slot_high)), 1);
        const __m256i pairs_b =
            _mm256_inserti128_si256(_mm256_castsi128_si256(pair(_mm_extract_epi64(slot_low, 1))),
                                    pair(_mm_extract_epi64(slot_high, 1)), 1);
        const __m256i lowest = _mm256_unpacklo_epi64(pairs_a, pairs_b);
        const __m256i span = _mm256_unpackhi_epi64(pairs_a, pairs_b);
        // In: word - lowest <= span, unsigned.
        const __m256i above = _mm256_cmpgt_epi64(_mm256_xor_si256(_mm256_sub_epi64(word, lowest), top),
                                                 _mm256_xor_si256(span, top));
        // Back in the numbers' order.
        const __m256i out = _mm256_permute4x64_epi64(_mm256_andnot_si256(undecided, above), 0xD8);
        if (_mm256_movemask_pd(_mm256_castsi256_pd(out)) != 0xF) {
            return next + static_cast<std::size_t>(std::countr_zero(
                              ~static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(out)))));
        }
    }
    return next;
}

// A pick of ends with the numbers decided four at a time.
template <class Pick>
struct FourAtATime : Pick {
    static inline std::size_t skip_ruled_out(const number_range::Range& range, const char* buf,
                                             const std::uint32_t* begins, std::size_t next,
                                             std::size_t listed) {
        return skip_four_at_a_time(range, buf, begins, next, listed);
    }
};
