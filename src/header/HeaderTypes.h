#pragma once
// Enumerations, events and the error type of the header model.

#include "cells/CellTypes.h"
#include "platform/core/Core.h"
#include "platform/core/ScopeEnd.h"

#include <functional>

enum TVuSAlignment { hsaLeft, hsaCenter, hsaRight };
enum TVuSSortMode { hsmNone, hsmAscend, hsmDescend };
enum TSectionChangeMode {
  scmCaption, scmFieldName, scmFieldType, scmAlign, scmStyle, scmEditable, scmPassword
};
// Vertical placement of a caption. Belongs with the platform's text helpers
// once they publish one; kept here until then.
enum TTextLayout { tlTop, tlCenter, tlBottom };

VU_DECLARE_EXCEPTION(EVuHeaderError, Exception)

class TVuHeaderSection;
class TVuXHeaderCell;

using TVuSectionEvent = std::function<void(TObject* Sender, TVuHeaderSection* Section)>;
using TVuSectionMoveEvent =
    std::function<void(TObject* Sender, TVuHeaderSection* Section, int OldPos, int NewPos)>;
using TVuHeaderLookupEvent =
    std::function<void(TObject* Sender, TVuHeaderSection* Section, String& Text)>;
using TVuHeaderLookupDoneEvent = std::function<void(TObject* Sender, TVuHeaderSection* Section,
                                                    const String& Text, bool Accepted)>;
using TVuSectionChangeEvent = std::function<void(TObject* Sender, TVuHeaderSection* Section,
                                                 TSectionChangeMode Change)>;
