// The thread count of the scans on several threads.
#include "datafile/parallel_scan.hpp"

#include <algorithm>
#include <atomic>
#if !defined(__EMSCRIPTEN__)
#include <thread>
#endif
#if defined(__linux__)
#include <sched.h>
#endif

namespace datafile {

namespace {

constexpr std::size_t default_piece = 1024 * 1024;

std::atomic<unsigned>& threads_chosen() {
    static std::atomic<unsigned> threads{default_parallel_scan().threads};
    return threads;
}

std::atomic<std::size_t>& piece_chosen() {
    static std::atomic<std::size_t> piece{default_parallel_scan().piece_bytes};
    return piece;
}

}  // namespace

ParallelScan default_parallel_scan() {
#if defined(__EMSCRIPTEN__)
    return {1, default_piece};
#else
    // More threads were measured to gain nothing: the copies from the page
    // cache share the memory's bandwidth, and each thread costs its start.
    constexpr unsigned most_threads = 8;
    // The processors the process may run on (a container's or taskset's
    // share), not all the machine has.
    unsigned processors = std::thread::hardware_concurrency();
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) processors = static_cast<unsigned>(CPU_COUNT(&allowed));
#endif
    return {std::clamp(processors, 1U, most_threads), default_piece};
#endif
}

unsigned threads_for_pieces(std::uint64_t pieces, ParallelScan scan) {
    // Each thread gets at least this many pieces: a thread costs its start,
    // and the threads' copies from the page cache cost more the more of
    // them share the memory's bandwidth.
    constexpr std::uint64_t pieces_a_thread = 8;
    return static_cast<unsigned>(std::clamp<std::uint64_t>(pieces / pieces_a_thread, 1, std::max(scan.threads, 1U)));
}

ParallelScan parallel_scan_in_use() {
    return {threads_chosen().load(std::memory_order_relaxed), piece_chosen().load(std::memory_order_relaxed)};
}

void use_parallel_scan(ParallelScan scan) {
    threads_chosen().store(std::max(scan.threads, 1U), std::memory_order_relaxed);
    piece_chosen().store(std::max<std::size_t>(scan.piece_bytes, 1), std::memory_order_relaxed);
}

}  // namespace datafile
