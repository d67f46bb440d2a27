#include "app/ShowDeviceIdentification.h"

#include "link/CHIDProtocol.h"
#include "platform/system/PromptService.h"

namespace kv {

void ShowDeviceIdentification(CHIDProtocol& link) {
    // Connected means the device is open as well: one that is listed but not readable by this
    // user has nothing to report.
    if (link.Connect(kFamilyKV210, false, true) && link.IsConnected()) {
        Prompts().MessageBox(nullptr, link.GetDeviceInfoText(), "Device Identification", MB_ICONINFORMATION);
    } else {
        Prompts().MessageBox(nullptr, "No device is connected", "OrvanelSDK", MB_ICONINFORMATION);
    }
}

}  // namespace kv
