// Save and Restore of the header's layout in the settings store.

#include "controls/VuIni.h"
#include "header/VuHeaderModel.h"

namespace {
// The key is the storage path, the store's delimiter, then "VuHeader".
String HeaderKey(const TVuHeaderModel& h, const TVuIniFile& s) {
  return h.StoragePath() + s.Delimiter() + QStringLiteral("VuHeader");
}
String SectionKey(int i) { return QStringLiteral("Section") + QString::number(i); }
}  // namespace

// Without storage nothing is written. The key is opened with creation allowed, and the previously
// current key is opened again at the end.
void TVuHeaderModel::Save() {
  if (!FStorage) return;
  const String key = HeaderKey(*this, *FStorage);
  const String previous = FStorage->CurrentKey();
  if (!FStorage->OpenKey(key, true)) return;
  FStorage->WriteInteger(String(), QStringLiteral("Width"), Width());
  // Each section's values go under its own subkey named Section plus i.
  for (int i = 0; i < FSections->Count(); ++i) {
    TVuHeaderSection* s = FSections->Item(i);
    if (!s) continue;
    const String sub = SectionKey(i);
    FStorage->WriteBool(sub, QStringLiteral("Visible"), s->Visible());
    FStorage->WriteBool(sub, QStringLiteral("Expanded"), s->Expanded());
    FStorage->WriteInteger(sub, QStringLiteral("Width"), s->Width());
    FStorage->WriteInteger(sub, QStringLiteral("Align"), s->Alignment());
    FStorage->WriteInteger(sub, QStringLiteral("SortOrder"), s->SortMode());
  }
  FStorage->OpenKey(previous, false);
}

// The key is opened without creation, so a missing key leaves the header untouched.
void TVuHeaderModel::Restore() {
  if (!FStorage) return;
  const String key = HeaderKey(*this, *FStorage);
  const String previous = FStorage->CurrentKey();
  if (!FStorage->OpenKey(key, false)) return;
  TScopedFlag restoring(FRestoring);
  THeaderUpdate lock(this);
  int storedWidth = 0;
  // The stored width defaults to the current width, so a missing entry gives a scale of 1.
  FStorage->ReadInteger(String(), QStringLiteral("Width"), storedWidth, Width());
  for (int i = 0; i < FSections->Count(); ++i) {
    TVuHeaderSection* s = FSections->Item(i);
    if (!s) continue;
    const String sub = SectionKey(i);
    // Every default is the current value, except alignment, whose default 0 applies only if it
    // falls in range.
    bool visible = s->Visible(), expanded = s->Expanded();
    int width = s->Width(), align = 0, sort = s->SortMode();
    FStorage->ReadBool(sub, QStringLiteral("Visible"), visible, s->Visible());
    FStorage->ReadBool(sub, QStringLiteral("Expanded"), expanded, s->Expanded());
    FStorage->ReadInteger(sub, QStringLiteral("Width"), width, s->Width());
    FStorage->ReadInteger(sub, QStringLiteral("Align"), align, 0);
    FStorage->ReadInteger(sub, QStringLiteral("SortOrder"), sort, s->SortMode());
    // Values from outside: ordinals out of range keep the current value.
    if (align >= hsaLeft && align <= hsaRight) s->FAlignment = TVuSAlignment(align);
    // Visibility is written to the field directly rather than through a setter.
    s->FVisible = visible;
    s->SetExpanded(expanded);
    // A stored header width of 0 (or less) cannot be scaled from: the width
    // is taken as stored.
    if (StickySections() && s->Resizable() && storedWidth > 0)
      width = int(Int64(width) * Width() / storedWidth);
    s->SetWidth(width);
    if (sort >= hsmNone && sort <= hsmDescend) s->SetSortMode(TVuSSortMode(sort));
  }
  FSections->GeometryChanged();
  FStorage->OpenKey(previous, false);
  // Shares are marked again after every width has been set.
  if (StickySections()) MarkStickySections();
}
