#pragma once
// `--soak MINUTES`: the autopilot plays the whole game round and round, each round a fresh
// game from the splash through the menus, both play modes and the loading screen each time,
// on the real settings store (SQLite) in a temporary data folder (or `--soak-store DIR`). It
// runs on a manual clock of fixed 1/30 s frames, as fast as the machine goes, drawn offscreen
// where GL is available. Every minute of wall time it prints rounds done, scenes loaded,
// resident memory, open files and threads; at the end, SoakMonitor's verdict. It also says
// when the store opened and whenever a completed level reached it, for the kill test.
#include "app/CommandLine.h"

namespace app {

// 0 when the run was steady (or too short to judge), 1 on a leak, a store that did not open,
// or an autopilot that got stuck.
int RunSoak(const AppOptions& options);

}  // namespace app
