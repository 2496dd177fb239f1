// The benchmark's floor for the part-number look-up: reads a file as the
// look-up reads it and looks at none of its bytes. On one thread it reads
// in the reader's buffer size; on threads it reads pieces of the look-up's
// size, 32 KiB at a time, on as many threads as the look-up starts for the
// file. Its processor time is what any reader of every byte through the
// page cache pays before it looks at one.
//   read_floor FILE one|threads
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "datafile/data_file_reader.hpp"
#include "datafile/parallel_scan.hpp"

namespace {

constexpr std::size_t piece_read = std::size_t{32} * 1024;

std::uint64_t read_in_sequence(int fd) {
    std::vector<char> buffer(datafile::DataFileReader::buffer_size);
    std::uint64_t total = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got <= 0) return got < 0 ? 0 : total;
        total += static_cast<std::uint64_t>(got);
    }
}

std::uint64_t read_in_pieces(int fd, std::uint64_t size) {
    const datafile::ParallelScan scan = datafile::default_parallel_scan();
    const std::uint64_t piece = scan.piece_bytes;
    const std::uint64_t pieces = (size + piece - 1) / piece;
    const unsigned threads = datafile::threads_for_pieces(pieces, scan);
    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> total{0};
    // The buffers are made here, as the look-up's are: a thread that
    // allocates gets an allocator area of its own, which the look-up avoids.
    std::vector<std::unique_ptr<char[]>> buffers;
    for (unsigned t = 0; t < threads; ++t) buffers.push_back(std::make_unique<char[]>(piece_read));
    auto work = [&](char* buffer) {
        std::uint64_t read = 0;
        for (std::uint64_t k = next.fetch_add(1); k < pieces; k = next.fetch_add(1)) {
            const std::uint64_t end = std::min(size, (k + 1) * piece);
            for (std::uint64_t at = k * piece; at < end;) {
                const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(piece_read, end - at));
                const ssize_t got = ::pread(fd, buffer, want, static_cast<off_t>(at));
                if (got <= 0) break;
                at += static_cast<std::uint64_t>(got);
                read += static_cast<std::uint64_t>(got);
            }
        }
        total += read;
    };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work, buffers[t].get());
    work(buffers[0].get());
    for (std::thread& helper : helpers) helper.join();
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::string_view(argv[2]) != "one" && std::string_view(argv[2]) != "threads")) {
        std::fputs("usage: read_floor FILE one|threads\n", stderr);
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        std::fprintf(stderr, "read_floor: %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    const auto size = static_cast<std::uint64_t>(st.st_size);
    const std::uint64_t got =
        std::string_view(argv[2]) == "one" ? read_in_sequence(fd) : read_in_pieces(fd, size);
    ::close(fd);
    // A short read is a failed measurement, not a floor.
    return got == size ? 0 : 1;
}
