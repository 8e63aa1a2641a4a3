#pragma once
// Shared vocabulary of the HTML text renderer: item kinds, the event types
// its owner binds to, and the limits that keep hostile texts harmless.

#include "platform/controls/ControlTypes.h"
#include "platform/controls/VirtualKeys.h"
#include "platform/core/Set.h"
#include "platform/core/Strings.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Font.h"

#include <functional>

class TBitmap;
class TPicture;
class TPyxHTMLItem;
class TPyxHTMLInputItem;
class TPyxHTMLData;

enum TPyxHTMLItemType {
  hitChar, hitSoftBreak, hitBreak, hitPara, hitBitmap, hitHR, hitLI, hitUL, hitOL, hitIndent,
  hitInput, hitControl, hitVar
};

enum TPyxHTMLInputType { itCheckBox, itRadioButton };

// Supplies a bitmap; the handler keeps ownership, the renderer takes a copy.
using TVuHTMLImageNeededEvent =
    std::function<void(TObject* Sender, const String& Src, TBitmap*& Image)>;
// Supplies the picture into a picture object the renderer owns.
using TPyxHTMLImageNeededEvent =
    std::function<void(TObject* Sender, const String& SourceName, TPicture* Image)>;
using TPyxHTMLVariableNeededEvent =
    std::function<void(TObject* Sender, const String& aVarName, String& aVarValue)>;
using TPyxHTMLTagFoundEvent = std::function<void(TObject* Sender, String& Tag, TPyxHTMLItem*& Item,
                                                 TStrings* Params, bool aClosing, bool aSupported)>;
using TPyxHTMLControlCreatedEvent = std::function<void(TObject* Sender, TObject* aControl)>;
using TPyxHTMLControlPositionNeededEvent =
    std::function<void(TObject* Sender, TObject* aControl, void* aData, int& X, int& Y)>;
using TPyxHTMLControlVisibilityEvent =
    std::function<void(TObject* Sender, TObject* aControl, void* aData, bool& aVisible)>;
using TPyxHTMLInputItemEvent = std::function<void(TObject* Sender, TPyxHTMLInputItem* InputItem)>;

namespace html_limits {
// Sizes from attributes are clamped to this many pixels: enough for any
// real picture or gap, small enough that sums of them never overflow.
constexpr int MaxAttrSize = 1000000;
// Font heights from "size" are clamped to this many pixels.
constexpr int MaxFontHeight = 500;
// Open "font" and list tags beyond this depth are not pushed.
constexpr int MaxNesting = 256;
}  // namespace html_limits
