// Scenes of the pack's scroll bar: plain and themed looks, flat and raised,
// a pressed thumb and a pressed track, disabled bars, bars in their own
// colours and the secondary buttons.

#include "GalleryScene.h"

#include "controls/VuScrollBar.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/graphics/Canvas.h"

namespace {

// One labelled row of the scene: a caption and a horizontal bar beside it.
struct TSceneBuilder {
  // The form owns every label and bar made. Y is the top of the next row, advanced by each bar's
  // height plus 10.
  TForm* Form;
  int Y = 10;

  // Each call adds one row at Y: a transparent 180-wide label and a 240-wide bar of its default
  // height. The parent theme mode is switched off before the row's own theme is set, so rows on
  // one form can differ.
  TCustomVuScrollBar* Bar(const char* Caption, TPyxThemeMode Theme, int Position = 30) {
    auto* label = new TLabel(Form);
    label->SetParent(Form);
    label->SetCaption(QString::fromLatin1(Caption));
    label->SetTransparent(true);
    label->SetBounds(10, Y + 2, 180, 16);
    auto* bar = new TVuScrollBar(Form);
    bar->SetParent(Form);
    bar->SetParentThemeMode(false);
    bar->SetThemeMode(Theme);
    bar->SetBounds(190, Y, 240, bar->Height());
    bar->SetPosition(Position);
    Y += bar->Height() + 10;
    return bar;
  }

  // A vertical bar in a column at the right.
  TCustomVuScrollBar* Column(int X, TPyxThemeMode Theme, int Position = 30) {
    auto* bar = new TVuScrollBar(Form);
    bar->SetParent(Form);
    bar->SetParentThemeMode(false);
    bar->SetThemeMode(Theme);
    bar->SetKind(sbVertical);
    bar->SetBounds(X, 10, bar->Width(), 200);
    bar->SetPosition(Position);
    return bar;
  }
};

std::unique_ptr<TForm> MakeForm(int Width, int Height) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetBounds(0, 0, Width, Height);
  form->SetColor(clBtnFace);
  form->Font()->SetName(QStringLiteral("DejaVu Sans"));
  form->Font()->SetHeight(-11);
  return form;
}

// The pointer held on a part of a bar, as a user's press leaves it.
void PressOn(TCustomVuScrollBar* Bar, TVuScrollBarPart Part) {
  const TRect r = Bar->PartRect(Part);
  const TPoint p{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  Bar->Perform(CM_MOUSEENTER);
  Bar->Perform(WM_MOUSEMOVE, 0, PointToLParam(p));
  Bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(p));
}

