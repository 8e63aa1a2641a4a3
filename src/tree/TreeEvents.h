/*
 * Declares the handler types of the tree's events as std::function aliases, each taking the
 * sending object first, so a handler can be a lambda, a bound member or left empty. The tree tests
 * a handler before calling it, as its Trigger methods do, so an unset event is simply skipped.
 * Parameters passed by non-const reference (AllowChange, CanEdit, ImageIndex, Text, Size, res and
 * the like) are answers: the caller fills them with a starting value, the handler may overwrite
 * them, and the caller reads them back, as ApplyVisFilter does with Hidden.
 */
#pragma once
// Event types of the tree that name the tree's own classes. Parameter names
// follow the events' documented parameters; "var" parameters are references.

#include "cells/CellTypes.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/ScrollBox.h"
#include "tree/TreeTypes.h"

// Forward declarations are enough here because the aliases below use these classes only through
// pointers and references; the full types come with the code that fires or handles the events.
class TCanvas;
class TStream;
class TVuXTreeCell;
class TVuXCustomTreeCell;
class TVuXCellStyle;
// Header events hand over the TVuHeaderSection itself, while most item and cell events name a
// column only by its SectionIndex.
class TVuHeaderSection;
class TVuXHeaderCell;
class TCustomVuXTree;
// TVuXOnShowHintEvent gives a handler the hint text, the mouse position and DoShowHint by
// reference, together with the hint window, so it can change what is shown, where, and whether a
// hint appears.
class THintWindow;
// TVuHTMLImageNeededEvent passes the image as TBitmap*& so the handler can supply a bitmap for the
// Src named in an HTML text; the link events pass HRef by const reference and only report.
class TBitmap;
class TControl;
// TVuXOnCompareItems returns its verdict through res rather than a return value, like the other
// events' answers, and TVuXItemCheckStateChangingEvent lets a handler rewrite newValue or clear
// AllowChange before the check state moves.
class TVuXTreeItemStaticDataEx;

using TVuXOnCellChangeEvent = std::function<void(TObject* Sender, TVuXTreeItem* Item,
                                                 TVuXTreeCell* Cell, TItemChangeMode Mode)>;
using TVuXOnCellDeletionEvent = std::function<void(TObject* Sender, TVuXCustomTreeCell* Cell)>;
using TVuXStyleNeededEvent = std::function<void(TObject* Sender, TVuXTreeItem* Item,
                                                int SectionIndex, TVuXCellStyle* Style)>;
// Application data of an item (Sender = the tree) or of a cell style
// (Sender = the style's item) in the item stream.
using TVuXItemSaveEvent = std::function<void(TObject* Sender, TStream& Stream, TVuXTreeItem* Item)>;
using TVuXCellStyleSaveEvent =
    std::function<void(TObject* Sender, TStream& Stream, TVuXCellStyle* Style)>;
using TVuXTextNeededEvent =
    std::function<void(TObject* Sender, TVuXTreeItem* Item, int SectionIndex, String& Text)>;
using TVuXVirtualHintNeededEvent =
    std::function<void(TObject* Sender, TVuXTreeItem* Item, String& Hint)>;
using TColumnNotifyEvent = std::function<void(TObject* Sender, int SectionIndex)>;
using TVuXHeaderColumnMoveEvent =
    std::function<void(TObject* Sender, TVuHeaderSection* Section, int OldPos, int NewPos)>;
using TVuXItemCheckStateChangingEvent =
    std::function<void(TObject* Sender, TVuXTreeItem* Item, TCheckBoxState OldValue,
                       TCheckBoxState& newValue, bool& AllowChange)>;
using TVuXApplyVisFilterEvent =
    std::function<void(TObject* Sender, TVuXTreeItem* Item, bool& Hidden)>;
using TVuXOnCompareItems =
    std::function<void(TObject* Sender, TVuXTreeItem* Item1, TVuXTreeItem* Item2, int& res)>;

// --- Painting and measuring ---------------------------------------------------------------
using TVuXOnItemDrawEvent = std::function<void(TObject* Sender, TVuXTreeItem* Item,
                                               TCanvas* Surface, TRect R, int SectionIndex)>;
using TVuXOnCellDrawEvent =
    std::function<void(TObject* ASender, TVuXTreeCell* ACell, TCanvas* ACanvas, TRect R)>;
using TVuXTreeItemPostDrawEvent = std::function<void(
    TObject* Sender, TCanvas* Canvas, TVuXTreeItem* Item, TRect ItemRect, bool& DrawFocusRect)>;
using TVuXOnPicDrawEvent =
    std::function<void(TObject* Sender, TVuXTreeItem* Item, int& ImageIndex)>;
using TVuXOnCellPicDrawEvent = std::function<void(TObject* Sender, TVuXTreeItem* Item,
                                                  int SectionIndex, int& ImageIndex)>;
using TVuXMeasureItemPartEvent =
    std::function<void(TObject* Sender, TVuXTreeItem* Item, int PartIndex, TPoint& Size)>;
using TVuXHotTrackEvent =
    std::function<void(TObject* Sender, TVuXTreeItem* OldItem, TVuXTreeItem* NewItem)>;
using TVuXScrollEvent =
    std::function<void(TObject* Sender, TScrollBarKind ScrollBarKind, int ScrollCode)>;
using TVuXOnShowHintEvent = std::function<void(
    TObject* Sender, TVuXTreeItem* Item, TVuHeaderSection* Section, String& Text,
    THintWindow* HintWindow, TPoint& MousePos, bool& DoShowHint)>;

// --- Editing ------------------------------------------------------------------------------------
using TVuXTryEditEvent = std::function<void(TObject* Sender, TVuXTreeItem* Item, int SectionIndex,
                                            TVuFieldType& CellType, bool& CanEdit)>;
using TVuXOnEndEditEvent = std::function<void(TObject* Sender, TVuXTreeItem* Item,
                                              TVuHeaderSection* Section, bool Canceled)>;

// --- Header -----------------------------------------------------------------------------------
using TVuXSectionRedrawEvent = std::function<void(TObject* Sender, TCanvas* Canvas,
                                                  TVuHeaderSection* Section, TRect R, bool Pressed)>;
using TVuXHeaderSectionEvent = std::function<void(TObject* Sender, TVuHeaderSection* Section)>;
using TMeasureSectionEvent =
    std::function<void(TObject* Sender, TVuHeaderSection* Section, TPoint& Size)>;
using TVuXHeaderSectionCellEvent =
    std::function<void(TObject* Sender, TVuHeaderSection* Section, TVuXHeaderCell* Cell)>;

// --- Drag and drop and HTML ---------------------------------------------------------------------
using TVuXTreeItemDragTargetEvent = std::function<void(TObject* Sender, TVuXTreeItem* Item,
                                                       TRect ItemRect, int X, int Y)>;
using TVuXCanDragEvent = std::function<void(TObject* Sender, TVuXTreeItem* Item, bool& CanDrag)>;
using TVuHTMLImageNeededEvent =
    std::function<void(TObject* Sender, const String& Src, TBitmap*& Image)>;
using TVuHTMLLinkClickEvent = std::function<void(TObject* Sender, const String& HRef)>;
using TVuHTMLLinkOverEvent = std::function<void(TObject* Sender, const String& HRef, int X, int Y)>;
