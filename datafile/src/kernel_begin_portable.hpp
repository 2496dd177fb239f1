// Opens the portable kernel: the namespace datafile::block_kernels::portable,
// with no target region (it runs on any processor). kernel_end.hpp closes
// it; block_kernels.hpp tells what goes between.
// (No include guard: one per kernel.)
#if defined(BLOCK_KERNEL)
#error "a kernel is open already: kernel_end.hpp closes it"
#endif
#define BLOCK_KERNEL portable

namespace datafile::block_kernels::portable {
