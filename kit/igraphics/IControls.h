#pragma once
// Every kit control.

#include "IBitmapControl.h"
#include "ICornerResizerControl.h"
#include "IKnobControls.h"
#include "ISliderControls.h"
#include "ISwitchControls.h"
#include "IVRadioButtonControl.h"
