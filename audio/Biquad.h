#pragma once
// One second-order section, high- or low-pass with Butterworth Q, in direct form I: what shapes
// the test signals' noise to their bands.

namespace kv {

class Biquad {
public:
    Biquad(bool highPass, double cornerHz, double rateHz);
    double operator()(double x);

private:
    double m_b0, m_b1, m_b2, m_a1, m_a2;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

}  // namespace kv
