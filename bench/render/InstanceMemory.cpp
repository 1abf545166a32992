// Heap held by one plug-in instance after its reset, measured by our host around create, open,
// sample rate, block size and mains on: first for the instance that loads the library, then for a
// further instance in the same process (what each additional instance costs).
#include "VstHost.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

size_t HeapInUse()
{
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Heap after the new instance's reset minus heap before it was created; the instance stays open.
double InstanceHeapBytes(const std::string& plugin, float rate, std::unique_ptr<vsthost::Instance>& instance)
{
  size_t before = HeapInUse();
  std::string error;
  instance = vsthost::Instance::Create(plugin, {}, error);
  if (!instance)
  {
    fprintf(stderr, "bench_instance_memory: %s\n", error.c_str());
    exit(1);
  }
  instance->Open();
  instance->SetSampleRate(rate);
  instance->SetBlockSize(512);
  instance->Resume();
  // Our host's own record and call log are part of the host, not of the plug-in.
  return double(HeapInUse()) - double(before) - double(vsthost::Instance::OwnHeapBytes());
}

} // namespace

int main(int argc, char** argv)
{
  if (argc < 2 || argc > 3)
  {
    fputs("usage: bench_instance_memory PLUGIN.so [RATE]\n", stderr);
    return 2;
  }
  float rate = argc == 3 ? static_cast<float>(atof(argv[2])) : 192000.f;
  std::unique_ptr<vsthost::Instance> first, second;
  double loading = InstanceHeapBytes(argv[1], rate, first);
  double further = InstanceHeapBytes(argv[1], rate, second);
  printf("rate %.0f Hz, latency %d samples\n", rate, second->Latency());
  printf("first instance (loads the library): %.3f MB heap\n", loading / 1e6);
  printf("each further instance:              %.3f MB heap\n", further / 1e6);
  return 0;
}
