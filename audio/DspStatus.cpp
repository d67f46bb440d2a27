/*
 * Keeps one process-wide last status and one replaceable handler, both atomic. dspError records
 * the status and passes any non-zero one to the handler, then returns what the handler returns.
 * The default handler prints the status text and the caller's details to stderr. It then exits
 * with code 1, because the error mode is fixed at 0.
 */
#include "audio/DspStatus.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace kv {

namespace {

std::atomic<int> g_lastStatus{DSP_STS_OK};
// Never changed by the tool: errors are fatal unless a test installs its own handler.
constexpr int kErrorMode = 0;
std::atomic<DspErrorHandler> g_handler{&dspDefaultErrorHandler};

}  // namespace

int dspError(int status, const char* function, const char* context, const char* file, int line) {
    // Backtrace and autotrace codes still reach the handler, but they do not overwrite the
    // recorded status.
    if (status != DSP_STS_BACKTRACE && status != DSP_STS_AUTOTRACE) dspSetLastStatus(status);
    if (status == DSP_STS_OK) return DSP_STS_OK;
    return g_handler.load()(status, function, context, file, line);
}

const char* dspStatusText(int status) {
    switch (status) {
    case DSP_STS_OK: return "No Error";
    case DSP_STS_BACKTRACE: return "Backtrace";
    case DSP_STS_INTERNAL: return "Internal error (bad state)";
    case DSP_STS_NO_MEMORY: return "Out of memory";
    case DSP_STS_BAD_ARG: return "Bad argument";
    case DSP_STS_UNSUPPORTED: return "Unsupported function";
    case DSP_STS_NO_CONVERGENCE: return "Iteration convergence failed";
    case DSP_STS_AUTOTRACE: return "Autotrace call";
    default: return "Unknown error or status code";
    }
}

int dspGetLastStatus() { return g_lastStatus.load(); }

void dspSetLastStatus(int status) { g_lastStatus.store(status); }

int dspGetErrorMode() { return kErrorMode; }

DspErrorHandler dspSetErrorHandler(DspErrorHandler handler) {
    // A null argument installs the default handler, so g_handler is never null and dspError can
    // always call it.
    return g_handler.exchange(handler != nullptr ? handler : &dspDefaultErrorHandler);
}

int dspDefaultErrorHandler(int status, const char* function, const char* context,
                           const char* file, int line) {
    if (dspGetErrorMode() != 0) return status;
    std::fprintf(stderr, "%s in %s (%s), %s line %d\n", dspStatusText(status), function, context,
                 file, line);
    std::exit(1);
}

}  // namespace kv
