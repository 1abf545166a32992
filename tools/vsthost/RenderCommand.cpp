// vsthost render: a stereo WAV file (or the default mix) through a plug-in, its Main, Mid and Side
// buses out as three stereo float WAV files. The plug-in's latency is compensated: each output is as
// long as the input and aligned with it.
#include "Commands.h"
#include "DefaultMix.h"
#include "VstHost.h"

#include <malloc.h>
#include <sndfile.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <strings.h>
#include <thread>

namespace vsthost
{
namespace
{

struct RenderOptions
{
  std::string plugin;
  std::string input; // empty: the default mix
  std::string outDir = "render";
  // NAME=VALUE texts, applied in the order given, so a later one for the same parameter wins.
  std::vector<std::string> sets;
  int rate = 44100;
  // Tells an explicit --rate from the default of 44100: only an explicit rate that differs from
  // the input file's is refused.
  bool rateGiven = false;
  int block = 512;
  bool doublePrecision = false;
  bool discard = false; // process, write nothing (for timing against tools with a null output)
};

// Carries a message for the user up to RunRender, which prints it and returns 1.
struct Failure : std::runtime_error
{
  using std::runtime_error::runtime_error;
};

// Bus number b takes the plug-in's outputs 2b and 2b+1, so this order must match the plug-in's
// output pairs: side is outputs 4 and 5.
const char* kBusNames[] = {"main", "mid", "side"};
constexpr int kBuses = 3;
constexpr int kFileChunkFrames = 1 << 16; // files are read and written in chunks this long

// Takes a decimal number from 1 to 16777216. The whole text must be used up, so "512x" fails at
// the "x"; errno catches numbers too large for a long.
int ParseInt(const std::string& text, const char* what)
{
  char* end = nullptr;
  errno = 0;
  long value = strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end || errno || value <= 0 || value > 1 << 24)
    throw Failure(std::string("invalid ") + what + " \"" + text + "\"");
  return static_cast<int>(value);
}

RenderOptions ParseOptions(const Arguments& args)
{
  RenderOptions options;
  for (size_t i = 0; i < args.size(); ++i)
  {
    const std::string& arg = args[i];
    // Moves i on to the value, so the loop does not see it again as an argument. The reference arg
    // still names the option afterwards, because args itself is never changed.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size())
        throw Failure(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--in")
      options.input = value();
    else if (arg == "--out-dir")
      options.outDir = value();
    else if (arg == "--discard")
      options.discard = true;
    else if (arg == "--set")
      options.sets.push_back(value());
    else if (arg == "--rate")
    {
      options.rate = ParseInt(value(), "rate");
      options.rateGiven = true;
    }
    else if (arg == "--block")
      options.block = ParseInt(value(), "block size");
    else if (arg == "--precision")
    {
      const std::string& precision = value();
      if (precision != "single" && precision != "double")
        throw Failure("precision must be single or double");
      options.doublePrecision = precision == "double";
    }
    else if (!arg.empty() && arg[0] == '-')
      throw Failure("unknown option " + arg);
    else if (options.plugin.empty())
      options.plugin = arg;
    else
      throw Failure("unexpected argument " + arg);
  }
  if (options.plugin.empty())
    throw Failure("no plug-in given");
  return options;
}

// Stereo frames from a WAV file or from the default mix, interleaved.
class Source
{
public:
  // The default mix is held whole in mBuffer with mFile left null, so Read never refills. A file
  // is instead read chunk by chunk, and Frames reports the length its header gives.
  explicit Source(const RenderOptions& options)
  {
    if (options.input.empty())
    {
      mBuffer = MakeDefaultMix(options.rate);
      mBufferFrames = mBuffer.size() / 2;
      mRate = options.rate;
      mFrames = static_cast<int64_t>(mBufferFrames);
      return;
    }
    SF_INFO info{};
    mFile = sf_open(options.input.c_str(), SFM_READ, &info);
    if (!mFile)
      throw Failure("cannot read input " + options.input + ": " + sf_strerror(nullptr));
    if (info.channels != 1 && info.channels != 2)
      throw Failure(options.input + " has " + std::to_string(info.channels) + " channels; give a stereo or mono file");
    if (options.rateGiven && options.rate != info.samplerate)
      throw Failure(options.input + " is at " + std::to_string(info.samplerate) +
                    " Hz; the output keeps the input's rate, so leave out --rate");
    mChannels = info.channels;
    mRate = info.samplerate;
    mFrames = info.frames;
    // Sized for stereo even when the file is mono, because Refill widens mono samples within this
    // buffer.
    mBuffer.resize(2 * kFileChunkFrames);
  }
  ~Source()
  {
    if (mFile)
      sf_close(mFile);
  }
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  int Rate() const { return mRate; }
  int64_t Frames() const { return mFrames; }

  // Up to `frames` stereo frames into `stereo`; fewer at the end, 0 after it.
  int Read(float* stereo, int frames)
  {
    if (mPosition == mBufferFrames && mFile)
      Refill();
    // A read stops at the end of the buffered chunk as well as at the end of the input. With
    // blocks of 1000, the 66th read of a 65536-frame chunk returns 536 frames, so callers must use
    // the returned count.
    size_t n = std::min<size_t>(frames, mBufferFrames - mPosition);
    std::copy_n(mBuffer.data() + 2 * mPosition, 2 * n, stereo);
    mPosition += n;
    return static_cast<int>(n);
  }

private:
  void Refill()
  {
    sf_count_t n = sf_readf_float(mFile, mBuffer.data(), kFileChunkFrames); // mono fills half
    // A read error counts as the end of the input.
    mBufferFrames = n > 0 ? static_cast<size_t>(n) : 0;
    // Widens mono to stereo in place, from the last frame back. Frame 3 goes to slots 6 and 7,
    // past the samples still to be read; going forwards, frame 1 would overwrite samples 2 and 3
    // before their turn.
    if (mChannels == 1)
      for (size_t i = mBufferFrames; i-- > 0;)
        mBuffer[2 * i] = mBuffer[2 * i + 1] = mBuffer[i];
    mPosition = 0;
  }

  SNDFILE* mFile = nullptr;
  int mChannels = 2;
  int mRate = 0;
  int64_t mFrames = 0;
  std::vector<float> mBuffer; // interleaved stereo: the whole default mix, or a chunk of the file
  size_t mBufferFrames = 0;
  // Counted in frames, not samples, like mBufferFrames; the sample index is twice this.
  size_t mPosition = 0;
};

// One output file, written under a temporary name in its folder and renamed into place by Commit. Its
// chunks go to the file on a thread of its own, so that writing overlaps rendering.
class Sink
{
public:
  Sink(const std::string& path, int rate) : mPath(path), mTemporary(TemporaryName(path))
  {
    // mkstemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> name(mTemporary.begin(), mTemporary.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0)
      throw Failure("cannot create a file in the output folder for " + path + ": " + strerror(errno));
    mTemporary = name.data();
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives the
    // file mode 0644.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask); // mkstemp makes it private; the output is an ordinary file
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    mFile = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
    // The destructor does not run when a constructor throws, so the temporary file has to be
    // removed here.
    if (!mFile)
    {
      close(fd);
      unlink(mTemporary.c_str());
      throw Failure("cannot write " + path + ": " + sf_strerror(nullptr));
    }
    mChunk.reserve(2 * kFileChunkFrames);
    // Started last, when the file and the other members that the thread uses are ready.
    mWriter = std::thread([this] { WriteChunks(); });
  }
  ~Sink()
  {
    // The thread has to end before the file it writes to is closed. After Commit mFile is null and
    // the finished file stays; otherwise the temporary file is deleted, so a failed render leaves
    // no partial output under the final name.
    StopWriting();
    if (mFile)
    {
      sf_close(mFile);
      unlink(mTemporary.c_str());
    }
  }
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  void Write(const float* stereo, int frames)
  {
    // Frames are appended first and the size checked after, so a chunk may run over by part of a
    // block: blocks of 1000 are handed on at 66000 frames.
    mChunk.insert(mChunk.end(), stereo, stereo + 2 * frames);
    if (mChunk.size() >= 2 * kFileChunkFrames)
      Hand();
  }

  void Commit()
  {
    // The order matters: the last partial chunk is queued, the thread writes what is left and
    // ends, and only then is its error final and the file free for this thread to close. If
    // ThrowOnError throws, mFile is still set and the destructor cleans up.
    Hand();
    StopWriting();
    ThrowOnError();
    int result = sf_close(mFile);
    // Cleared before the result is looked at, since the file must not be closed a second time by
    // the destructor.
    mFile = nullptr;
    if (result != 0 || rename(mTemporary.c_str(), mPath.c_str()) != 0)
    {
      unlink(mTemporary.c_str());
      throw Failure("cannot write " + mPath);
    }
  }

  const std::string& Path() const { return mPath; }

private:
  static constexpr size_t kMaxPendingChunks = 4;

  // Turns "render/main.wav" into "render/.main.wav.XXXXXX". Staying in the same folder keeps both
  // names on one file system, which rename needs.
  static std::string TemporaryName(const std::string& path)
  {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + file + ".XXXXXX";
  }

  // Passes the chunk to the writing thread, waiting while it has kMaxPendingChunks to write, and
  // continues in a chunk it has written.
  void Hand()
  {
    // A write error on the other thread reaches the renderer here, at the next chunk, rather than
    // only at Commit.
    ThrowOnError();
    if (mChunk.empty())
      return;
    std::unique_lock<std::mutex> lock(mMutex);
    // Bounds the memory when the disk is slower than rendering: four chunks of 65536 stereo float
    // frames are about 2 MiB for each sink. The wait ends even after a write error, as the thread
    // goes on taking chunks.
    mChanged.wait(lock, [this] { return mPending.size() < kMaxPendingChunks; });
    mPending.push_back(std::move(mChunk));
    // A moved-from vector has no promised contents, so it is cleared before it is filled again.
    mChunk.clear();
    if (!mWritten.empty())
    {
      // A written chunk keeps its capacity, so once a few are in circulation handing over seldom
      // allocates.
      mChunk = std::move(mWritten.back());
      mWritten.pop_back();
      mChunk.clear();
    }
    mChanged.notify_all();
  }

  // The writing thread's body. It holds the lock for the queue and the error but not for the file
  // write, so Hand can queue more meanwhile. While it runs, no other thread touches mFile.
  void WriteChunks()
  {
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;)
    {
      mChanged.wait(lock, [this] { return !mPending.empty() || mStopping; });
      // The thread ends only on an empty queue, so chunks still pending when mStopping is set are
      // written first.
      if (mPending.empty())
        return;
      std::vector<float> chunk = std::move(mPending.front());
      mPending.pop_front();
      lock.unlock();
      const sf_count_t frames = static_cast<sf_count_t>(chunk.size() / 2);
      const bool written = sf_writef_float(mFile, chunk.data(), frames) == frames;
      lock.lock();
      // Only the first error is kept, as later ones tend to follow from it.
      if (!written && mError.empty())
        mError = "cannot write " + mPath + ": " + sf_strerror(mFile);
      mWritten.push_back(std::move(chunk));
      mChanged.notify_all();
    }
  }

  // Waits until every chunk handed over is written, then ends the writing thread.
  void StopWriting()
  {
    // Makes a second call harmless: the destructor calls this again after Commit has joined the
    // thread.
    if (!mWriter.joinable())
      return;
    {
      std::lock_guard<std::mutex> lock(mMutex);
      // Set under the lock, so the change cannot fall between the thread's check of its condition
      // and its wait, where the wake-up would be lost.
      mStopping = true;
    }
    mChanged.notify_all();
    mWriter.join();
  }

  void ThrowOnError()
  {
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mError.empty())
      throw Failure(mError);
  }

