/*
 * Saves the record to a file the user chose and, when that fails, warns through the owner window,
 * naming the file by its stem.
 */
#include "app/SetupFileBoxes.h"

#include <filesystem>

#include "app/CDeviceSetup.h"
#include "platform/ui/CWnd.h"

namespace kv {

bool SaveChosenSetupFile(CDeviceSetup& setup, CWnd& owner, const std::string& path) {
    if (setup.SaveSetupFile(path)) return true;
    owner.MessageBox("Can't save setup " + std::filesystem::path(path).stem().string(), kSetupBoxTitle,
                     MB_ICONEXCLAMATION);
    return false;
}

}  // namespace kv
