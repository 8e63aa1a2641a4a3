/*
 * Declares the enumerations of the window layer, the sets built on some of them, the event
 * signatures as std::function types, and the modal result numbers. The enumerators take ordinal
 * values in the order they are written. Event parameters passed by reference (Key, Handled,
 * Accept, DragObject) let a handler change the key or send an answer back to whoever raised the
 * event. Modal results are plain ints, so any number can serve as a result.
 */
#pragma once
// Enumerations and event types shared by every control of the window layer.

#include "platform/graphics/Colors.h"
#include "platform/core/Object.h"
#include "platform/core/Set.h"

#include <QChar>
#include <functional>

// Forward declarations, so the event types can name these classes without including their headers.
class TControl;
class TWinControl;
class TDragObject;

using Char = QChar;
using TCursor = SmallInt;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
// Inline constexpr, so every unit that includes this header shares one definition of the set
// {akLeft, akTop}.
inline constexpr TAnchors DefaultAnchors{akLeft, akTop};

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// One set holds the modifier keys, the mouse buttons held and ssDouble together, so a single Shift
// argument reports all of them.
enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

enum TDragMode { dmManual, dmAutomatic };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

// This enum and TControlStateFlag are both unscoped in the same scope. A new flag in either must
// not reuse a name from the other, even though both use the cs prefix.
enum TControlStyleFlag {
  csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed,
  csSetCaption, csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible,
  csReplicatable, csNoStdEvents, csDisplayDragImage, csReflector, csActionClient,
  csMenuEvents, csNeedsBorderPaint, csParentBackground
};
using TControlStyle = TSet<TControlStyleFlag>;

enum TControlStateFlag {
  csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing,
  csCreating, csPaintCopy, csCustomPaint, csDestroyingHandle, csDocking
};
using TControlState = TSet<TControlStateFlag>;

// Event types, named as the system's code expects them.
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, Char& Key)>;
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta,
                                            TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;

// Modal results.
using TModalResult = int;
// MessageDlg returns the message box's answer unchanged as a modal result. These numbers must
// therefore keep their values.
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                       mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9,
                       mrYesToAll = 10, mrClose = 11;
