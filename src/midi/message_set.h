// Everything the program sends to the module: requests, dumps, parameter and mode changes, writes.
#pragma once

#include "core/session.h"
#include "core/sysex_messages.h"

namespace tb {

// Hands a whole SysEx message to the output.
void SendSysEx(Session& s, const Bytes& message);
// Parameter change F0 42 3n 30 41 pl ph vl vh F7. Nothing is sent while LoadingRecord is set.
void SendParameterChange(Session& s, int parameter, int value);
void SendParameterChange(Session& s, Byte pl, Byte ph, Byte vl, Byte vh);
void SendDrumParameterChange(Session& s, int entry, int parameter, int value);
// Mode change F0 42 3n 30 4E mm 00 F7 and " Change Mode Request" in stat(0).
void SendModeChange(Session& s, int mode);

// The module mode number the main window sends for a DeviceMode (2, 0, 4, 5).
int ModuleModeForDeviceMode(int deviceMode);
// The DeviceMode a received mode number selects, or -1 when it selects none.
int DeviceModeForModuleMode(int moduleMode);

// Asks the module for its current record by DeviceMode; with "Edit OFF-LINE" checked it takes the
// selected bank record instead and sends nothing.
void RequestCurrent(Session& s);
// Program or combination bank request by DeviceMode, progress maximum 75 / 50.
void RequestBank(Session& s);
void RequestAllData(Session& s);  // progress maximum 150
void RequestGlobal(Session& s);
void RequestCardNames(Session& s);

// Program mode: program bank A as one bank dump; combination mode: combination bank A.
void SendBank(Session& s);
// Assembles the current record from its editor, reloads it and sends it as a dump.
void SendCurrent(Session& s);
// Sends a ready dump of the current record (203 program, 153 combination, 41 multi bytes) when
// it belongs to DeviceMode, with byte 3 carrying the current GlobalChannel.
void ResendCurrentDump(Session& s, const Bytes& message);
// When undo restored the record of the current mode while the module was in another mode, the
// module's edit buffer gets it now (one dump); otherwise nothing is sent.
void CatchUpModule(Session& s);
// Sends the current record, then writes it into slot of bank (0, 2 or 3) in the module and in the
// store, rebuilds the list and selects the slot.
void WriteToModule(Session& s, int bank, int slot);

}  // namespace tb