  std::string mPath;
  std::string mTemporary;
  SNDFILE* mFile = nullptr;
  std::vector<float> mChunk; // interleaved stereo not yet handed to the writing thread
  std::mutex mMutex;
  std::condition_variable mChanged;
  std::deque<std::vector<float>> mPending; // handed over, not yet written
  std::vector<std::vector<float>> mWritten; // written, to be filled again
  std::string mError;
  bool mStopping = false;
  std::thread mWriter;
};

// Creates each prefix in turn: "/tmp/out" gives "/tmp", then "/tmp/out". The search starts at
// index 1 to pass over a leading slash, and prefixes that already exist are accepted.
void MakeFolders(const std::string& path)
{
  for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1))
  {
    std::string prefix = path.substr(0, slash);
    if (!prefix.empty() && mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST)
      throw Failure("cannot create " + prefix + ": " + strerror(errno));
    if (slash == std::string::npos)
      return;
  }
}

// Never replace the input with an output, whatever name either goes by.
void RefuseToOverwriteInput(const std::string& input, const std::vector<std::string>& outputs)
{
  // Compares device and inode rather than text, so links and other spellings of the same path are
  // caught. An output that does not exist yet cannot match.
  struct stat in;
  if (input.empty() || stat(input.c_str(), &in) != 0)
    return;
  for (const std::string& output : outputs)
  {
    struct stat out;
    if (stat(output.c_str(), &out) == 0 && out.st_dev == in.st_dev && out.st_ino == in.st_ino)
      throw Failure("refusing to overwrite the input " + input + " with the output " + output);
  }
}

