#pragma once
// The connector pin definitions the panels list on request: the digital connector J2, the same
// for every panel, and the analog connector J1, whose fourteen pins depend on the panel and on
// the setup record's channel count.

#include <string>
#include <vector>

namespace kv {

std::vector<std::string> DigitalPinLines();
// The analog list's three heading lines followed by the panel's pin lines.
std::vector<std::string> AnalogPinLines(const std::vector<std::string>& pins);

// The fourteen pin lines of each panel's analog connector.
std::vector<std::string> EchoCancellerPins(int numChannels);
std::vector<std::string> MixerPins(int numChannels);
std::vector<std::string> NoiseReductionPins(int numChannels);
std::vector<std::string> SoundCardPins(int numChannels);
std::vector<std::string> StereoEchoCancellerPins(int numChannels);

}  // namespace kv
