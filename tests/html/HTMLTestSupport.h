#pragma once
// A renderer measuring on an offscreen canvas, and the font metrics tests
// compute expected geometry from.

#include "html/HTMLRender.h"
#include "platform/graphics/Bitmap.h"

#include <gtest/gtest.h>

class HTMLFixture : public ::testing::Test {
 protected:
  HTMLFixture() : Probe(8, 8) {}
  TPyxHTMLData& Prepare(const String& Text, int MaxWidth = 10000, bool Wrap = false) {
    R.PrepareText(Text, MaxWidth, Wrap);
    return *R.Data();
  }
  // Width and metrics of a text in the data's default face at Height.
  int Width(const String& Text, int Height = -11, TFontStyles Style = {}) {
    SelectFont(Height, Style);
    return Probe.Canvas()->TextWidth(Text);
  }
  TTextMetric Metrics(int Height = -11, TFontStyles Style = {}) {
    SelectFont(Height, Style);
    return Probe.Canvas()->TextMetrics();
  }
  // The run texts of each line, lines separated by "|".
  String Lines(const TPyxHTMLData& D) {
    String Out;
    for (const auto& L : D.Lines()) {
      if (!Out.isEmpty()) Out += u'|';
      for (int i = L.First + 1; i < L.Last; ++i) Out += D.Items()[size_t(i)]->FText;
    }
    return Out;
  }

  TPyxHTMLRender R;
  TBitmap Probe;

 private:
  void SelectFont(int Height, TFontStyles Style) {
    TFont* F = Probe.Canvas()->Font();
    F->SetName(R.Data()->DefaultFont());
    F->SetHeight(Height);
    F->SetStyle(Style);
    F->SetCharset(R.Data()->Charset());
  }
};
