#pragma once
// TVuHeaderSection: one column of the header.
//
// A section has two numbers: its Index, an identity that moving leaves alone
// (the tree binds its item cells to it), and its Position, the place in the
// visual order. Both are read in the collection's public numbering, which in
// the tree's header leaves out the hidden gutter section (see
// HeaderNumbering.h). Setters tell the header through its notification
// operations; fields set by the stream readers and Assign bypass them.

#include "platform/core/Strings.h"
#include "platform/graphics/Colors.h"
#include "header/HeaderTypes.h"

#include <memory>

class TVuHeaderModel;
class TVuHeaderSections;

// Width bounds never go beyond this, so that the sums of many section widths
// stay far inside the integer range.
constexpr int VuMaxSectionWidth = 1000000;


class TVuHeaderSection : public TPersistent {
 public:
  explicit TVuHeaderSection(TVuHeaderSections* ACollection);
  ~TVuHeaderSection() override;

  TVuHeaderSections* Collection() const { return FCollection; }
  TVuHeaderModel* Owner() const;
  void Assign(TPersistent* Source) override;

  // --- Numbering (public numbering of the collection) ------------------------
  int Index() const;
  int Position() const;
  // Raw Index as stored in the stream and used by the lookup maps.
  int RawIndex() const { return FIndex; }
  bool Locked() const;

  // --- Geometry ------------------------------------------------------------------
  int Left() const;
  int Right() const;
  int Top() const { return 0; }
  int Bottom() const;
  // Own flag and, with a parent, the parent visible and expanded.
  bool EffectiveVisible() const;

  // --- Published properties --------------------------------------------------------
  String Text() const { return GetText(); }
  void SetText(const String& Value) { SetTextValue(Value); }
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  int MinWidth() const { return FMinWidth; }
  void SetMinWidth(int Value);
  int MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  TVuSAlignment Alignment() const { return FAlignment; }
  virtual void SetAlignment(TVuSAlignment Value);
  TVuSAlignment PictureAlign() const { return FPictureAlign; }
  void SetPictureAlign(TVuSAlignment Value);
  TVuSectionStyle Style() const { return FStyle; }
  void SetStyle(TVuSectionStyle Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  TVuSSortMode SortMode() const { return FSortMode; }
  virtual void SetSortMode(TVuSSortMode Value);
  bool ShowSortMark() const { return FShowSortMark; }
  void SetShowSortMark(bool Value);
  bool AllowClick() const { return FAllowClick; }
  void SetAllowClick(bool Value) { FAllowClick = Value; }
  bool ClickSelect() const { return FClickSelect; }
  void SetClickSelect(bool Value) { FClickSelect = Value; }
  bool Resizable() const { return FResizable; }
  void SetResizable(bool Value);
  bool Expandable() const { return FExpandable; }
  void SetExpandable(bool Value);
  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool Value);
  TVuHeaderSection* ParentSection() const { return FParentSection; }
  void SetParentSection(TVuHeaderSection* Value);
  // Whether Value may become the parent: not itself and not a descendant.
  bool CanHaveParent(const TVuHeaderSection* Value) const;
  bool LookupEnabled() const { return FLookupEnabled; }
  void SetLookupEnabled(bool Value);
  TStringList* LookupHistory() const { return FLookupHistory.get(); }
  bool FilterEnabled() const { return FFilterEnabled; }
  void SetFilterEnabled(bool Value);
  bool FilterIsActive() const { return FFilterIsActive; }
  void SetFilterIsActive(bool Value);
  String FieldName() const { return FFieldName; }
  void SetFieldName(const String& Value);
  TVuFieldType FieldType() const { return FFieldType; }
  void SetFieldType(TVuFieldType Value);
  bool Editable() const { return FEditable; }
  void SetEditable(bool Value);
  bool Password() const { return FPassword; }
  void SetPassword(bool Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TColor FontColor() const { return FFontColor; }
  void SetFontColor(TColor Value);
  bool UseMainStyle() const { return FUseMainStyle; }
  void SetUseMainStyle(bool Value);
  TTextLayout TextLayout() const { return FTextLayout; }
  void SetTextLayout(TTextLayout Value);
  String Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  TComponent* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TComponent* Value);
  const String& PopupName() const { return FPopupName; }
  int Tag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }
  Pointer Data() const { return FData; }
  void SetData(Pointer Value) { FData = Value; }

  // Index before the deletions of the header's current update, -1 for a
  // section added since; read while the deletion notice runs.
  int IndexBeforeDeletion() const { return FIndexBeforeDeletion; }
  // Share of the elastic width in sticky mode.
  float StickySize() const { return FStickySize; }

  // Repaints the section's rectangle when visible and the header has a window.
  virtual void UpdateSection();
  // Opens the lookup box; the header control supplies it.
  void ShowLookup();

  TNotifyEvent FOnResize;

 protected:
  virtual String GetText() const { return FText; }
  virtual void SetTextValue(const String& Value);
  // Caption storage without notifications (the stream readers and Assign).
  virtual void StoreText(const String& Value) { FText = Value; }

 private:
  friend class TVuHeaderSections;
  friend class TVuHeaderModel;
  friend class TVuSectionRecord;
  friend class TVuXHeaderSections;

  void RequestAutoSize();
  void GeometryChanged();

  TVuHeaderSections* FCollection;
  String FText;
  int FWidth = 120;
  int FMinWidth = 0;
  int FMaxWidth = 10000;
  bool FAutoSize = false;
  bool FVisible = true;
  TVuSAlignment FAlignment = hsaLeft;
  TVuSAlignment FPictureAlign = hsaLeft;
  TVuSectionStyle FStyle = vuhsText;
  int FImageIndex = -1;
  TVuSSortMode FSortMode = hsmNone;
  bool FShowSortMark = true;
  bool FAllowClick = true;
  bool FClickSelect = true;
  bool FResizable = true;
  bool FExpandable = false;
  bool FExpanded = false;
  TVuHeaderSection* FParentSection = nullptr;
  bool FLookupEnabled = false;
  std::unique_ptr<TStringList> FLookupHistory;
  bool FFilterEnabled = false;
  bool FFilterIsActive = false;
  String FFieldName;
  TVuFieldType FFieldType = sftText;
  bool FEditable = false;
  bool FPassword = false;
  bool FParentColor = true;
  TColor FColor = 0;
  TColor FFontColor = 0;
  bool FUseMainStyle = false;
  TTextLayout FTextLayout = tlCenter;
  String FHint;
  TComponent* FPopupMenu = nullptr;
  String FPopupName;
  int FTag = 0;
  Pointer FData = nullptr;

 protected:
  // Raw Index (gutter counted); the public one is this minus the offset.
  int FIndex = 0;
  int FParentIdx = -1;
  int FIntTag = 0;
  int ASaveSize = -1;
  float FStickySize = 0.0f;
  // Index before the deletions of the current header update (-1: none);
  // the tree reads it to move its item cells along.
  int FIndexBeforeDeletion = -1;
  // Raw list position, kept by the collection's position cache.
  mutable int FRawPos = -1;
};
