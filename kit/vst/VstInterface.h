/*
 * Fixes the memory layout and the numbers that two separately built binaries must agree on. A host
 * calls an EntryPoint with its own callback and gets back an AEffect. From then on it drives the
 * plug-in through the function pointers in that record, while the plug-in answers or asks through
 * the callback, which has the dispatcher's signature. The opcode chooses what the untyped
 * arguments of such a call mean. The assertions stop the build when a record's layout drifts.
 */
#pragma once
// The VST 2.4 binary interface between a host and a plug-in on Linux x86-64:
// the effect record, the callback signatures, the opcodes both sides use and
// the pin-properties record. Shared by the plug-in wrapper and our test host.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vst
{

// Declared ahead because the callback types take a pointer to the record, and the record in turn
// holds pointers of those types.
struct AEffect;

using Dispatcher = intptr_t (*)(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
using HostCallback = Dispatcher;
using ProcessFloat = void (*)(AEffect* effect, float** inputs, float** outputs, int32_t frames);
using ProcessDouble = void (*)(AEffect* effect, double** inputs, double** outputs, int32_t frames);
using SetParameter = void (*)(AEffect* effect, int32_t index, float normalised);
using GetParameter = float (*)(AEffect* effect, int32_t index);
using EntryPoint = AEffect* (*)(HostCallback host);

// Four characters packed with the first in the most significant byte.
constexpr int32_t FourCC(const char (&code)[5])
{
  // The step through unsigned char keeps a character above 0x7F from sign-extending over the bytes
  // before it, and shifting as uint32_t keeps the top byte out of signed overflow.
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
                              static_cast<uint32_t>(static_cast<unsigned char>(code[3])));
}

// Packs to 0x56737450: 'V' is 0x56, 's' 0x73, 't' 0x74 and 'P' 0x50.
constexpr int32_t kEffectMagic = FourCC("VstP");
constexpr int32_t kVstVersion = 2400;

// Both sides read this record by offset, so the order and width of the fields are part of the
// interface: none may be added, removed or retyped, not even those the code has no use for.
struct AEffect
{
  // Four bytes of padding follow, since the pointer after it needs 8-byte alignment; flags is
  // followed by the same gap.
  int32_t magic;
  Dispatcher dispatcher;
  ProcessFloat processAccumulating;
  SetParameter setParameter;
  GetParameter getParameter;
  int32_t numPrograms;
  int32_t numParams;
  int32_t numInputs;
  int32_t numOutputs;
  // A combination of EffectFlag bits.
  int32_t flags;
  intptr_t reserved1;
  intptr_t reserved2;
  int32_t initialDelay;
  int32_t realQualities;
  int32_t offQualities;
  float ioRatio;
  void* object;
  void* user;
  int32_t uniqueId;
  int32_t version;
  ProcessFloat processReplacing;
  ProcessDouble processDoubleReplacing;
  // Fills the record from offset 136 up to its full 192 bytes.
  char future[56];
};

// These numbers hold for 8-byte pointers; a 32-bit build stops here instead of producing a record
// the host would misread.
static_assert(sizeof(AEffect) == 192, "effect record size");
static_assert(offsetof(AEffect, dispatcher) == 8, "dispatcher offset");
static_assert(offsetof(AEffect, numPrograms) == 40, "program count offset");
static_assert(offsetof(AEffect, flags) == 56, "flags offset");
static_assert(offsetof(AEffect, initialDelay) == 80, "initial delay offset");
static_assert(offsetof(AEffect, object) == 96, "object offset");
static_assert(offsetof(AEffect, uniqueId) == 112, "unique id offset");
static_assert(offsetof(AEffect, processReplacing) == 120, "replacing process offset");
static_assert(offsetof(AEffect, processDoubleReplacing) == 128, "double replacing process offset");
static_assert(offsetof(AEffect, future) == 136, "reserved tail offset");

namespace EffectFlag
{
// Each flag is one bit, to be joined with OR: an editor plus replacing processing gives 1 + 16 =
// 17. The unused positions between them must stay unused.
constexpr int32_t kHasEditor = 1 << 0;
constexpr int32_t kCanReplacing = 1 << 4;
constexpr int32_t kProgramChunks = 1 << 5;
constexpr int32_t kIsSynth = 1 << 8;
constexpr int32_t kNoSoundInStop = 1 << 9;
constexpr int32_t kCanDoubleReplacing = 1 << 12;
} // namespace EffectFlag

// Requests a host sends through the plug-in's dispatcher.
namespace EffectOp
{
// The values travel between binaries, so they must not be renumbered to close the gaps.
constexpr int32_t kOpen = 0;
constexpr int32_t kClose = 1;
constexpr int32_t kSetProgram = 2;
constexpr int32_t kGetProgram = 3;
constexpr int32_t kSetProgramName = 4;
constexpr int32_t kGetProgramName = 5;
constexpr int32_t kGetParamLabel = 6;
constexpr int32_t kGetParamDisplay = 7;
constexpr int32_t kGetParamName = 8;
constexpr int32_t kSetSampleRate = 10;
constexpr int32_t kSetBlockSize = 11;
constexpr int32_t kMainsChanged = 12;
constexpr int32_t kEditGetRect = 13;
constexpr int32_t kEditOpen = 14;
constexpr int32_t kEditClose = 15;
constexpr int32_t kEditIdle = 19;
constexpr int32_t kGetChunk = 23;
constexpr int32_t kSetChunk = 24;
constexpr int32_t kProcessEvents = 25;
constexpr int32_t kCanBeAutomated = 26;
constexpr int32_t kString2Parameter = 27;
constexpr int32_t kGetProgramNameIndexed = 29;
constexpr int32_t kGetInputProperties = 33;
constexpr int32_t kGetOutputProperties = 34;
constexpr int32_t kGetPlugCategory = 35;
constexpr int32_t kSetSpeakerArrangement = 42;
constexpr int32_t kSetBypass = 44;
constexpr int32_t kGetEffectName = 45;
constexpr int32_t kGetVendorString = 47;
constexpr int32_t kGetProductString = 48;
constexpr int32_t kGetVendorVersion = 49;
constexpr int32_t kVendorSpecific = 50;
constexpr int32_t kCanDo = 51;
constexpr int32_t kGetTailSize = 52;
constexpr int32_t kIdle = 53;
constexpr int32_t kGetParameterProperties = 56;
constexpr int32_t kGetVstVersion = 58;
constexpr int32_t kEditKeyDown = 59;
constexpr int32_t kEditKeyUp = 60;
constexpr int32_t kBeginSetProgram = 67;
constexpr int32_t kEndSetProgram = 68;
constexpr int32_t kStartProcess = 71;
constexpr int32_t kStopProcess = 72;
constexpr int32_t kSetProcessPrecision = 77;
constexpr int32_t kGetNumMidiInputChannels = 78;
constexpr int32_t kGetNumMidiOutputChannels = 79;
} // namespace EffectOp

// Requests a plug-in sends through the host's callback.
namespace HostOp
{
// A separate numbering from EffectOp: the direction of the call decides which applies. kIdle, for
// instance, is 3 here but 53 there, and kCanDo is 37 here but 51 there.
constexpr int32_t kAutomate = 0;
constexpr int32_t kVersion = 1;
constexpr int32_t kCurrentId = 2;
constexpr int32_t kIdle = 3;
constexpr int32_t kGetTime = 7;
constexpr int32_t kIOChanged = 13;
constexpr int32_t kSizeWindow = 15;
constexpr int32_t kGetSampleRate = 16;
constexpr int32_t kGetBlockSize = 17;
constexpr int32_t kGetCurrentProcessLevel = 23;
constexpr int32_t kGetVendorString = 32;
constexpr int32_t kGetProductString = 33;
constexpr int32_t kGetVendorVersion = 34;
constexpr int32_t kCanDo = 37;
constexpr int32_t kUpdateDisplay = 42;
constexpr int32_t kBeginEdit = 43;
constexpr int32_t kEndEdit = 44;
} // namespace HostOp

namespace PlugCategory
{
constexpr int32_t kUnknown = 0;
constexpr int32_t kEffect = 1;
constexpr int32_t kSynth = 2;
} // namespace PlugCategory

namespace ProcessPrecision
{
// Typed like the dispatcher's value argument, so that the two compare without a conversion.
constexpr intptr_t kSingle = 0;
constexpr intptr_t kDouble = 1;
} // namespace ProcessPrecision

// Buffer sizes the interface documents for the strings it passes.
constexpr size_t kProgramNameSize = 24;
// As the size given to CopyString this includes the terminator, which leaves seven characters of
// text.
constexpr size_t kParamStringSize = 8;
constexpr size_t kEffectNameSize = 32;
constexpr size_t kVendorStringSize = 64;
constexpr size_t kProductStringSize = 64;
constexpr size_t kPinLabelSize = 64;
constexpr size_t kPinShortLabelSize = 8;

namespace PinFlag
{
// Bits again: an active pin of a stereo pair carries 1 + 2 = 3.
constexpr int32_t kIsActive = 1;
constexpr int32_t kIsStereo = 2;
constexpr int32_t kUseSpeaker = 4;
} // namespace PinFlag

// Another record shared by layout: 64 + 4 + 4 + 8 + 48 bytes make the 128 asserted below, with no
// padding between the fields.
struct PinProperties
{
  char label[kPinLabelSize];
  int32_t flags;
  int32_t arrangementType;
  char shortLabel[kPinShortLabelSize];
  char reserved[48];
};

static_assert(sizeof(PinProperties) == 128, "pin properties size");

// The editor's rectangle as opcode 13 hands it out.
struct EditorRect
{
  // The vertical edge comes first in each pair: an editor 363 wide and 231 high at the origin is
  // 0, 0, 231, 363.
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
};

// Copies at most size - 1 characters of src into dst and always terminates it.
inline void CopyString(char* dst, const char* src, size_t size)
{
  // With a size of 0 there is no room even for the terminator, and size - 1 below would wrap round
  // to the largest size_t.
  if (!dst || size == 0)
    return;
  // The search stops after size - 1 bytes, so a longer text is cut: "Center/Side Mix" with size 8
  // becomes "Center/". A null src counts as empty text.
  size_t n = src ? strnlen(src, size - 1) : 0;
  // memcpy needs a valid pointer even for zero bytes, hence the empty literal in place of null.
  // The two buffers must not overlap, and bytes of dst beyond the terminator keep their old
  // content.
  memcpy(dst, src ? src : "", n);
  dst[n] = '\0';
}

} // namespace vst
