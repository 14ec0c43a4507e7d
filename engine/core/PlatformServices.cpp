/*
 * Keeps the one process-wide pointer to the installed services, null until Install runs and
 * replaced by each later call.
 */
#include "engine/core/PlatformServices.h"

namespace engine {
namespace {
PlatformServices* g_installed = nullptr;
}  // namespace

PlatformServices* PlatformServices::Installed() { return g_installed; }
void PlatformServices::Install(PlatformServices* services) { g_installed = services; }

}  // namespace engine
