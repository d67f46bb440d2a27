#pragma once
// What the start dialog and the panels say about a setup file the user chose: one box title, and
// the save that tells when the file could not be written.

#include <string>

namespace kv {

class CDeviceSetup;
class CWnd;

inline constexpr const char* kSetupBoxTitle = "Orvanel SDK load setup";

// Writes the record to `path`. When the file cannot be written, `owner` shows "Can't save setup"
// with the file's name, and the remembered save file stays the last one written. True when
// written.
bool SaveChosenSetupFile(CDeviceSetup& setup, CWnd& owner, const std::string& path);

}  // namespace kv
