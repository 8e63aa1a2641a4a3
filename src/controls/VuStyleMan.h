#pragma once
// TVuStyleManager: named sets of property values applied to the pack's
// controls by the names of their published properties.
//
// Styles are keys directly below the root of an in-memory settings store:
// "(Default)" is the base style, a key named after a class styles every
// control of that class, and a key whose name begins with "." is a named
// style chosen by a control's StyleName. A value's name is a property path
// ("Font.Color"), optionally followed by "|" and a type name; "InheritsFrom"
// names a style's ancestor. Applying merges the chain (ancestors first, each
// style once) into a scratch key and sets every value it can.

#include "controls/VuIni.h"
#include "containers/PyxObjectList.h"
#include "platform/controls/VuXPThemedControl.h"

#include <memory>

class TVuStyleManager : public TComponent {
  VU_CLASS(TVuStyleManager)
 public:
  explicit TVuStyleManager(TComponent* AOwner);
  ~TVuStyleManager() override;

  void ApplyStyle(TComponent* AComponent, const String& StyleName);
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  void RegisterChanges(TVuStyleMgrChangeLink* Link);
  void UnregisterChanges(TVuStyleMgrChangeLink* Link);
  void LoadFromStream(TStream& Stream);
  void LoadFromFile(const String& FileName);
  void SaveToStream(TStream& Stream);
  void SaveToFile(const String& FileName);
  void Clear();
  void GetStyleNames(TStrings& SL);
  String GetAncestorStyle(const String& StyleName);
  void GetProperties(const String& StyleName, TStrings& PropNames);
  TVuIniFile* Styles() const { return FStyles.get(); }
  // The form property "Style": the store's text form.
  void ReadStyle(TStream& Stream);
  void WriteStyle(TStream& Stream);
  bool StyleStored() const;

  TNotifyEvent OnChange;

  // The process-wide manager new controls bind to.
  static TVuStyleManager* CreateDefault();
  static void FreeDefault();

 protected:
  void AssignTo(TPersistent* Dest) override;

 private:
  void Notify();
  void Merge(const String& StyleKey);
  void ApplyScratch(TComponent* AComponent);
  String KeyPath(const String& Name) const;

  std::unique_ptr<TVuIniFile> FStyles;
  std::unique_ptr<TPyxObjectList> FLinksList;
  int FUpdateCount = 0;
  QStringList FUsesList;
};

// Applies a control's style from its manager, unless it is being loaded or read.
void VuApplyControlStyle(TVuXPThemedControl* Control);
