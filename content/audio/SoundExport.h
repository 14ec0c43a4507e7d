#pragma once
// Writes the run's sounds to a folder for review by ear and eye (the app's --export-sounds).
#include <string>

namespace content {

// Writes every sound of the run's library into `directory` (created if missing) as
// NAME.wav. Returns false, with the reason in the log, when the folder cannot be written.
bool ExportSounds(const std::string& directory);

}  // namespace content
