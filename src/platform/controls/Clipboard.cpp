/*
 * Wraps Qt's clipboard in one shared object that moves data as drag-and-drop data objects. When no
 * GUI application exists, each read returns an empty data object and each write does nothing.
 */
#include "platform/controls/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
QClipboard* QtClipboard() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                      : nullptr;
}
}  // namespace

TClipboard* Clipboard() {
  // A function-local static, so every caller shares one clipboard, built on first use.
  static TClipboard clipboard;
  return &clipboard;
}

TDataObject TClipboard::GetDataObject() const {
  QClipboard* c = QtClipboard();
  return c ? TDataObject::FromMimeData(c->mimeData()) : TDataObject();
}

void TClipboard::SetDataObject(const TDataObject& Data) {
  // Text is set through a data object, so text takes the same path as any other format.
  if (QClipboard* c = QtClipboard()) c->setMimeData(Data.ToMimeData());
}

String TClipboard::AsText() const { return GetDataObject().Text(); }

void TClipboard::SetAsText(const String& Value) {
  TDataObject d;
  d.SetText(Value);
  SetDataObject(d);
}

bool TClipboard::HasFormat(TClipFormat Format) const { return GetDataObject().HasFormat(Format); }

void TClipboard::Clear() {
  if (QClipboard* c = QtClipboard()) c->clear();
}
