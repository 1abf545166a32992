// vsthost: a small VST 2.4 host for inspecting a plug-in, rendering WAV files through it and
// opening its editor.
#include "Commands.h"

#include <cstdio>
#include <cstring>

namespace
{
const char* kUsage =
  "usage:\n"
  "  vsthost info PLUGIN.so\n"
  "  vsthost render PLUGIN.so [--in IN.wav] [--out-dir DIR] [--set NAME=VALUE ...] [--rate HZ]\n"
  "                 [--block N] [--precision single|double] [--discard]\n"
  "  vsthost editor PLUGIN.so [--seconds N] [--product NAME]\n";
}

int main(int argc, char** argv)
{
  if (argc < 2)
  {
    fputs(kUsage, stderr);
    return 2;
  }
  vsthost::Arguments args(argv + 2, argv + argc);
  if (strcmp(argv[1], "info") == 0)
    return vsthost::RunInfo(args);
  if (strcmp(argv[1], "render") == 0)
    return vsthost::RunRender(args);
  if (strcmp(argv[1], "editor") == 0)
    return vsthost::RunEditor(args);
  if (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0)
  {
    fputs(kUsage, stdout);
    return 0;
  }
  fprintf(stderr, "vsthost: unknown command \"%s\"\n%s", argv[1], kUsage);
  return 2;
}
