#pragma once
// What the wizard's rules read of their panel besides the selection.

#include <string>

#include "panels/wizard/AudioPoints.h"

namespace kv {

struct WizardContext {
    PanelVariant variant;
    int runState = 0;          // m_nRunState
    std::string playFileName;  // the playback file's name without its folder (the playback tips)
};

// A file's name without its folder, extension kept.
std::string FileNameOf(const std::string& path);

}  // namespace kv
