#pragma once
// The measurement's inner loops are compiled twice, for processors with AVX2 and FMA and for any
// x86-64, and the loader picks the copy the processor can run. Address and thread sanitizer
// builds keep the plain copy alone: the loader's choice runs before the sanitizer's runtime is
// up, and the instrumented chooser crashes the program before main. Elsewhere (another compiler
// or processor) there is only the plain copy.

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__) && \
    !defined(__SANITIZE_THREAD__)
#define KV_DSP_TARGET_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define KV_DSP_TARGET_CLONES
#endif
