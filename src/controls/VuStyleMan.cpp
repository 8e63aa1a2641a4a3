/*
 * Stores named styles as keys of an ini-style tree and applies them to components through their
 * published properties. ApplyStyle gathers the component's class style, an optional dotted style
 * and their InheritsFrom ancestors into a scratch key, with later writers overriding earlier ones.
 * ApplyScratch then reads each value name as a dotted property path, optionally typed after a bar,
 * and SetFromValue converts the stored value to the property's kind. Controls hold change links.
 * Notify calls those links after loads and at the end of an update, so each bound control
 * re-applies its style.
 */
#include "controls/VuStyleMan.h"

#include "platform/core/Strings.h"
#include "platform/core/SysUtils.h"
#include "platform/graphics/Picture.h"

namespace {

// The fallback style: Clear always creates it, and a style without InheritsFrom merges it, as does
// a class with no key of its own.
const String kDefaultStyle = QStringLiteral("(Default)");
// Merged values gather here; ApplyStyle empties this key before merging and deletes it after
// applying.
const String kScratchKey = QStringLiteral("...Temp");
const String kInheritsFrom = QStringLiteral("InheritsFrom");

bool IsStringKind(TTypeKind k) {
  return k == tkChar || k == tkWChar || k == tkString || k == tkLString || k == tkWString;
}

// Sets one property from one stored value, when the kinds agree.
void SetFromValue(TObject* Target, const TPropInfo* Prop, const TVuValueData& Value) {
  const TTypeKind kind = Prop->Kind();
  // Each stored type feeds only the property kinds listed under it; any other pairing leaves the
  // property unchanged.
  switch (Value.ValueType) {
    case evtBoolean:
      if (kind == tkEnumeration && Prop->SetOrd) Prop->SetOrd(Target, Value.BoolValue ? 1 : 0);
      break;
    case evtInt:
      if ((kind == tkInteger || kind == tkInt64 || kind == tkEnumeration) && Prop->SetOrd)
        Prop->SetOrd(Target, Value.IntValue);
      break;
    case evtString:
      // The default Unicode string kind is not styled, on purpose.
      if (IsStringKind(kind) && Prop->SetStr) {
        Prop->SetStr(Target, Value.StrValue);
      } else if (kind == tkSet && Prop->SetOrd) {
        try {
          // A set string that does not parse raises EPropertyError, which is swallowed, so the set
          // keeps its value.
          Prop->SetOrd(Target, Int64(StringToSet(Prop->PropType, Value.StrValue)));
        } catch (const EPropertyError&) {
        }
      } else if ((kind == tkInteger || kind == tkInt64) && Prop->SetOrd) {
        Int64 v;
        const TTypeInfo* colour = FindTypeInfo(QStringLiteral("TColor"));
        // Colour names are tried first on the trimmed text, then a plain integer on the text as
        // stored; a string that neither recognises is skipped.
        bool ok = colour && colour->IdentToInt && colour->IdentToInt(Value.StrValue.trimmed(), v);
        if (!ok) ok = TryStrToInt64(Value.StrValue, v);
        if (ok) Prop->SetOrd(Target, v);
      }
      break;
    case evtMultiString:
      if (kind == tkClass && Prop->GetObj)
        if (auto* list = dynamic_cast<TStrings*>(Prop->GetObj(Target))) {
          list->BeginUpdate();
          list->Clear();
          for (const String& line : Value.MultiStrValue) list->Add(line);
          list->EndUpdate();
        }
      break;
    case evtBinary:
      if (kind == tkClass && Prop->GetObj)
        if (auto* graphic = dynamic_cast<TGraphic*>(Prop->GetObj(Target))) {
          TMemoryStream bytes;
          bytes.SetBytes(Value.BinValue);
          try {
            graphic->LoadFromStream(bytes);
          } catch (const Exception&) {
            // A damaged picture in a style file leaves the property as it was.
          }
        }
      break;
    case evtDouble:
      if (kind == tkFloat && Prop->SetFloat) Prop->SetFloat(Target, Value.DoubleValue);
      break;
    default:
      break;
  }
}

TVuStyleManager*& DefaultManager() {
  static TVuStyleManager* manager = nullptr;
  return manager;
}

// Binds controls to managers: the link follows the control's manager, and a
// new binding applies the style at once.
void InstallBinder() {
  // The binder is installed once per process, by the first manager constructed.
  static bool installed = false;
  if (installed) return;
  installed = true;
  TVuXPThemedControl::SetStyleBinder(
      [](TVuXPThemedControl* Control, TComponent* OldManager, TComponent* NewManager) {
        TVuStyleMgrChangeLink* link = Control->StyleMgrLink();
        if (OldManager != NewManager) {
          if (auto* old = dynamic_cast<TVuStyleManager*>(OldManager))
            if (!old->ComponentState().Contains(csDestroying)) old->UnregisterChanges(link);
          if (auto* now = dynamic_cast<TVuStyleManager*>(NewManager)) {
            link->OnChange = [Control](TObject*) { VuApplyControlStyle(Control); };
            now->RegisterChanges(link);
          }
        }
        // The style is applied on every call, also when the manager did not change.
        VuApplyControlStyle(Control);
      });
}

}  // namespace

