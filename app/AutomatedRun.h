#pragma once
// Runs without a person at the controls, or with their input written down: `--record FILE`,
// `--replay FILE`, `--autopilot` and `--soak MINUTES`. They all run on GameServices, so a
// recorded run and its replay have the same services in the same order.
#include "app/CommandLine.h"

namespace app {

bool IsAutomatedRun(const AppOptions& options);
// The process's exit status.
int RunAutomated(AppOptions& options);

}  // namespace app
