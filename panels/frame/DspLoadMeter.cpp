/*
 * Turns the readings the panel hands over into the label's text and the bar's position. SetScale
 * should come before any reading, because both the percentage and the bar's range use the stored
 * scale.
 */
#include "panels/frame/DspLoadMeter.h"

namespace kv {

int DspLoadMeter::Percent(int load, int scale) {
    if (scale <= 0) scale = 1;
    // The division truncates: a load of 373 on a scale of 1000 gives 37300 / 1000 = 37.
    return load * 100 / scale;
}

int DspLoadMeter::UsableScale(std::optional<int> deviceScale) {
    // A full scale of 0 or below would make every percentage meaningless (or divide by zero).
    return deviceScale && *deviceScale > 0 ? *deviceScale : 1;
}

void DspLoadMeter::SetScale(std::optional<int> deviceScale) {
    m_nDspLoadScale = UsableScale(deviceScale);
    m_Bar.SetRange32(0, m_nDspLoadScale);
}

void DspLoadMeter::ShowReading(std::optional<int> load, bool maximum) {
    if (load) {
        const std::string percent = std::to_string(Percent(*load, m_nDspLoadScale));
        m_Label.SetWindowText((maximum ? "Max DSP Load is " : "DSP Load is ") + percent + "%");
    } else {
        m_Label.SetWindowText("No load measurment");
    }
    // The bar takes the raw load, not the percentage, since its range runs from 0 to the scale.
    // Without a reading it is set to 0.
    m_Bar.SetPos(load.value_or(0));
    m_Label.ShowWindow(SW_SHOW);
}

void DspLoadMeter::ShowText(const std::string& text) { m_Label.SetWindowText(text); }

void DspLoadMeter::ShowNothing() {
    m_Bar.SetPos(0);
    m_Label.SetWindowText("");
}

void DspLoadMeter::Hide() {
    m_Bar.ShowWindow(SW_HIDE);
    m_Label.SetWindowText("");
}

void DspLoadMeter::ShowBar() { m_Bar.ShowWindow(SW_SHOW); }

}  // namespace kv