// Plug-ins often answer 1 to any text; a text took effect when it starts with a number or is the
// plug-in's own display text for the value it now has.
bool Accepted(const std::string& text, const std::string& display)
{
  // So "3 dB" passes by its leading number, while "fast" passes only if the display now reads the
  // same, letter case aside.
  char* end = nullptr;
  strtod(text.c_str(), &end);
  return end != text.c_str() || strcasecmp(text.c_str(), display.c_str()) == 0;
}

// --set NAME=VALUE: VALUE is the plug-in's own text for the value, or norm:X for a normalised X.
void SetParameter(Instance& host, const std::string& assignment)
{
  // Splits at the first "=", so a value may contain one but a name cannot: "Mode=a=b" sets Mode to
  // "a=b".
  size_t equals = assignment.find('=');
  if (equals == std::string::npos || equals == 0)
    throw Failure("--set needs NAME=VALUE, not \"" + assignment + "\"");
  std::string name = assignment.substr(0, equals), value = assignment.substr(equals + 1);
  int count = host.Effect()->numParams;
  int index = -1;
  // Names must match exactly, and the first match is used if several parameters share one.
  for (int i = 0; i < count && index < 0; ++i)
    if (host.ParamName(i) == name)
      index = i;
  if (index < 0)
  {
    std::string names;
    for (int i = 0; i < count; ++i)
      names += (i ? ", \"" : "\"") + host.ParamName(i) + "\"";
    throw Failure("the plug-in has no parameter \"" + name + "\" (it has " + (count ? names : "none") + ")");
  }
  if (value.rfind("norm:", 0) == 0)
  {
    char* end = nullptr;
    float normalised = strtof(value.c_str() + 5, &end);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (end == value.c_str() + 5 || *end || !(normalised >= 0.f && normalised <= 1.f))
      throw Failure("a normalised value is a number from 0 to 1, not \"" + value.substr(5) + "\"");
    host.SetParameter(index, normalised);
  }
  else if (!host.StringToParameter(index, value) || !Accepted(value, host.ParamDisplay(index)))
    throw Failure("the plug-in did not accept \"" + value + "\" for \"" + name + "\"");
  // Prints the value as the plug-in now shows it, which may be rounded or worded differently from
  // the text given.
  std::string label = host.ParamLabel(index);
  printf("set:     %s = %s%s%s\n", name.c_str(), host.ParamDisplay(index).c_str(), label.empty() ? "" : " ",
         label.c_str());
}

