/*
 * Computes a Butterworth-Q high-pass or low-pass section's coefficients from its corner and sample
 * rate, all divided by a0. Each call filters one sample.
 */
#include "audio/Biquad.h"

#include <cmath>
#include <numbers>

namespace kv {

Biquad::Biquad(bool highPass, double cornerHz, double rateHz) {
    const double w = 2.0 * std::numbers::pi * cornerHz / rateHz;
    const double q = 1.0 / std::numbers::sqrt2;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    const double k = highPass ? (1.0 + c) / 2.0 : (1.0 - c) / 2.0;
    m_b0 = k / a0;
    m_b1 = (highPass ? -2.0 * k : 2.0 * k) / a0;
    m_b2 = k / a0;
    m_a1 = -2.0 * c / a0;
    m_a2 = (1.0 - alpha) / a0;
}

double Biquad::operator()(double x) {
    // Feedback terms are subtracted because a1 and a2 keep the denominator's sign.
    const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    m_x2 = m_x1;
    m_x1 = x;
    m_y2 = m_y1;
    m_y1 = y;
    return y;
}

}  // namespace kv
