// The thread's COM apartment, which the picture codecs and the shell need: entered by the first
// of them rather than at start. Imported, ole32 and what it brings along (combase, rpcrt4) would
// be loaded and set up before the program's first line runs, on every start.
#pragma once

namespace win32 {

// Enters the single-threaded apartment (no OLE 1 DDE for shell requests) on the first call, and
// leaves it when the program ends; the launcher calls it from its one thread only. False while COM
// cannot be entered.
bool EnterComApartment();

}  // namespace win32
