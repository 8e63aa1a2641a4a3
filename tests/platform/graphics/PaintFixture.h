#pragma once
// A white bitmap to draw on, with pixel helpers for the painting tests.

#include <gtest/gtest.h>

#include "platform/graphics/Bitmap.h"

class PaintTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(40, 30); }

  void Reset(int W, int H) {
    Bmp = std::make_unique<TBitmap>(W, H);
    C = Bmp->Canvas();
    C->Brush()->SetColor(clWhite);
    C->FillRect(Rect(0, 0, W, H));
  }

  // The device pixel, whatever the canvas's clip and mapping.
  TColorRef Px(int X, int Y) {
    const QRgb p = Bmp->Image().pixel(X, Y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
  }

  // The pixels of one row (or column) as a string: '#' for Color, '.' otherwise.
  std::string Row(int Y, int X1, int X2, TColorRef Color) {
    std::string s;
    for (int x = X1; x < X2; ++x) s += Px(x, Y) == Color ? '#' : '.';
    return s;
  }
  std::string Column(int X, int Y1, int Y2, TColorRef Color) {
    std::string s;
    for (int y = Y1; y < Y2; ++y) s += Px(X, y) == Color ? '#' : '.';
    return s;
  }

  // The smallest rectangle holding every pixel that is not Background.
  TRect Ink(TColorRef Background = RGB(255, 255, 255)) {
    TRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int y = 0; y < Bmp->Height(); ++y)
      for (int x = 0; x < Bmp->Width(); ++x)
        if (Px(x, y) != Background) {
          r.Left = std::min(r.Left, x);
          r.Top = std::min(r.Top, y);
          r.Right = std::max(r.Right, x + 1);
          r.Bottom = std::max(r.Bottom, y + 1);
        }
    if (r.Left == INT32_MAX) return {};
    return r;
  }

  // Pixels mostly of one channel (anti-aliased text has few exact colours).
  int CountTinted(int Channel) {
    int n = 0;
    for (int y = 0; y < Bmp->Height(); ++y)
      for (int x = 0; x < Bmp->Width(); ++x) {
        const TColorRef c = Px(x, y);
        const int v[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
        n += v[Channel] > 150 && v[(Channel + 1) % 3] < 100 && v[(Channel + 2) % 3] < 100;
      }
    return n;
  }

  int CountOf(TColorRef Color) {
    int n = 0;
    for (int y = 0; y < Bmp->Height(); ++y)
      for (int x = 0; x < Bmp->Width(); ++x) n += Px(x, y) == Color;
    return n;
  }

  std::unique_ptr<TBitmap> Bmp;
  TCanvas* C = nullptr;
};

constexpr TColorRef kWhite = 0xFFFFFF;
constexpr TColorRef kBlack = 0x000000;
constexpr TColorRef kRed = 0x0000FF;
constexpr TColorRef kBlue = 0xFF0000;
