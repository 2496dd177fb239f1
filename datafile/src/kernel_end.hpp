// Closes the kernel that a kernel_begin_*.hpp opened: its target region (where
// it has one) and its namespace. (No include guard: one per kernel.)
#if !defined(BLOCK_KERNEL)
#error "kernel_end.hpp closes a kernel_begin_*.hpp"
#endif

}  // namespace datafile::block_kernels::BLOCK_KERNEL

#if defined(BLOCK_KERNEL_TARGETED)
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#undef BLOCK_KERNEL_TARGETED
#endif
#undef BLOCK_KERNEL