// The pointer resting over a part, nothing pressed.
void HoverOn(TCustomVuScrollBar* Bar, TVuScrollBarPart Part) {
  const TRect r = Bar->PartRect(Part);
  Bar->Perform(CM_MOUSEENTER);
  Bar->Perform(WM_MOUSEMOVE, 0, PointToLParam({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
}

// Eight horizontal rows plus two vertical columns at x 450 and 480, the second raised and at
// position 100. The hover is applied after Show, once the bar's parts have their place on screen.
TGalleryShot LooksScene(TPyxThemeMode Theme) {
  auto form = MakeForm(520, 280);
  TSceneBuilder s{form.get()};
  s.Bar("raised (Flat off)", Theme)->SetFlat(false);
  s.Bar("flat", Theme);
  TCustomVuScrollBar* hot = s.Bar("flat, pointer on right arrow", Theme);
  s.Bar("at the start (left arrow off)", Theme, 0);
  s.Bar("whole range in one page", Theme)->SetPage(200);
  s.Bar("disabled", Theme)->SetEnabled(false);
  TCustomVuScrollBar* blue = s.Bar("own colour, pattern", Theme);
  blue->SetColor(TColor(0xD2C0A6));
  // Both coloured rows also turn off the system background colour alongside their own SetColor.
  blue->SetSystemBkColor(false);
  TCustomVuScrollBar* green = s.Bar("another colour", Theme);
  green->SetColor(TColor(0x90C890));
  green->SetSystemBkColor(false);
  s.Column(450, Theme);
  s.Column(480, Theme, 100)->SetFlat(false);
  form->Show();
  HoverOn(hot, sbpRightArrow);
  TWinControl* shot = form.get();
  return TGalleryShot{std::move(form), shot};
}

// One bar held by the pointer (only one control can hold the mouse): a
// horizontal and a vertical bar, the second held.
TGalleryShot PressedScene(TPyxThemeMode Theme, TVuScrollBarPart Part) {
  auto form = MakeForm(300, 220);
  TSceneBuilder s{form.get()};
  s.Bar(Part == sbpThumb ? "held at the right: the thumb"
                         : "held at the right: the track after the thumb",
        Theme)
      ->SetBounds(10, 30, 240, 17);
  TCustomVuScrollBar* held = s.Column(270, Theme, 40);
  form->Show();
  PressOn(held, Part);
  TWinControl* shot = form.get();
  return TGalleryShot{std::move(form), shot};
}

}  // namespace

VU_GALLERY_SCENE(scroll_bars_plain,
                 "scroll bars drawn plainly: raised, flat, hot, pressed, disabled, coloured") {
  return LooksScene(ttmNone);
}

VU_GALLERY_SCENE(scroll_bars_themed, "scroll bars drawn with the platform theme") {
  return LooksScene(ttmPlatform);
}

// Three kinds in each of two themes make six rows, then one owner-drawn row. The caption passed to
// Bar is a temporary Latin-1 buffer that lives until the end of that statement, so it is still
// valid while Bar copies it into the label.
VU_GALLERY_SCENE(scroll_bars_secondary,
                 "secondary buttons of each kind, plain and themed, and owner-drawn parts") {
  auto form = MakeForm(460, 250);
  TSceneBuilder s{form.get()};
  const struct {
    const char* Caption;
    TVuSecButtonsKind Kind;
  } kinds[] = {{"opposite", sbkOpposite}, {"page", sbkPage}, {"custom", sbkCustom}};
  for (TPyxThemeMode theme : {ttmNone, ttmPlatform})
    for (const auto& k : kinds) {
      const String caption =
          QString::fromLatin1(k.Caption) + (theme == ttmNone ? " (plain)" : " (themed)");
      TCustomVuScrollBar* bar = s.Bar(caption.toLatin1().constData(), theme, 40);
      bar->SetSecondaryButtons(true);
      bar->SetSecondBtnKind(k.Kind);
    }
  TCustomVuScrollBar* owner = s.Bar("owner-drawn thumb", ttmNone, 40);
  owner->SetOwnerDraw(true);
  // Only the thumb is painted here: R is filled and DefaultDraw is cleared. Every other part
  // returns early and is left to the default drawing.
  owner->OnDrawPart = [](TObject*, TCanvas* C, const TRect& R, TVuScrollBarPart Part, bool, bool,
                         bool, bool& DefaultDraw) {
    if (Part != sbpThumb) return;
    C->Brush()->SetColor(TColor(0x3080E0));
    C->FillRect(R);
    DefaultDraw = false;
  };
  form->Show();
  TWinControl* shot = form.get();
  return TGalleryShot{std::move(form), shot};
}

VU_GALLERY_SCENE(scroll_bar_pressed_thumb, "a plain vertical bar with its thumb held") {
  return PressedScene(ttmNone, sbpThumb);
}

VU_GALLERY_SCENE(scroll_bar_pressed_track,
                 "a plain vertical bar with the track after the thumb held: drawn darker") {
  // sbpRightBottom is the track part after the thumb, which the pressed scene shows held.
  return PressedScene(ttmNone, sbpRightBottom);
}

VU_GALLERY_SCENE(scroll_bar_pressed_thumb_themed, "a themed vertical bar with its thumb held") {
  return PressedScene(ttmPlatform, sbpThumb);
}
