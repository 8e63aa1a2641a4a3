#pragma once
// System metrics and settings with fixed classic values, so that geometry
// does not depend on the desktop the program runs on.

#include "platform/core/Types.h"

constexpr int SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3,
              SM_CYCAPTION = 4, SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CXDLGFRAME = 7,
              SM_CYDLGFRAME = 8, SM_CYVTHUMB = 9, SM_CXHTHUMB = 10, SM_CXICON = 11,
              SM_CYICON = 12, SM_CXCURSOR = 13, SM_CYCURSOR = 14, SM_CYMENU = 15,
              SM_CYVSCROLL = 20, SM_CXHSCROLL = 21, SM_CXFRAME = 32, SM_CYFRAME = 33,
              SM_CXDOUBLECLK = 36, SM_CYDOUBLECLK = 37, SM_CXEDGE = 45, SM_CYEDGE = 46,
              SM_CXSMICON = 49, SM_CYSMICON = 50, SM_CXDRAG = 68, SM_CYDRAG = 69,
              SM_MOUSEWHEELPRESENT = 75;

int GetSystemMetrics(int Index);
Cardinal GetDoubleClickTime();

// SystemParametersInfo's settings that the controls read, and the ones a
// program (or a test) may change: keyboard delay (0..3), keyboard speed
// (0..31) and wheel lines (0..100).
constexpr int SPI_GETKEYBOARDSPEED = 0x000A, SPI_SETKEYBOARDSPEED = 0x000B,
              SPI_GETKEYBOARDDELAY = 0x0016, SPI_SETKEYBOARDDELAY = 0x0017,
              SPI_GETWHEELSCROLLLINES = 0x0068, SPI_SETWHEELSCROLLLINES = 0x0069,
              SPI_GETDROPSHADOW = 0x1024;
// A GET action writes the setting's value to Value; a SET action takes
// Value (clamped to the setting's range). False for a setting not kept here.
bool SystemParametersInfo(int Action, int& Value);

// The keyboard delay setting (0..3) in milliseconds: (setting + 1) x 250.
Cardinal KeyboardDelayMs();
// The keyboard speed setting (0..31) as a repeat interval: 1000 div (setting + 1).
Cardinal KeyboardRepeatMs();
