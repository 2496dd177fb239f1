// Opens the sse2 kernel: the namespace datafile::block_kernels::sse2, with no
// target region (SSE2 is in every x86-64 processor). kernel_end.hpp closes
// it; block_kernels.hpp tells what goes between.
// (No include guard: one per kernel.)
#if defined(BLOCK_KERNEL)
#error "a kernel is open already: kernel_end.hpp closes it"
#endif
#define BLOCK_KERNEL sse2

namespace datafile::block_kernels::sse2 {
