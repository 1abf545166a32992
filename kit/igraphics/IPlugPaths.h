#pragma once
// Finding the editor's resource files on Linux.

#include <string>

namespace iplug
{

// The path of a resource, tried in this order: "Resources/" beside the loaded shared object
// (standing in for the bundle with bundleID), "<music folder>/<sharedResourcesSubPath>/Resources/",
// then the name itself as a path. The music folder is $XDG_MUSIC_DIR, else the one that
// user-dirs.dirs names, else ~/Music. Returns false (and leaves path empty) when no file exists.
bool LocateResource(const char* name, const char* bundleID, const char* sharedResourcesSubPath, std::string& path);

// The folder that holds the shared object (or program) this code is linked into.
std::string GetModuleFolder();
// The user's music folder, without a trailing slash; empty when no home is known.
std::string GetUserMusicFolder();

} // namespace iplug
