#pragma once
// The "Orvanel device information ..." box of every dialog: the information report of the
// device of the main family, or a line saying there is none. The box has no owner window.

namespace kv {

class CHIDProtocol;

void ShowDeviceIdentification(CHIDProtocol& link);

}  // namespace kv