VU_IMPLEMENT_CLASS(TVuStyleManager, TComponent, b) {}

TVuStyleManager::TVuStyleManager(TComponent* AOwner)
    : TComponent(AOwner), FStyles(std::make_unique<TVuIniFile>()) {
  InstallBinder();
  Clear();
}

TVuStyleManager::~TVuStyleManager() {
  // Links outlive the manager, so each is cut off from it before the list goes.
  Destroying();
  if (FLinksList) {
    for (int i = 0; i < FLinksList->Count(); ++i)
      static_cast<TVuStyleMgrChangeLink*>(FLinksList->Get(i))->SetSender(nullptr);
  }
  // Deleting the default manager clears both references to it, so CreateDefault will build a fresh
  // one.
  if (DefaultManager() == this) {
    DefaultManager() = nullptr;
    TVuXPThemedControl::SetDefaultStyleManager(nullptr);
  }
}

TVuStyleManager* TVuStyleManager::CreateDefault() {
  if (!DefaultManager()) {
    DefaultManager() = new TVuStyleManager(nullptr);
    TVuXPThemedControl::SetDefaultStyleManager(DefaultManager());
  }
  return DefaultManager();
}

void TVuStyleManager::FreeDefault() { delete DefaultManager(); }

// Names become absolute key paths: with delimiter D, 'Grid' becomes 'DGrid' and 'DGrid' stays as
// is.
String TVuStyleManager::KeyPath(const String& Name) const {
  return Name.startsWith(FStyles->Delimiter()) ? Name : FStyles->Delimiter() + Name;
}

void TVuStyleManager::EndUpdate() {
  // An EndUpdate with no update open is ignored; only the one that closes the outermost update
  // notifies.
  if (FUpdateCount > 0 && --FUpdateCount == 0) Notify();
}

void TVuStyleManager::Notify() {
  if (ComponentState().Contains(csLoading)) return;
  if (FLinksList) {
    // A link's handler may unregister links; walk a copy.
    std::vector<TVuStyleMgrChangeLink*> links;
    for (int i = 0; i < FLinksList->Count(); ++i)
      links.push_back(static_cast<TVuStyleMgrChangeLink*>(FLinksList->Get(i)));
    for (TVuStyleMgrChangeLink* link : links)
      if (FLinksList->IndexOf(link) >= 0) link->Change();
  }
  if (OnChange) OnChange(this);
}

void TVuStyleManager::RegisterChanges(TVuStyleMgrChangeLink* Link) {
  if (!Link) return;
  if (!FLinksList) FLinksList = std::make_unique<TPyxObjectList>();
  // A link is listed once however often it registers, but its sender is set each time.
  if (FLinksList->IndexOf(Link) < 0) FLinksList->Add(Link);
  Link->SetSender(this);
}

