#pragma once
// The DSP-load display of the echo-canceller, mixer and stereo panels: a label with the load as
// a percentage of the device's full scale and a bar with the raw value. It keeps the mode the
// menu chose (0 off, 1 maximum, 2 instantaneous) and the scale; the panel does the device's
// reads and writes and hands the readings over.

#include <optional>
#include <string>

#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/CStatic.h"

namespace kv {

class DspLoadMeter {
public:
    static constexpr int kOff = 0;
    static constexpr int kMaximum = 1;
    static constexpr int kInstantaneous = 2;

    // Percent of the scale, truncated; a scale the device cannot give (0 or below) counts as 1.
    static int Percent(int load, int scale);
    // The scale to use for what the device answered (nothing: it did not answer).
    static int UsableScale(std::optional<int> deviceScale);

    CStatic m_Label;
    CProgressCtrl m_Bar;
    int m_nDspLoadMode = kOff;
    int m_nDspLoadScale = 1;

    // The bar's range follows the scale.
    void SetScale(std::optional<int> deviceScale);
    // "DSP Load is 37%" or "Max DSP Load is 37%"; without a reading "No load measurment" and 0.
    void ShowReading(std::optional<int> load, bool maximum);
    void ShowText(const std::string& text);
    // Protocol level too low for parameter requests: empty label, empty bar.
    void ShowNothing();
    // Mode 0: bar hidden, label empty.
    void Hide();
    void ShowBar();
};

}  // namespace kv