// Prints "rendering NN%" in place on stderr for inputs longer than a few seconds.
class Progress
{
public:
  // Progress is shown only for inputs longer than 20 seconds.
  Progress(int64_t total, int rate) : mTotal(total), mShown(total > 20 * int64_t(rate)) {}
  void Update(int64_t done)
  {
    int percent = static_cast<int>(100 * done / std::max<int64_t>(mTotal, 1));
    // Printing only when the percentage changes keeps short blocks from flooding stderr.
    if (!mShown || percent == mPercent)
      return;
    mPercent = percent;
    fprintf(stderr, "\rrendering %3d%%", percent);
    if (percent == 100)
      fputc('\n', stderr);
    fflush(stderr);
  }

private:
  int64_t mTotal;
  bool mShown;
  int mPercent = -1;
};

// Buffers of zeros, one per channel, with the array of pointers that the process calls take. The
// pointers refer into data, so the channels must not be resized, and a copy would still point at
// the original.
template <typename T>
struct Channels
{
  Channels(int count, int frames) : data(count, std::vector<T>(frames))
  {
    for (auto& channel : data)
      pointers.push_back(channel.data());
  }
  std::vector<std::vector<T>> data;
  std::vector<T*> pointers;
};

// Feeds the source and then silence until every output holds the input's length after the latency.
template <typename T>
void RenderAll(Instance& host, Source& source, std::vector<Sink*>& sinks, int block)
{
  vst::AEffect* effect = host.Effect();
  // At least two inputs and six outputs are allocated whatever the plug-in has, because the loops
  // below use channels 0 and 1 and the pairs of up to three buses. Inputs past the second stay
  // silent.
  Channels<T> in(std::max(effect->numInputs, 2), block);
  Channels<T> out(std::max(effect->numOutputs, 2 * kBuses), block);
  std::vector<float> stereo(2 * block);
  const int64_t total = source.Frames();
  int64_t skip = std::max(host.Latency(), 0), written = 0;
  Progress progress(total, source.Rate());

  // Runs on frames written, not read, so a file that ends before its stated length is filled out
  // with silence too.
  while (written < total)
  {
    int frames = source.Read(stereo.data(), block);
    if (frames == 0) // the input is over: flush the latency out with silence
    {
      frames = block;
      std::fill(stereo.begin(), stereo.end(), 0.f);
    }
    for (int i = 0; i < frames; ++i)
    {
      in.data[0][i] = T(stereo[2 * i]);
      in.data[1][i] = T(stereo[2 * i + 1]);
    }
    // Chosen at compile time, since each call takes only its own sample type.
    if constexpr (std::is_same<T, double>::value)
      host.ProcessDoubleReplacing(in.pointers.data(), out.pointers.data(), frames);
    else
      host.ProcessReplacing(in.pointers.data(), out.pointers.data(), frames);

    // Drops the first latency frames of the output. With a latency of 1000 and blocks of 512, the
    // first block is dropped whole, and the second loses 488 and gives 24. The limit of total -
    // written cuts the last block to the input's length.
    int first = static_cast<int>(std::min<int64_t>(skip, frames));
    skip -= first;
    int count = static_cast<int>(std::min<int64_t>(frames - first, total - written));
    // The stereo buffer is used again for output, as its input was already copied to the channels.
    // With no sinks the plug-in still processes everything, which is what --discard times.
    for (size_t bus = 0; bus < sinks.size(); ++bus)
    {
      for (int i = 0; i < count; ++i)
      {
        stereo[2 * i] = static_cast<float>(out.data[2 * bus][first + i]);
        stereo[2 * i + 1] = static_cast<float>(out.data[2 * bus + 1][first + i]);
      }
      sinks[bus]->Write(stereo.data(), count);
    }
    written += count;
    progress.Update(written);
  }
}

