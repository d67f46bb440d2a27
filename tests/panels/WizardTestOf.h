#pragma once
// A panel's test rig with what the tests of its record and play wizard use besides: a playback
// file and the unit's route log.

#include <string>

#include "tests/panels/WizardRunHelpers.h"

namespace kv::test {

template <class PanelRig>
class WizardTestOf : public PanelRig {
protected:
    void SetUp() override {
        PanelRig::SetUp();
        voice = WritePlayFile(this->root_, "voice.test.wav", 1.0);
    }

    // The unit's route requests since the last look, "a>b a>b"; without the points given back
    // their own signal when `withResets` is false.
    std::string UnitRoutes(bool withResets = true) { return TakeUnitRoutes(*this->rig->device, withResets); }

    std::string voice;  // the playback file, /…/voice.test.wav
};

}  // namespace kv::test
