// Published properties of the settings store, so that forms and the style
// manager can set them by name.
#include "controls/VuIni.h"

namespace {

const TTypeInfo* RegRootTypeInfo() {
  // The function-local static registers the enum once, on the first call, and every later call
  // returns the same pointer.
  static const TTypeInfo* Type = RegisterEnumType(
      QStringLiteral("TRegRootType"),
      {QStringLiteral("rrtUnknown"), QStringLiteral("rrtHKEY_CLASSES_ROOT"),
       QStringLiteral("rrtHKEY_CURRENT_USER"), QStringLiteral("rrtHKEY_LOCAL_MACHINE"),
       QStringLiteral("rrtHKEY_USERS"), QStringLiteral("rrtHKEY_CURRENT_CONFIG")});
  return Type;
}

// Character properties travel as one-character strings.
template <QChar (TVuIniFile::*Get)() const, void (TVuIniFile::*Put)(QChar)>
void CharProp(TClassBuilder<TVuIniFile>& b, const String& Name) {
  b.Str(
      Name, [](const TVuIniFile* I) { return String((I->*Get)()); },
      [](TVuIniFile* I, const String& V) {
        // An empty string leaves the character as it is, and only the first character is used, so
        // "ab" sets 'a'.
        if (!V.isEmpty()) (I->*Put)(V[0]);
      });
}

}  // namespace

VU_IMPLEMENT_CLASS(TVuIniFile, TComponent, b) {
  b.Str("Path", &TVuIniFile::Path, &TVuIniFile::SetPath);
  CharProp<&TVuIniFile::Delimiter, &TVuIniFile::SetDelimiter>(b, QStringLiteral("Delimiter"));
  CharProp<&TVuIniFile::DivChar, &TVuIniFile::SetDivChar>(b, QStringLiteral("DivChar"));
  b.Str("Comment", &TVuIniFile::Comment, &TVuIniFile::SetComment);
  b.Str("WarningMessage", &TVuIniFile::WarningMessage, &TVuIniFile::SetWarningMessage);
  b.Bool("LazyWrite", &TVuIniFile::LazyWrite, &TVuIniFile::SetLazyWrite, 1);
  b.Bool("BinaryMode", &TVuIniFile::BinaryMode, &TVuIniFile::SetBinaryMode, 0);
  b.Bool("Simple", &TVuIniFile::Simple, &TVuIniFile::SetSimple, 0);
  b.Bool("TrimSpaces", &TVuIniFile::TrimSpaces, &TVuIniFile::SetTrimSpaces, 0);
  b.Bool("UseRegistry", &TVuIniFile::UseRegistry, &TVuIniFile::SetUseRegistry, 0);
  b.Enum("RegRoot", RegRootTypeInfo(), &TVuIniFile::RegRoot, &TVuIniFile::SetRegRoot,
         rrtHKEY_CURRENT_USER);
}

// --- Objects by their published properties ---------------------------------------------------

String TVuIniFile::SubKey(const String& Key, const String& Name) const {
  const String Full = FullKey(Key);
  // The root's full key is the delimiter alone, so this avoids a doubled delimiter: with '\' the
  // root gives "\Font", and key "\Form" gives "\Form\Font".
  return Full == String(FDelimiter) ? FDelimiter + Name : Full + FDelimiter + Name;
}

bool TVuIniFile::WriteObject(const String& Key, TObject* Obj) {
  // A null object answers false without touching the store.
  return Obj && WriteObjectAt(Key, Obj, 0);
}

bool TVuIniFile::ReadObject(const String& Key, TObject* Obj) {
  return Obj && ReadObjectAt(Key, Obj, 0);
}

// Object properties may refer back to their owner; the depth bound keeps such
// a cycle from recursing for ever.
bool TVuIniFile::WriteObjectAt(const String& Key, TObject* Obj, int Depth) {
  // Nesting deeper than 16 object levels is refused.
  if (Depth > 16) return false;
  for (const TPropInfo* Prop : Obj->ClassInfo()->Props()) {
    if (Prop->Kind() == tkClass) {
      if (TObject* Sub = Prop->GetObj ? Prop->GetObj(Obj) : nullptr)
        WriteObjectAt(SubKey(Key, Prop->Name), Sub, Depth + 1);
      continue;
    }
    // Read-only properties are skipped, since reading them back could not restore them.
    if (!Prop->Writable()) continue;
    // The first failed write stops the loop, and the properties written before it stay stored.
    if (!WriteString(Key, Prop->Name, GetPropText(Obj, Prop->Name))) return false;
  }
  return true;
}

bool TVuIniFile::ReadObjectAt(const String& Key, TObject* Obj, int Depth) {
  // A missing key answers false and leaves the object unchanged.
  if (Depth > 16 || !KeyExists(Key)) return false;
  for (const TPropInfo* Prop : Obj->ClassInfo()->Props()) {
    if (Prop->Kind() == tkClass) {
      if (TObject* Sub = Prop->GetObj ? Prop->GetObj(Obj) : nullptr)
        ReadObjectAt(SubKey(Key, Prop->Name), Sub, Depth + 1);
      continue;
    }
    String Text;
    // A missing value leaves its property as it is.
    if (!Prop->Writable() || !ReadString(Key, Prop->Name, Text, String())) continue;
    try {
      SetPropText(Obj, Prop->Name, Text);
    } catch (const Exception&) {
      // A value that no longer fits the property keeps the property as it is.
    }
  }
  return true;
}
