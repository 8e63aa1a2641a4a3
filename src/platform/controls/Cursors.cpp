/*
 * Builds cursor handles from images and converts between cursor numbers and their identifier
 * strings in both directions. Both conversions use one fixed table, scanned from its start.
 */
#include "platform/controls/Cursors.h"

#include "platform/core/SysUtils.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <iterator>

// The image becomes a pixmap inside a QCursor with the given hot spot. The handle points to a
// const cursor, so every holder shares one unchanged cursor.
HCURSOR CreateCursorFromImage(const QImage& Image, int HotX, int HotY) {
  return std::make_shared<const QCursor>(QPixmap::fromImage(Image), HotX, HotY);
}

namespace {
struct CursorName {
  TCursor Value;
  const char* Name;
};
// crSize has the same number as crSizeAll (-22) but no entry here. So -22 converts to "crSizeAll",
// and the text "crSize" is not recognised.
constexpr CursorName Names[] = {
    {crDefault, "crDefault"}, {crNone, "crNone"}, {crArrow, "crArrow"}, {crCross, "crCross"},
    {crIBeam, "crIBeam"}, {crSizeNESW, "crSizeNESW"}, {crSizeNS, "crSizeNS"},
    {crSizeNWSE, "crSizeNWSE"}, {crSizeWE, "crSizeWE"}, {crUpArrow, "crUpArrow"},
    {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"}, {crNoDrop, "crNoDrop"},
    {crHSplit, "crHSplit"}, {crVSplit, "crVSplit"}, {crMultiDrag, "crMultiDrag"},
    {crSQLWait, "crSQLWait"}, {crNo, "crNo"}, {crAppStart, "crAppStart"}, {crHelp, "crHelp"},
    {crHandPoint, "crHandPoint"}, {crSizeAll, "crSizeAll"}};
}  // namespace

// Matches with SameText, and the first matching entry wins. On false, Value is left unchanged.
bool CursorIdentToInt(const String& Ident, Int64& Value) {
  for (const auto& n : Names)
    if (SameText(Ident, QString::fromLatin1(n.Name))) {
      Value = n.Value;
      return true;
    }
  return false;
}

// Converts by exact number. Ident is written only when the number is in the table.
bool CursorIntToIdent(Int64 Value, String& Ident) {
  for (const auto& n : Names)
    if (n.Value == Value) {
      Ident = QString::fromLatin1(n.Name);
      return true;
    }
  return false;
}
