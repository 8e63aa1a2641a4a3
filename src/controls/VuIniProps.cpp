// Published properties of the settings store, so that forms and the style
// manager can set them by name.
#include "controls/VuIni.h"

namespace {

const TTypeInfo* RegRootTypeInfo() {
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
