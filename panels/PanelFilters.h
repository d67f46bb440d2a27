#pragma once
// The setup-file filters of the panels' file dialogs.

namespace kv {

inline constexpr const char* kOrvanelSetupFilter = "Orvanel SDK Setup files (*.psf)|*.psf|All Files (*.*)|*.*||";
inline constexpr const char* kKV210SetupFilter = "KV210 Setup files (*.psf)|*.psf|All Files (*.*)|*.*||";

}  // namespace kv
