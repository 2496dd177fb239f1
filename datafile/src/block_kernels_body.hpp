// A kernel part (see block_kernels.hpp): the block-scan kernels, written
// once for every instruction set. A kernel (block_scan_<set>.cpp) includes
// it between its kernel_begin_<set>.hpp and kernel_end.hpp, having defined
// before it:
//   template <Probe probe, bool with_blank_bits = false>
//   Masks block_masks(const char* p, char first, char probe_char, std::size_t probe_at)
//   std::uint64_t prefix_xor(std::uint64_t x)   bit i: the parity of bits 0 to i
//   int popcount(std::uint64_t x)
// and, before or after it, a pick of ends (block_*_pick.hpp or its own): a
// struct with take(found), the ends of a block (`count` of them), and
//   std::uint32_t write(std::uint32_t* out, std::uint32_t base, std::uint64_t bits),
//                       base + the position of end k of the block for each
//                       bit k of bits to out[0] on, their number returned (a
//                       slot behind them may be written), and
//   std::size_t skip_ruled_out(const number_range::Range&, const char* buf,
//                              const std::uint32_t* begins, std::size_t next, std::size_t listed)
//                       the first record from `next` on whose number at
//                       buf + begins[k] + 1 it does not rule out (it may
//                       leave them all to decide_item); named to
//                       find_records_by.
// It gives find_text, count_ends, item_masks, write_positions and
// find_records_by<Pick>. (No include guard: one per kernel.)
#if !defined(BLOCK_KERNEL)
#error "a kernel part: it goes between a kernel_begin_*.hpp and kernel_end.hpp"
#endif

// The lowest set bit of x (x may be 0); a test per end is not needed.
inline int lowest_bit(std::uint64_t x) {
    return __builtin_ctzll(x | (std::uint64_t{1} << 63));
}

// The item ends of a block from its masks and whether the byte behind it is
// a separator (`sep_behind`: 1 or 0); false when its quotes make the block
// not simple (its blanks are the caller's to check). From the bytes in front of the block it
// takes, and updates for the next one, `sep_in` (1 when the byte in front is
// a separator or a record starts there, else 0) and `quoted_in` (all ones
// when the block starts inside quotes, else 0): plain words, so that a loop
// keeps them in registers.
inline bool simple_block_ends(const Masks& m, std::uint64_t sep_behind, std::uint64_t& sep_in,
                              std::uint64_t& quoted_in, std::uint64_t& ends) {
    const std::uint64_t separators = m.separators;
    const std::uint64_t quotes = m.quotes;
    // The quotes are checked whether there are any or not: a branch on the
    // text would cost more than the check.
    const std::uint64_t follows_separator = (separators << 1) | sep_in;
    const std::uint64_t before_separator = (separators >> 1) | (sep_behind << 63);
    const std::uint64_t opening = quotes & follows_separator;
    const std::uint64_t closing = quotes & before_separator;
    const std::uint64_t inside = prefix_xor(quotes) ^ quoted_in;
    // A quote both opening and closing (a lone one) fails the parity tests.
    const std::uint64_t wrong =
        (quotes & ~(opening | closing)) | (opening & ~inside) | (closing & inside) | (inside & separators);
    if (wrong != 0) return false;
    // Every comma ends an item, and so does every line end behind an item
    // byte.
    ends = m.commas | (separators & ~m.commas & ~follows_separator);
    sep_in = separators >> 63;
    quoted_in = 0 - (inside >> 63);
    return true;
}

// The same with the state kept between calls.
inline bool block_ends(const Masks& m, char behind, SimpleState& state, std::uint64_t& ends) {
    std::uint64_t sep_in = state.after_sep ? 1 : 0;
    std::uint64_t quoted_in = state.quoted ? ~std::uint64_t{0} : 0;
    if (m.blanks || !simple_block_ends(m, separator_bit(behind), sep_in, quoted_in, ends)) return false;
    state.in_item = sep_in == 0;
    state.after_sep = sep_in != 0;
    state.quoted = quoted_in != 0;
    return true;
}

// The item ends of a simple block that follows a separator when `sep_in`.
inline std::uint64_t item_ends(const Masks& m, bool sep_in) {
    return m.commas | (m.separators & ~m.commas & ~((m.separators << 1) | (sep_in ? 1 : 0)));
}

// Whether the item ending at `e`, the first of a record, holds exactly the
// text looked for, bare or in quotes. The item is the run of bytes without
// a separator in front of `e` (from `lower` on): a record's first item
// begins behind the previous record's last end and the line ends after it.
inline bool text_ends_at(const TextScan& s, std::size_t e) {
    const char* const b = s.buf;
    const std::size_t n = s.size;
    if (e >= s.lower + n && std::memcmp(b + e - n, s.text, n) == 0 &&
        (e - n == s.lower || is_separator(b[e - n - 1]))) {
        return true;
    }
    return e >= s.lower + n + 2 && b[e - 1] == '"' && b[e - n - 2] == '"' &&
           std::memcmp(b + e - n - 1, s.text, n) == 0 && (e - n - 2 == s.lower || is_separator(b[e - n - 3]));
}

