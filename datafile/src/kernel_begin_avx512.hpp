// Opens the avx512 kernel: the namespace datafile::block_kernels::avx512, and
// a target region in which every function defined is compiled for AVX-512
// (F, BW and VBMI2) with AVX2, BMI, BMI2, POPCNT and PCLMUL. kernel_end.hpp closes
// both; block_kernels.hpp tells what goes between.
// (No include guard: one per kernel.)
#if defined(BLOCK_KERNEL)
#error "a kernel is open already: kernel_end.hpp closes it"
#endif
#define BLOCK_KERNEL avx512
#define BLOCK_KERNEL_TARGETED

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw,avx512vbmi2,avx2,bmi,bmi2,popcnt,pclmul"))), \
                             apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vbmi2,avx2,bmi,bmi2,popcnt,pclmul")
#endif

namespace datafile::block_kernels::avx512 {
