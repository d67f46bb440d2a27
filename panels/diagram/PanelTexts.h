#pragma once
// Texts several panels share: the setup-file and wav-file filters of their file dialogs, and the
// tip of the on-line picture of the panels that name the maker.

namespace kv {

inline constexpr const char* kOrvanelSetupFilter = "Orvanel SDK Setup files (*.psf)|*.psf|All Files (*.*)|*.*||";
inline constexpr const char* kKV210SetupFilter = "KV210 Setup files (*.psf)|*.psf|All Files (*.*)|*.*||";
// Every file dialog of the record and play functions.
inline constexpr const char* kWavFileFilter = "wav files (*.wav)|*.wav|All Files (*.*)|*.*||";

inline constexpr const char* kConnectedToOrvanel = "    Connected to Orvanel device";
inline constexpr const char* kNoOrvanelDevice = "    No Orvanel device is connected";

}  // namespace kv