// The blocks from `w` on, up to `stop_at`, while they are simple and hold
// no candidate of the probe: only their item ends are counted, added to
// `ends`. Returns where it stopped. Counting apart from the records keeps
// the loop short; the records follow from the count once per run. Kept out
// of line, so that the loop has the registers to itself.
template <Probe probe>
__attribute__((noinline)) std::size_t count_run(const char* buf, std::size_t w, std::size_t stop_at,
                                                char first, char probe_char, std::size_t probe_at,
                                                SimpleState& state, std::uint64_t& ends) {
    std::uint64_t count = 0;
    std::uint64_t sep_in = state.after_sep ? 1 : 0;
    std::uint64_t quoted_in = state.quoted ? ~std::uint64_t{0} : 0;
    while (w < stop_at) {
        const Masks m = block_masks<probe>(buf + w, first, probe_char, probe_at);
        std::uint64_t found = 0;
        const std::uint64_t sep_behind = separator_bits[static_cast<unsigned char>(buf[w + block])];
        if (m.stop || !simple_block_ends(m, sep_behind, sep_in, quoted_in, found)) break;
        count += static_cast<std::uint64_t>(popcount(found));
        w += block;
    }
    state.in_item = sep_in == 0;
    state.after_sep = sep_in != 0;
    state.quoted = quoted_in != 0;
    ends += count;
    return w;
}

// After a run of blocks from `from` to `to` (the byte in front of `from` a
// separator when `sep_in`): the block holding the end that has `behind`
// ends of the run after it, and that block's ends, as TextScan keeps them.
inline void mark_last_end(const char* buf, std::size_t from, std::size_t to, bool sep_in, int behind,
                          std::size_t& last_block, std::uint64_t& last_ends, int& last_behind) {
    for (std::size_t b = to; b > from;) {
        b -= block;
        const std::uint64_t found =
            item_ends(block_masks<Probe::none>(buf + b, 0, 0, 0), b == from ? sep_in : is_separator(buf[b - 1]));
        const int here = popcount(found);
        if (behind < here) {
            last_block = b;
            last_ends = found;
            last_behind = behind;
            return;
        }
        behind -= here;
    }
}

