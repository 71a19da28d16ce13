#pragma once
// One run of the tool: the single instance of every window. The accessors create a window
// object on first use (it stays unloaded until touched); a new run starts with fresh ones.

namespace library {

class FrmSelector;
class FrmInstalledMods;
class FrmChangeCVDir;
class FrmEditModInfo;

FrmSelector& frmSelector();
FrmInstalledMods& frmInstalledMods();
FrmChangeCVDir& frmChangeCVDir();
FrmEditModInfo& frmEditModInfo();

// Throws away every window of the previous run (tests start many runs in one process).
void NewRun();
// Starts the tool: loads the main window, whose load handler is the start-up.
void Start();

}  // namespace library
