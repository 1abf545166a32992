#pragma once
// Running the vsthost tool and reading and writing the WAV files it works on.

#include <sndfile.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace rendertest
{

struct RunResult
{
  int exitCode;
  std::string output; // stdout and stderr together
};

inline std::string Quote(const std::string& text)
{
  std::string quoted = "'";
  for (char c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs a shell command line, collecting what it prints.
inline RunResult RunCommand(const std::string& commandLine)
{
  std::string command = commandLine + " 2>&1";
  RunResult result{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return result;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    result.output.append(buffer.data(), n);
  int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

#ifdef VSTHOST_EXE
// Runs `vsthost ARGS...`, with `environment` ("NAME=value ...") in front when given.
inline RunResult RunVsthost(const std::vector<std::string>& args, const std::string& environment = "")
{
  std::string command = environment + " " + Quote(VSTHOST_EXE);
  for (const std::string& arg : args)
    command += " " + Quote(arg);
  return RunCommand(command);
}
#endif

struct Wav
{
  bool ok = false;
  int rate = 0;
  int channels = 0;
  int format = 0;
  std::vector<float> samples; // interleaved
  size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

inline Wav ReadWav(const std::string& path)
{
  Wav wav;
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file)
    return wav;
  wav.rate = info.samplerate;
  wav.channels = info.channels;
  wav.format = info.format;
  wav.samples.resize(info.frames * info.channels);
  wav.ok = sf_readf_float(file, wav.samples.data(), info.frames) == info.frames;
  sf_close(file);
  return wav;
}

inline bool WriteWav(const std::string& path, const std::vector<float>& interleaved, int channels, int rate)
{
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file)
    return false;
  sf_count_t frames = static_cast<sf_count_t>(interleaved.size() / channels);
  bool ok = sf_writef_float(file, interleaved.data(), frames) == frames;
  return sf_close(file) == 0 && ok;
}

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir
{
public:
  TempDir()
  {
    char name[] = "/tmp/vsthost-test-XXXXXX";
    mPath = mkdtemp(name) ? name : "";
  }
  ~TempDir()
  {
    if (!mPath.empty())
      std::system(("rm -rf " + Quote(mPath)).c_str());
  }
  const std::string& Path() const { return mPath; }
  std::string operator/(const std::string& name) const { return mPath + "/" + name; }

private:
  std::string mPath;
};

} // namespace rendertest
