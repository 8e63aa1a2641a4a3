#pragma once
// Cursor numbers with their classic values, and cursor handles for the
// Screen's table of cursors (custom cursors are registered by number).

#include "platform/controls/ControlTypes.h"

#include <memory>

class QCursor;
class QImage;

constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4,
                  crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9,
                  crUpArrow = -10, crHourGlass = -11, crDrag = -12, crNoDrop = -13,
                  crHSplit = -14, crVSplit = -15, crMultiDrag = -16, crSQLWait = -17,
                  crNo = -18, crAppStart = -19, crHelp = -20, crHandPoint = -21,
                  crSizeAll = -22, crSize = -22;

using HCURSOR = std::shared_ptr<const QCursor>;

// A cursor from a picture with its hot spot.
HCURSOR CreateCursorFromImage(const QImage& Image, int HotX, int HotY);

// Cursor identifiers for the type information ("crHandPoint" <-> -21).
bool CursorIdentToInt(const String& Ident, Int64& Value);
bool CursorIntToIdent(Int64 Value, String& Ident);