// Bytes the C library's heap has handed out and not taken back.
size_t HeapInUse()
{
  struct mallinfo2 info = mallinfo2();
  // Large blocks that the allocator maps separately are counted in hblkhd, not in uordblks, so
  // both are needed.
  return info.uordblks + info.hblkhd;
}

double PeakResidentMiB()
{
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports ru_maxrss in KiB.
  return usage.ru_maxrss / 1024.0;
}

int Render(const RenderOptions& options)
{
  Source source(options);

  // Measured once the source exists, so the input's own buffer does not count towards the plug-in.
  size_t heapBefore = HeapInUse();
  std::string error;
  auto host = Instance::Create(options.plugin, {}, error);
  if (!host)
    throw Failure(error);
  vst::AEffect* effect = host->Effect();
  if (options.doublePrecision ? !(effect->flags & vst::EffectFlag::kCanDoubleReplacing)
                              : !(effect->flags & vst::EffectFlag::kCanReplacing))
    throw Failure(std::string("the plug-in does not process in ") + (options.doublePrecision ? "double" : "single") +
                  " precision");

  std::string dir = options.outDir.empty() ? "." : options.outDir;
  while (dir.size() > 1 && dir.back() == '/')
    dir.pop_back();
  // Only full pairs count: 2 outputs give main alone, 5 give main and mid, and more than 6 still
  // give three files.
  int buses = std::min(kBuses, effect->numOutputs / 2);
  std::vector<std::string> paths;
  // With --discard the list stays empty, so no folder or file is made further down.
  for (int bus = 0; bus < buses && !options.discard; ++bus)
    paths.push_back(dir + "/" + kBusNames[bus] + ".wav");
  // Checked before any folder or file is created.
  RefuseToOverwriteInput(options.input, paths);
  if (!paths.empty())
    MakeFolders(dir);

  host->Open();
  printf("plug-in: %s (%s)\n", host->EffectName().c_str(), host->VendorString().c_str());
  printf("input:   %s, %.1f s at %d Hz\n", options.input.empty() ? "default mix" : options.input.c_str(),
         double(source.Frames()) / source.Rate(), source.Rate());
  // Rate, block size and precision are set before the parameters and Resume, so the latency and
  // heap figures below are for the settings used in the render.
  host->SetSampleRate(static_cast<float>(source.Rate()));
  host->SetBlockSize(options.block);
  host->SetProcessPrecision(options.doublePrecision ? vst::ProcessPrecision::kDouble : vst::ProcessPrecision::kSingle);
  for (const std::string& assignment : options.sets)
    SetParameter(*host, assignment);
  host->Resume();
  printf("latency: %d samples (compensated: the outputs are aligned with the input)\n", host->Latency());
  // Taken before the sinks exist, so their chunks are not counted; the host's own share is
  // subtracted.
  double instanceHeap =
    (double(HeapInUse()) - double(heapBefore) - double(Instance::OwnHeapBytes())) / (1024.0 * 1024.0);
  fflush(stdout);

  // Owns the sinks, so a Failure from here on destroys them and removes the files not yet
  // committed. RenderAll only borrows the plain pointers.
  std::vector<std::unique_ptr<Sink>> sinks;
  std::vector<Sink*> sinkPointers;
  for (const std::string& path : paths)
  {
    sinks.push_back(std::make_unique<Sink>(path, source.Rate()));
    sinkPointers.push_back(sinks.back().get());
  }

  auto start = std::chrono::steady_clock::now();
  if (options.doublePrecision)
    RenderAll<double>(*host, source, sinkPointers, options.block);
  else
    RenderAll<float>(*host, source, sinkPointers, options.block);
  // Covers processing, reading and any waiting for the writers, but not the final flush in Commit.
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  host->Suspend();
  host->Close();

  for (size_t bus = 0; bus < sinks.size(); ++bus)
  {
    // Files go into place one by one, so if a later commit fails, the earlier outputs remain.
    sinks[bus]->Commit();
    printf("%-8s %s\n", (std::string(kBusNames[bus]) + ":").c_str(), sinks[bus]->Path().c_str());
  }
  printf("time:    %.2f s for %.1f s of audio\n", seconds, double(source.Frames()) / source.Rate());
  printf("memory:  %.2f MiB of heap for the loaded plug-in after its reset, peak resident %.1f MiB\n", instanceHeap,
         PeakResidentMiB());
  return 0;
}

} // namespace

int RunRender(const Arguments& args)
{
  // Bad arguments also end here and return 1, whereas the info and editor commands return 2 for
  // them.
  try
  {
    return Render(ParseOptions(args));
  }
  catch (const Failure& failure)
  {
    fprintf(stderr, "vsthost render: %s\n", failure.what());
    return 1;
  }
}

} // namespace vsthost
