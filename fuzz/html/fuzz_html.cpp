// Feeds arbitrary text to the HTML renderer: it is parsed, laid out at
// several widths, drawn offscreen, hit-tested and written back as mark-up.
// Nothing may crash, hang or leak, a line made by wrapping is never empty,
// and the mark-up written back must read into the same plain text.
#include "html/HTMLControlHost.h"
#include "html/HTMLRender.h"
#include "platform/core/Component.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

class TFuzzControl : public TComponent {
  VU_CLASS(TFuzzControl)
 public:
  using TComponent::TComponent;
  String Caption() const { return FCaption; }
  void SetCaption(const String& V) { FCaption = V; }
  int Width() const { return FWidth; }
  void SetWidth(int V) { FWidth = V; }
  TColor Color() const { return FColor; }
  void SetColor(TColor V) { FColor = V; }

 private:
  String FCaption;
  int FWidth = 20;
  TColor FColor = clWindow;
};

class TFuzzHost : public THTMLControlHost {
 public:
  std::unique_ptr<TObject> CreateControl(const TClassInfo* Class) override {
    return std::unique_ptr<TObject>(Class->Create(nullptr));
  }
  TSize ControlSize(TObject*) override { return {20, 10}; }
  void SetControlSize(TObject*, int, int) override {}
  void SetControlPosition(TObject*, int, int) override {}
  void SetControlVisible(TObject*, bool) override {}
  void FocusControl(TObject*) override {}
};

String RunTexts(const TPyxHTMLData& D) {
  String Out;
  for (const auto& I : D.Items())
    if (I->FItemType == hitChar || I->FItemType == hitSoftBreak || I->FItemType == hitVar) Out += I->FText;
  return Out;
}

}  // namespace

VU_IMPLEMENT_CLASS(TFuzzControl, TComponent, b) {
  b.Str("Caption", &TFuzzControl::Caption, &TFuzzControl::SetCaption);
  b.Int("Width", &TFuzzControl::Width, &TFuzzControl::SetWidth, 20);
  b.Ordinal("Color", TypeInfoTColor(), &TFuzzControl::Color, &TFuzzControl::SetColor, clWindow);
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication App(*argc, *argv);
  RegisterClass(TFuzzControl::StaticClassInfo());
  RegisterHTMLControlClass(TFuzzControl::StaticClassInfo());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static TBitmap Picture(7, 5);
  static TBitmap Target(96, 64);
  static TFuzzHost Host;
  const String Text = QString::fromUtf8(reinterpret_cast<const char*>(Data), qsizetype(Size));

  TPyxHTMLRender R;
  R.SetControlHost(&Host);
  R.OnImageNeeded = [](TObject*, const String& Src, TBitmap*& Image) {
    if (Src.startsWith(u'a')) Image = &Picture;
  };
  R.OnImageNeededEx = [](TObject*, const String& Src, TPicture* Image) {
    if (Src.startsWith(u'b')) Image->SetGraphic(&Picture);
  };
  R.OnVariableNeeded = [](TObject*, const String& Name, String& Value) { Value = QString::number(Name.size()); };
  R.SetDoubleBuffered(Size % 2 == 0);
  TPyxHTMLData* D = R.Data();
  D->SetHTMLTabWidth(int(Size % 3) * 10);
  D->SetLineGap(int(Size % 5) - 1);
  for (int Width : {0, 1, 37, 300, 100000}) {
    R.PrepareText(Text, Width, true);
    // Wrapping makes progress: a line it starts always holds something.
    for (const auto& L : D->Lines())
      if (D->Items()[size_t(L.First)]->FItemType == hitSoftBreak && L.Last == L.First + 1) {
        if (getenv("FUZZ_DEBUG")) {
          fprintf(stderr, "width %d\n", Width);
          for (const auto& I : D->Items()) fprintf(stderr, "%d [%s]\n", int(I->FItemType), qPrintable(I->FText));
        }
        std::abort();
      }
    R.DrawTextEx(Target.Canvas(), {int(Size % 7), 0}, TRect(2, 3, 90, 60), Width == 37, clRed, clNone, clWhite,
                 clBlack, Width == 1 ? clWhite : clNone);
    String Href;
    for (int P = 0; P < 96; P += 13) {
      R.IsCursorOverLink({P, P / 2}, {0, 0}, TRect(0, 0, 96, 64), Href);
      R.MouseMoveTransfer({}, P, P / 2, TRect(0, 0, 96, 64));
    }
    R.ClickTransfer(5, 5, TRect(0, 0, 96, 64));
    Word Key = VK_TAB;
    R.KeyDownTransfer(Key, {});
    Key = VK_SPACE;
    R.KeyDownTransfer(Key, {});
  }
  const String Runs = RunTexts(*D);
  const String Html = D->GenerateHTML();
  R.PrepareText(Html, 0, false);
  // Mark-up written back reads into the same texts (it keeps no styles,
  // paragraphs or lists, so the plain text may differ in its separators).
  if (RunTexts(*D) != Runs) {
    if (getenv("FUZZ_DEBUG"))
      fprintf(stderr, "[%s]\n[%s]\n[%s]\n", qPrintable(Runs), qPrintable(RunTexts(*D)), qPrintable(Html));
    std::abort();
  }
  return 0;
}
