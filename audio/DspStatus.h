#pragma once
// Status and error handling of the tool's small signal library. Every library call reports a
// problem through dspError, which records the status and hands it to the installed handler. The
// default handler ends the program when the error mode is 0 (it always is in the tool), so a
// failed table allocation cannot go on with missing twiddles; tests install their own handler.

namespace kv {

constexpr int DSP_STS_OK = 0;
constexpr int DSP_STS_BACKTRACE = -1;
constexpr int DSP_STS_INTERNAL = -3;
constexpr int DSP_STS_NO_MEMORY = -4;
constexpr int DSP_STS_BAD_ARG = -5;
constexpr int DSP_STS_UNSUPPORTED = -6;
constexpr int DSP_STS_NO_CONVERGENCE = -7;
constexpr int DSP_STS_AUTOTRACE = -8;

// status, function name, context text, source file name, line → the status to return.
using DspErrorHandler = int (*)(int status, const char* function, const char* context,
                                const char* file, int line);

// Records the status (except -1 and -8) and, unless it is 0, passes all five arguments to the
// handler and returns what it returns.
int dspError(int status, const char* function, const char* context, const char* file, int line);

// The fixed text of a status ("Unknown error or status code" for any number not listed).
const char* dspStatusText(int status);

int dspGetLastStatus();
void dspSetLastStatus(int status);
int dspGetErrorMode();

// Installs a handler (nullptr: the default one) and returns the one it replaces.
DspErrorHandler dspSetErrorHandler(DspErrorHandler handler);

// The handler in force at start: exit code 1 when the error mode is 0, else the status.
int dspDefaultErrorHandler(int status, const char* function, const char* context,
                           const char* file, int line);

}  // namespace kv