void TVuStyleManager::UnregisterChanges(TVuStyleMgrChangeLink* Link) {
  if (!Link || !FLinksList) return;
  FLinksList->Remove(Link);
  Link->SetSender(nullptr);
}

void TVuStyleManager::LoadFromStream(TStream& Stream) {
  FStyles->LoadFromStream(Stream, ieUTF8);
  Notify();
}

void TVuStyleManager::LoadFromFile(const String& FileName) {
  TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

void TVuStyleManager::SaveToStream(TStream& Stream) { FStyles->SaveToStream(Stream, ieUTF8); }

void TVuStyleManager::SaveToFile(const String& FileName) {
  SaveFileSafely(FileName, [this](TStream& s) { SaveToStream(s); });
}

void TVuStyleManager::Clear() {
  FStyles->Clear();
  // After clearing, the default style is recreated and the current key returned to the root, so
  // StyleStored is true even for a cleared manager.
  FStyles->OpenKey(KeyPath(kDefaultStyle), true);
  FStyles->OpenKey(String(FStyles->Delimiter()), false);
}

void TVuStyleManager::GetStyleNames(TStrings& SL) {
  FStyles->EnumSubKeys(String(FStyles->Delimiter()), SL);
}

String TVuStyleManager::GetAncestorStyle(const String& StyleName) {
  String value;
  FStyles->ReadString(KeyPath(StyleName), kInheritsFrom, value, String());
  return value;
}

void TVuStyleManager::GetProperties(const String& StyleName, TStrings& PropNames) {
  PropNames.Clear();
  if (!FStyles->KeyExists(KeyPath(StyleName))) return;
  FStyles->EnumValues(KeyPath(StyleName), PropNames);
  int i = PropNames.IndexOf(kInheritsFrom);
  if (i >= 0) PropNames.Delete(i);
}

// Ancestors are written first and the style's own values after, so a value set in both ends with
// the style's: for TButton inheriting Base, which names none, (Default) is copied, then Base, then
// TButton.
void TVuStyleManager::Merge(const String& StyleKey) {
  const String own = StyleKey.mid(1);  // without the root delimiter
  String ancestor;
  FStyles->ReadString(StyleKey, kInheritsFrom, ancestor, String());
  // A missing or empty InheritsFrom means the default style; the default style itself ends the
  // chain there.
  if (ancestor.isEmpty()) ancestor = kDefaultStyle;
  // FUsesList holds each ancestor already merged in this apply, so each is merged once and a cycle
  // of InheritsFrom ends.
  if (!SameText(ancestor, own) && !FUsesList.contains(ancestor, Qt::CaseInsensitive)) {
    FUsesList << ancestor;
    Merge(KeyPath(ancestor));
  }
  // A style with no key still pulls in its ancestors, which for an unknown name means the default
  // style.
  if (!FStyles->KeyExists(StyleKey)) return;
  TStringList names;
  FStyles->EnumValues(StyleKey, names);
  names.Sort();
  const String scratch = KeyPath(kScratchKey);
  for (int i = 0; i < names.Count(); ++i) {
    TVuIniEntry* source = FStyles->GetValueEntry(StyleKey, names.Strings(i));
    if (!source) continue;
    TVuIniEntry* copy = FStyles->CreateValue(scratch, names.Strings(i));
    if (copy) copy->ValueData() = source->ValueData();
  }
}

void TVuStyleManager::ApplyStyle(TComponent* AComponent, const String& StyleName) {
  if (!AComponent) return;
  const String scratch = KeyPath(kScratchKey);
  FStyles->ClearKey(scratch);
  const String classKey = KeyPath(AComponent->ClassName());
  FUsesList.clear();
  // A name starting with a dot layers that style over the class style; any other name is ignored.
  // For TVuScrollBar with '.Dark', (Default) is already merged through the class chain, so it is
  // not merged again under Dark.
  if (!StyleName.isEmpty() && StyleName.startsWith(u'.')) {
    Merge(classKey);
    Merge(KeyPath(StyleName));
  } else if (FStyles->KeyExists(classKey)) {
    Merge(classKey);
  } else {
    Merge(KeyPath(kDefaultStyle));
  }
  ApplyScratch(AComponent);
  FStyles->Delete(scratch, String());
}

void TVuStyleManager::ApplyScratch(TComponent* AComponent) {
  const String scratch = KeyPath(kScratchKey);
  TVuIniEntry* key = nullptr;
  if (FStyles->KeyExists(scratch)) {
    // The scratch entry is fetched by opening it, then the current key goes back to the root.
    FStyles->OpenKey(scratch, false);
    key = FStyles->CurEntry();
    FStyles->OpenKey(String(FStyles->Delimiter()), false);
  }
  if (!key) return;
  for (int i = 0; i < key->ChildCount(); ++i) {
    TVuIniEntry* value = key->Child(i);
    if (value->IsKey() && value->ValueType() == evtUnknown) continue;
    // A name 'Font.Color|TColor' walks the Font property to its object and sets Color only if its
    // type is named TColor.
    QStringList path = value->ValueName().split(u'.');
    String last = path.takeLast();
    String typeName;
    int bar = last.indexOf(u'|');
    if (bar >= 0) {
      typeName = last.mid(bar + 1).trimmed();
      last = last.left(bar).trimmed();
    }
    // Walk through object properties that are not components.
    TObject* target = AComponent;
    bool ok = true;
    for (const String& name : path) {
      const TPropInfo* p = target->ClassInfo()->FindProp(name);
      TObject* next = (p && p->Kind() == tkClass && p->GetObj) ? p->GetObj(target) : nullptr;
      // Paths stop at components: a property holding a component is never styled through, and the
      // value is dropped.
      if (!next || dynamic_cast<TComponent*>(next)) {
        ok = false;
        break;
      }
      target = next;
    }
    if (!ok) continue;
    const TPropInfo* prop = target->ClassInfo()->FindProp(last);
    if (!prop || !prop->PropType) continue;
    if (!typeName.isEmpty() && !SameText(prop->PropType->Name(), typeName)) continue;
    SetFromValue(target, prop, value->ValueData());
  }
}

void TVuStyleManager::AssignTo(TPersistent* Dest) {
  // Another manager gets a copy of the whole style tree through a UTF-8 text stream; its EndUpdate
  // then notifies its links.
  if (auto* other = dynamic_cast<TVuStyleManager*>(Dest)) {
    TMemoryStream text;
    SaveToStream(text);
    text.SetPosition(0);
    other->BeginUpdate();
    other->FStyles->LoadFromStream(text, ieUTF8);
    other->EndUpdate();
    return;
  }
  TComponent::AssignTo(Dest);
}

void TVuStyleManager::ReadStyle(TStream& Stream) {
  BeginUpdate();
  try {
    FStyles->LoadFromStream(Stream, ieUTF8);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TVuStyleManager::WriteStyle(TStream& Stream) { SaveToStream(Stream); }

bool TVuStyleManager::StyleStored() const { return FStyles->Root()->ChildCount() > 0; }

void VuApplyControlStyle(TVuXPThemedControl* Control) {
  auto* manager = dynamic_cast<TVuStyleManager*>(Control->StyleManager());
  if (!manager) return;
  const TComponentState state = Control->ComponentState();
  // Styles are not applied while the control is loading, being read or being destroyed.
  if (state.Contains(csLoading) || state.Contains(csReading) || state.Contains(csDestroying)) return;
  const bool showing = Control->HandleAllocated() && Control->Visible();
  manager->ApplyStyle(Control, Control->StyleName());
  if (showing) Control->Invalidate();
}
