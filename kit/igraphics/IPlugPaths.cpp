#include "IPlugPaths.h"

#include <cstdlib>
#include <fstream>

#include <dlfcn.h>
#include <sys/stat.h>

namespace iplug
{

namespace
{
bool IsFile(const std::string& path)
{
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string EnvOrEmpty(const char* name)
{
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The value of XDG_MUSIC_DIR in a user-dirs.dirs file: XDG_MUSIC_DIR="$HOME/Music".
std::string MusicDirFromUserDirs(const std::string& file, const std::string& home)
{
  std::ifstream in(file);
  std::string line;
  const std::string key = "XDG_MUSIC_DIR=";
  while (std::getline(in, line))
  {
    if (line.compare(0, key.size(), key) != 0)
      continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    const std::string homeVar = "$HOME";
    if (value.compare(0, homeVar.size(), homeVar) == 0)
      value = home + value.substr(homeVar.size());
    return value.empty() || value.front() != '/' ? std::string() : value;
  }
  return std::string();
}

// The loader may name the module by a relative path: resolve it while the working folder is still
// the one it was loaded from.
std::string FindModuleFolder()
{
  Dl_info info;
  if (!dladdr(reinterpret_cast<void*>(&FindModuleFolder), &info) || !info.dli_fname)
    return std::string();
  char* resolved = realpath(info.dli_fname, nullptr);
  if (!resolved)
    return std::string();
  const std::string file = resolved;
  free(resolved);
  return file.substr(0, file.rfind('/'));
}

const std::string gModuleFolder = FindModuleFolder();
} // namespace

std::string GetUserMusicFolder()
{
  std::string music = EnvOrEmpty("XDG_MUSIC_DIR");
  if (!music.empty())
    return music;
  const std::string home = EnvOrEmpty("HOME");
  if (home.empty())
    return std::string();
  std::string config = EnvOrEmpty("XDG_CONFIG_HOME");
  if (config.empty())
    config = home + "/.config";
  music = MusicDirFromUserDirs(config + "/user-dirs.dirs", home);
  return music.empty() ? home + "/Music" : music;
}

std::string GetModuleFolder() { return gModuleFolder; }

bool LocateResource(const char* name, const char*, const char* sharedResourcesSubPath, std::string& path)
{
  path.clear();
  if (!name || !*name)
    return false;
  const std::string file = name;
  std::string candidates[3];
  const std::string module = GetModuleFolder();
  if (!module.empty())
    candidates[0] = module + "/Resources/" + file;
  const std::string music = GetUserMusicFolder();
  if (!music.empty() && sharedResourcesSubPath && *sharedResourcesSubPath)
    candidates[1] = music + "/" + sharedResourcesSubPath + "/Resources/" + file;
  candidates[2] = file;
  for (const std::string& candidate : candidates)
  {
    if (IsFile(candidate))
    {
      path = candidate;
      return true;
    }
  }
  return false;
}

} // namespace iplug
