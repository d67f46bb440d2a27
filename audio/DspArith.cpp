/*
 * Scales a float vector in place after rejecting bad arguments through the library's error
 * reporter.
 */
#include "audio/DspArith.h"

#include "audio/DspStatus.h"

namespace kv {

void dspsbMpy1(float value, float* dst, int n) {
    if (n <= 0) {
        dspError(DSP_STS_BAD_ARG, "dspsbMpy1", "n<=0", "dsparith", __LINE__);
        return;
    }
    if (dst == nullptr) {
        dspError(DSP_STS_BAD_ARG, "dspsbMpy1", "dst==0", "dsparith", __LINE__);
        return;
    }
    // Walks from the last element down; the order does not change the result.
    for (int i = n - 1; i >= 0; --i) dst[i] *= value;
}

}  // namespace kv
