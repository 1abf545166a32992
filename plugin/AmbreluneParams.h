#pragma once
// Indices and option values of the plug-in's parameters and buses.

enum EParams
{
  kBypass = 0,
  kCenterSideMix,
  kLeftRightBalance,
  kOutputTrim,
  kOutputMode,
  kSpread,
  kRingSuppress,
  kNumParams
};

enum EOutputMode
{
  kAdjustable = 0,
  kMiddleCenter,
  kStereoSides,
  kLeftSide,
  kRightSide,
  kPowerMono,
  kNumOutputModes
};

enum ESpread
{
  kSpreadPower = 0,
  kSpreadLinear = 1
};

enum ERingSuppress
{
  kRingSuppressOff = 0,
  kRingSuppressOn = 1
};

enum EOutputBus
{
  kMainBus = 0,
  kMidBus = 1,
  kSideBus = 2
};
