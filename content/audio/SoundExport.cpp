/*
 * Writes each sound of the shared library to its own WAV file in a folder, creating the folder if
 * needed.
 */
#include "content/audio/SoundExport.h"

#include <filesystem>
#include <system_error>

#include "content/audio/SoundLibrary.h"
#include "content/audio/WavWriter.h"
#include "engine/core/Log.h"

namespace content {

bool ExportSounds(const std::string& directory) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  // An existing folder raises no error above; the second test rejects a path that is something
  // else.
  if (error || !std::filesystem::is_directory(directory)) {
    engine::Log::Error("ExportSounds: cannot use '" + directory + "' as a folder" +
                       (error ? ": " + error.message() : ""));
    return false;
  }
  const auto library = SoundLibrary::Shared();
  const std::vector<std::string> names = library->Names();
  for (const std::string& name : names) {
    const std::string path = (std::filesystem::path(directory) / (name + ".wav")).string();
    // The first failure ends the export, leaving files already written in place.
    if (!WriteWav(path, *library->Get(name))) return false;
  }
  engine::Log::Info("ExportSounds: wrote " + std::to_string(names.size()) + " sounds to '" + directory + "'");
  return true;
}

}  // namespace content
