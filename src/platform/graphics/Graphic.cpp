/*
 * Gives every graphic a binary "Data" property, written only when not empty and loaded and saved
 * through the subclass's own stream methods, plus OnChange notification and file loading and
 * saving built on those same stream methods.
 */
#include "platform/graphics/Graphic.h"

#include "platform/core/Filer.h"

VU_IMPLEMENT_CLASS(TGraphic, TPersistent, b) { (void)b; }

void TGraphic::DefineProperties(TFiler* Filer) {
  TPersistent::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      QStringLiteral("Data"), [this](TStream& Stream) { LoadFromStream(Stream); },
      [this](TStream& Stream) { SaveToStream(Stream); }, !Empty());
}

void TGraphic::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  Changed();
}

void TGraphic::Changed() {
  if (OnChange) OnChange(this);
}

void TGraphic::LoadFromFile(const String& FileName) {
  TFileStream s(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(s);
}

void TGraphic::SaveToFile(const String& FileName) {
  SaveFileSafely(FileName, [this](TStream& s) { SaveToStream(s); });
}