template <TextMode mode>
Stop find_text_in(TextScan& s) {
    // Everything the loop changes lives in locals: the byte loads of the
    // buffer could otherwise alias the fields of `s`.
    const char* const buf = s.buf;
    const std::size_t end = s.end;
    constexpr bool filtered = mode == TextMode::filtered || mode == TextMode::filtered_to_end;
    constexpr Probe probe_test = mode == TextMode::filtered          ? Probe::pair
                                 : mode == TextMode::filtered_to_end ? Probe::to_end
                                                                     : Probe::none;
    const char first = s.size > 0 ? s.text[s.first_at] : '\0';
    const char probe = mode == TextMode::filtered_to_end ? item_end_most
                       : mode == TextMode::filtered      ? s.text[s.first_at + s.probe_at]
                                                         : '\0';
    const std::size_t probe_at = s.probe_at;
    const int items = s.items;
    const int window_blocks = s.window_blocks;
    const std::uint8_t* const quotient = s.quotient;
    const std::uint8_t* const remainder = s.remainder;
    std::size_t w = s.w;
    SimpleState state = s.state;
    int in_record = s.in_record;
    std::int64_t records_left = s.records_left;
    int window_left = s.window_left;
    bool any_end = s.any_end;
    std::size_t last_block = s.last_block;
    std::uint64_t last_ends = s.last_ends;
    int last_behind = s.last_behind;
    // A candidate needs its probe byte read: the blocks stop that far
    // before the end of the bytes read.
    const std::size_t reach = filtered ? probe_at : 0;
    Stop stop = Stop::bytes;
    while (w + block + reach < end) {
        if constexpr (mode != TextMode::every) {
            // Outside the window of a candidate, runs of blocks are only
            // counted. A run stops before the block in which the last record
            // asked for could end (a block holds at most `block` ends) and
            // before a candidate; the loop below takes that block.
            if (window_left == 0) {
                const auto need =
                    static_cast<std::uint64_t>(records_left) * static_cast<std::uint64_t>(items) -
                    static_cast<std::uint64_t>(in_record);
                const std::size_t room = (end - reach - 1 - w) / block;
                const std::uint64_t most = (need - 1) / block;
                const std::size_t blocks = most < room ? static_cast<std::size_t>(most) : room;
                const std::size_t from = w;
                const bool sep_at_from = state.after_sep;
                std::uint64_t counted = 0;
                w = count_run<probe_test>(buf, w, w + blocks * block, first, probe, probe_at,
                                                          state, counted);
                if (counted != 0) {
                    const std::uint64_t total = static_cast<std::uint64_t>(in_record) + counted;
                    const auto q = static_cast<std::int64_t>(total / static_cast<std::uint64_t>(items));
                    in_record = static_cast<int>(total % static_cast<std::uint64_t>(items));
                    if (q != 0) {
                        records_left -= q;
                        any_end = true;
                        mark_last_end(buf, from, w, sep_at_from, in_record, last_block, last_ends,
                                      last_behind);
                    }
                }
                if (w + block + reach >= end) break;
            }
        }
        const Masks m = block_masks<probe_test>(buf + w, first, probe, probe_at);
        std::uint64_t found = 0;
        if (!block_ends(m, buf[w + block], state, found)) {
            stop = Stop::not_simple;
            break;
        }
        const bool look =
            mode == TextMode::every || (filtered && (m.candidates || window_left > 0));
        if (!look) {
            // Count the ends; no record of the block can hold the text.
            // The records they end from the table: a test on their number
            // would go either way from block to block.
            const int ends_so_far = in_record + popcount(found);
            const int q = quotient[ends_so_far];
            const int t = remainder[ends_so_far];
            if (q < records_left) {
                records_left -= q;
                in_record = t;
                // The last record end of the block, selected without a
                // branch on whether there is one.
                const bool ended = q != 0;
                any_end = any_end || ended;
                last_block = ended ? w : last_block;
                last_ends = ended ? found : last_ends;
                last_behind = ended ? in_record : last_behind;
                w += block;
                continue;
            }
            // The last record asked for ends in this block: end by end.
        }
        if constexpr (filtered) {
            window_left = m.candidates ? window_blocks - 1 : (window_left > 0 ? window_left - 1 : 0);
        }
        for (std::uint64_t x = found; x != 0; x &= x - 1) {
            const std::size_t e = w + static_cast<std::size_t>(lowest_bit(x));
            if (mode != TextMode::never && in_record == 0 && text_ends_at(s, e)) {
                s.match_end = e;
                stop = Stop::matched;
                goto out;
            }
            if (++in_record == items) {
                in_record = 0;
                --records_left;
                any_end = true;
                last_block = w;
                last_ends = x & (0 - x);
                last_behind = 0;
                if (records_left == 0) {
                    stop = Stop::done;
                    goto out;
                }
            }
        }
        w += block;
    }
out:
    s.w = w;
    s.state = state;
    s.in_record = in_record;
    s.records_left = records_left;
    s.window_left = window_left;
    s.any_end = any_end;
    s.last_block = last_block;
    s.last_ends = last_ends;
    s.last_behind = last_behind;
    return stop;
}

Stop find_text(TextScan& s) {
    switch (s.mode) {
        case TextMode::filtered:
            return find_text_in<TextMode::filtered>(s);
        case TextMode::filtered_to_end:
            return find_text_in<TextMode::filtered_to_end>(s);
        case TextMode::every:
            return find_text_in<TextMode::every>(s);
        case TextMode::never:
            break;
    }
    return find_text_in<TextMode::never>(s);
}

std::size_t count_ends(const char* buf, std::size_t w, std::size_t stop_at, const TextProbe* probe,
                       SimpleState& state, std::uint64_t& ends) {
    if (probe == nullptr) return count_run<Probe::none>(buf, w, stop_at, 0, 0, 0, state, ends);
    if (probe->to_end) {
        return count_run<Probe::to_end>(buf, w, stop_at, probe->first, item_end_most, probe->distance, state,
                                        ends);
    }
    return count_run<Probe::pair>(buf, w, stop_at, probe->first, probe->second, probe->distance, state, ends);
}

Masks item_masks(const char* p) {
    return block_masks<Probe::none, true>(p, 0, 0, 0);
}

// Writes base + the position of each set bit of x to out[0] on and returns
// their number; it may write a slot behind them.
inline std::uint32_t write_positions(std::uint32_t* out, std::uint32_t base, std::uint64_t x) {
    const auto n = static_cast<std::uint32_t>(popcount(x));
    out[0] = base + static_cast<std::uint32_t>(lowest_bit(x));
    x &= x - 1;
    out[1] = base + static_cast<std::uint32_t>(lowest_bit(x));
    for (std::uint32_t k = 2; k < n; ++k) {
        x &= x - 1;
        out[k] = base + static_cast<std::uint32_t>(__builtin_ctzll(x));
    }
    return n;
}

