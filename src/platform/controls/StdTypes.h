#pragma once
// What the standard controls share: the loading test that keeps code-set
// values from firing events, and the type information of their enumerations.

#include "platform/controls/ControlTypes.h"
#include "platform/core/TypInfo.h"

class TComponent;

// Whether a component is being loaded from a stream: values set then fire
// no events.
bool IsLoading(const TComponent* C);

const TTypeInfo* TypeInfoOf_TBorderStyle();
const TTypeInfo* TypeInfoOf_TAlignment();

class TCanvas;
// Fills a rectangle with a solid colour (a control's background).
void FillSolid(TCanvas* Canvas, const TRect& Rect, TColor Color);
