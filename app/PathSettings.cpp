/*
 * Builds the default paths and keeps one program-wide PathSettings, set to those defaults on its
 * first call.
 */
#include "app/PathSettings.h"

#include "platform/system/PathJoin.h"
#include "platform/system/UserFolders.h"

#ifndef KV_DEFAULT_INSTALL_DIR
#define KV_DEFAULT_INSTALL_DIR "/usr/local/share/kv210control"
#endif

namespace kv {

PathSettings DefaultPathSettings() {
    PathSettings p;
    p.InstallDirectory = KV_DEFAULT_INSTALL_DIR;
    p.DataDirectory = JoinPath(DataHome(), "Orvanel/OrvanelSDK-R");
    // The save file is joined onto the data folder set just above, so these two steps must stay in
    // this order.
    p.LastSaveFile = JoinPath(p.DataDirectory, kLastSetupFile);
    p.LastLoadFile = p.LastSaveFile;
    return p;
}

PathSettings& ThePathSettings() {
    static PathSettings settings = DefaultPathSettings();
    return settings;
}

}  // namespace kv
