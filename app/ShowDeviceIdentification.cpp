#include "app/ShowDeviceIdentification.h"

#include <string>

#include "link/CHIDProtocol.h"
#include "platform/system/PromptService.h"
#include "platform/ui/BusyCursor.h"

namespace kv {

void ShowDeviceIdentification(CHIDProtocol& link) {
    std::string text;
    {
        // The unit's report takes tens of exchanges; the cursor says the tool is at it.
        const BusyCursor busy;
        // Connected means the device is open and answers as well (the report checks that
        // first): one that is listed but not readable by this user has nothing to report.
        if (link.Connect(kFamilyKV210, false, true)) text = link.GetDeviceInfoText();
    }
    if (!text.empty()) {
        Prompts().MessageBox(nullptr, text, "Device Identification", MB_ICONINFORMATION);
    } else {
        Prompts().MessageBox(nullptr, "No device is connected", "OrvanelSDK", MB_ICONINFORMATION);
    }
}

}  // namespace kv
