#pragma once
// The clipboard, over Qt's, with the data-object formats of drag and drop.

#include "platform/controls/OleDragDrop.h"

class TClipboard {
 public:
  String AsText() const;
  void SetAsText(const String& Value);
  bool HasFormat(TClipFormat Format) const;
  void Clear();
  TDataObject GetDataObject() const;
  void SetDataObject(const TDataObject& Data);
  // Nested opening keeps several changes together; the classic calls are kept
  // for code that brackets its changes with them.
  void Open() { ++FOpenCount; }
  void Close() {
    if (FOpenCount > 0) --FOpenCount;
  }

 private:
  int FOpenCount = 0;
};

TClipboard* Clipboard();