// Lists the ends of the records in the simple blocks from s.w on: of each
// record its end `at` (when `tested`) and its last. Returns false when no
// block could be read (the bytes end, or the block at s.w is not simple).
// As block_ends, with the state in words that stay in registers.
template <class Pick, bool tested>
bool list_ends(RecordScan& s) {
    Pick pick;
    const char* const buf = s.buf;
    const RecordScan::Phase* const phases = s.phases.data();
    const std::uint8_t* const remainder = s.remainder.data();
    std::uint32_t* begins = s.begins.data() + s.begin_count;
    std::uint32_t* record_ends = s.record_ends.data() + s.record_count;
    // A block adds at most a block's worth to each list, and a record's
    // end `at` comes before its last.
    std::uint32_t* const full = s.record_ends.data() + (RecordScan::list_capacity - block - 1);
    std::uint32_t in_record = s.in_record;
    std::size_t w = s.w;
    const std::size_t stop = s.end;
    std::uint64_t sep_in = s.state.after_sep ? 1 : 0;
    std::uint64_t quoted = s.state.quoted ? ~std::uint64_t{0} : 0;
    const std::size_t before = w;
    while (record_ends <= full && w + block < stop) {
        const Masks m = block_masks<Probe::none>(buf + w, 0, 0, 0);
        const std::uint64_t sep_behind = separator_bits[static_cast<unsigned char>(buf[w + block])];
        std::uint64_t found = 0;
        std::uint64_t sep_out = sep_in;
        std::uint64_t quoted_out = quoted;
        // (Both tested at once: a branch on each would cost more.)
        if (!simple_block_ends(m, sep_behind, sep_out, quoted_out, found) | m.blanks) break;
        sep_in = sep_out;
        quoted = quoted_out;
        const auto base = static_cast<std::uint32_t>(w);
        const RecordScan::Phase phase = phases[in_record];
        pick.take(found);
        if constexpr (tested) begins += pick.write(begins, base, phase.begin);
        record_ends += pick.write(record_ends, base, phase.close);
        in_record = remainder[in_record + pick.count];
        w += block;
    }
    s.begin_count = static_cast<std::size_t>(begins - s.begins.data());
    s.record_count = static_cast<std::size_t>(record_ends - s.record_ends.data());
    s.in_record = in_record;
    s.w = w;
    s.state = {sep_in == 0, sep_in != 0, quoted != 0};
    return w > before;
}

// The item ends of the record at `start`, whose blocks are simple: every
// comma, and every line end behind an item byte.
inline void write_record_ends(RecordScan& s, std::size_t start) {
    bool after_item = false;
    for (std::size_t p = start, k = 0; k < s.items; ++p) {
        const char c = s.buf[p];
        if (c == ',' || (after_item && (c == '\r' || c == '\n'))) s.ends[k++] = static_cast<std::uint32_t>(p);
        after_item = !is_separator(c);
    }
}

template <class Pick>
Stop find_records_by(RecordScan& s) {
    const char* const buf = s.buf;
    const number_range::Range* const range = s.range;
    const bool rule_out_all = s.rule_out_all;
    for (;;) {
        // The listed records, each by its one number.
        const std::uint32_t* const begins = s.begins.data();
        std::size_t next = s.next;
        const std::size_t listed = std::min(
            s.record_count, next + static_cast<std::size_t>(std::max<std::int64_t>(s.records_left, 0)));
        bool found = false;
        if (range != nullptr && !rule_out_all) {
            for (;; ++next) {
                // Records that several at a time rule out are passed over;
                // each other is decided by itself.
                next = Pick::skip_ruled_out(*range, buf, begins, next, listed);
                if (next >= listed) break;
                if (range->decide_item(buf + begins[next] + 1) != number_range::out) {
                    found = true;
                    break;
                }
            }
        } else if (rule_out_all) {
            next = listed;
        } else {
            found = next < listed;
        }
        s.records_left -= static_cast<std::int64_t>(next - s.next);
        if (found) {
            s.found_start = next == 0 ? s.list_start : s.record_ends[next - 1] + 1;
            write_record_ends(s, s.found_start);
            --s.records_left;
            ++next;
        }
        s.next = next;
        s.start = next == 0 ? s.list_start : s.record_ends[next - 1] + 1;
        if (found) return Stop::matched;
        if (s.records_left <= 0) return Stop::done;
        // Every listed record read: the record in progress to the front.
        const std::size_t done = s.record_count;
        if (done > 0) {
            s.list_start = s.record_ends[done - 1] + 1;
            // A record's end `at` comes before its last: the one in
            // progress has at most one.
            s.begins[0] = s.begins[done];
            s.begin_count = s.begin_count > done ? s.begin_count - done : 0;
            s.record_count = 0;
            s.next = 0;
        }
        const bool read = range != nullptr ? list_ends<Pick, true>(s) : list_ends<Pick, false>(s);
        if (!read) return s.w + block < s.end ? Stop::not_simple : Stop::bytes;
    }
}
