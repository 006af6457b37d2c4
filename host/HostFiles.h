#pragma once

#include <string>

struct HostOptions;

namespace HostFiles {

// The user's data folder for the save, settings and downloads: $XDG_DATA_HOME/blocksplash, else
// ~/.local/share/blocksplash; "" when neither variable is set. Ends with "/".
std::string defaultDataFolder();

// Resources from the options' folder; the writable folder from --writable, else the user's data
// folder, made when missing. Never the working directory.
void prepare(const HostOptions& options);

}  // namespace HostFiles
