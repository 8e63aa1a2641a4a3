#pragma once
// Which item lies under a point of the drawn text.

#include "html/HTMLData.h"

// The item under P when the data is drawn in R scrolled by Src; nullptr over
// empty space. Costs a search over the lines and a walk along one line.
TPyxHTMLItem* HTMLItemAt(const TPyxHTMLData& Data, TPoint P, TPoint Src, const TRect& R);
