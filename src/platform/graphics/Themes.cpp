/*
 * Draws classic theme parts with Qt's Fusion style and a palette built from the fixed system
 * colours, and answers size and content-area questions for them. Theme() creates one style and
 * palette on first use, and every drawing helper fills its style option from them through
 * InitOption. DrawElement applies the clip, picks a helper by element, and restores the painter
 * afterwards. Parts and states are the classic numbers; Quad decodes the states that come in
 * groups of four (normal, hot, pressed, disabled).
 */
#include "platform/graphics/Themes.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// The Fusion style with a palette made of the fixed system colours.
struct TThemeStyle {
  // A QPointer becomes null when its style object is deleted, and Theme() then creates a new
  // style.
  QPointer<QStyle> Style;
  QPalette Palette;
};

// Active and Inactive get the same colours, so a window that loses focus draws its parts
// unchanged. The Disabled group sets only text, window, button and base roles; its other roles
// keep QPalette's defaults.
QPalette ClassicPalette() {
  auto c = [](TColor Color) { return TCanvas::QtColor(Color); };
  QPalette p;
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(g, QPalette::Window, c(clBtnFace));
    p.setColor(g, QPalette::WindowText, c(clWindowText));
    p.setColor(g, QPalette::Base, c(clWindow));
    p.setColor(g, QPalette::AlternateBase, c(clBtnFace));
    p.setColor(g, QPalette::Text, c(clWindowText));
    p.setColor(g, QPalette::Button, c(clBtnFace));
    p.setColor(g, QPalette::ButtonText, c(clBtnText));
    p.setColor(g, QPalette::Highlight, c(clHighlight));
    p.setColor(g, QPalette::HighlightedText, c(clHighlightText));
    p.setColor(g, QPalette::Light, c(clBtnHighlight));
    p.setColor(g, QPalette::Midlight, c(cl3DLight));
    p.setColor(g, QPalette::Mid, c(clBtnShadow));
    p.setColor(g, QPalette::Dark, c(clBtnShadow));
    p.setColor(g, QPalette::Shadow, c(cl3DDkShadow));
    p.setColor(g, QPalette::ToolTipBase, c(clInfoBk));
    p.setColor(g, QPalette::ToolTipText, c(clInfoText));
  }
  p.setColor(QPalette::Disabled, QPalette::WindowText, c(clGrayText));
  p.setColor(QPalette::Disabled, QPalette::Text, c(clGrayText));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, c(clGrayText));
  p.setColor(QPalette::Disabled, QPalette::Window, c(clBtnFace));
  p.setColor(QPalette::Disabled, QPalette::Button, c(clBtnFace));
  p.setColor(QPalette::Disabled, QPalette::Base, c(clBtnFace));
  return p;
}

// The style and palette are rebuilt only when the style pointer is null. If Fusion cannot be
// created, Style stays null and DrawElement and GetElementSize return false.
TThemeStyle& Theme() {
  static TThemeStyle t;
  if (!t.Style) {
    t.Style = QStyleFactory::create(QStringLiteral("Fusion"));
    // Owned by the application, so it goes before the application does.
    if (t.Style && QCoreApplication::instance()) t.Style->setParent(QCoreApplication::instance());
    t.Palette = ClassicPalette();
  }
  return t;
}

// State_Active is always set, so enabled parts draw with the Active colours. A disabled part
// switches the option's palette to the Disabled group instead of setting a state flag.
void InitOption(QStyleOption& O, const TRect& R, bool Enabled) {
  O.rect = QtRect(R);
  O.palette = Theme().Palette;
  O.state = QStyle::State_Active;
  if (Enabled) O.state |= QStyle::State_Enabled;
  else O.palette.setCurrentColorGroup(QPalette::Disabled);
  O.direction = Qt::LeftToRight;
}

// Hot, pressed and disabled from a classic 1-based state within a group of four.
struct TStateParts {
  bool Hot, Pressed, Disabled;
};
// Example: State 6 gives (6 - 1) % 4 = 1, which is hot; State 8 gives 3, which is disabled; States
// 1, 5 and 9 give 0, which is normal. State 0 gives -1 in C++, so no flag is set.
TStateParts Quad(int State) {
  const int s = (State - 1) % 4;
  return {s == 1, s == 2, s == 3};
}

// Disabled is not handled here because InitOption already chose the Disabled colour group from it.
void ApplyQuad(QStyleOption& O, const TStateParts& S) {
  if (S.Hot) O.state |= QStyle::State_MouseOver;
  if (S.Pressed) O.state |= QStyle::State_Sunken;
}

// The largest square centred in R: indicators are square whatever the cell.
TRect Square(const TRect& R) {
  // Example: R = (0, 0, 20, 10) gives n = 10, l = 5, t = 0, and so the square (5, 0, 15, 10).
  const int n = std::min(R.Width(), R.Height());
  const int l = R.Left + (R.Width() - n) / 2, t = R.Top + (R.Height() - n) / 2;
  return {l, t, l + n, t + n};
}

bool DrawButton(QStyle* St, QPainter& P, const TThemedElementDetails& D, const TRect& R) {
  QStyleOptionButton o;
  const TStateParts s = Quad(D.State);
  // Fusion draws its indicator's shadow one pixel outside the rectangle.
  TRect box = Square(R);
  InflateRect(box, -1, -1);
  // Check boxes and radio buttons draw into the shrunken square; push buttons use the whole R.
  InitOption(o, D.Part == BP_PUSHBUTTON ? R : box, !s.Disabled);
  ApplyQuad(o, s);
  switch (D.Part) {
    case BP_CHECKBOX:
      // Mixed states (9 to 12) are tested first because they are numbered above the checked ones
      // (5 to 8).
      o.state |= D.State >= CBS_MIXEDNORMAL ? QStyle::State_NoChange
                 : D.State >= CBS_CHECKEDNORMAL ? QStyle::State_On
                                                : QStyle::State_Off;
      St->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, &P);
      return true;
    case BP_RADIOBUTTON:
      o.state |= D.State >= RBS_CHECKEDNORMAL ? QStyle::State_On : QStyle::State_Off;
      St->drawPrimitive(QStyle::PE_IndicatorRadioButton, &o, &P);
      return true;
    case BP_PUSHBUTTON: {
      const bool disabled = D.State == PBS_DISABLED;
      // Push button states run from 1 to 5 rather than in groups of four, so the option is rebuilt
      // and the Quad flags are dropped.
      o = QStyleOptionButton();
      InitOption(o, R, !disabled);
      if (D.State == PBS_HOT) o.state |= QStyle::State_MouseOver;
      if (D.State == PBS_PRESSED) o.state |= QStyle::State_Sunken;
      else o.state |= QStyle::State_Raised;
      if (D.State == PBS_DEFAULTED) o.features |= QStyleOptionButton::DefaultButton;
      St->drawControl(QStyle::CE_PushButtonBevel, &o, &P);
      return true;
    }
    default: return false;
  }
}

bool DrawHeader(QStyle* St, QPainter& P, const TThemedElementDetails& D, const TRect& R) {
  QStyleOptionHeader o;
  // Header parts are always drawn enabled and as a middle section of a horizontal header.
  InitOption(o, R, true);
  o.orientation = Qt::Horizontal;
  o.position = QStyleOptionHeader::Middle;
  if (D.Part == HP_HEADERBACKGROUND) {
    St->drawControl(QStyle::CE_HeaderEmptyArea, &o, &P);
    return true;
  }
  if (D.Part != HP_HEADERITEM) return false;
  if (D.State == HIS_HOT) o.state |= QStyle::State_MouseOver;
  // A pressed section is also marked On.
  if (D.State == HIS_PRESSED) o.state |= QStyle::State_Sunken | QStyle::State_On;
  else o.state |= QStyle::State_Raised;
  St->drawControl(QStyle::CE_HeaderSection, &o, &P);
  // Fusion shows neither state on a section without a widget: shade them.
  if (D.State == HIS_PRESSED) P.fillRect(QtRect(R), QColor(0, 0, 0, 32));
  else if (D.State == HIS_HOT) P.fillRect(QtRect(R), QColor(255, 255, 255, 64));
  return true;
}

bool DrawScrollBar(QStyle* St, QPainter& P, const TThemedElementDetails& D, const TRect& R) {
  const TStateParts s = Quad(D.State);
  // Fusion paints scroll bars only as a whole: the parts are its button bevel,
  // its arrows and its groove colour.
  auto bevel = [&](bool Pressed, bool Hot) {
    QStyleOptionButton b;
    InitOption(b, R, !s.Disabled);
    b.state |= Pressed ? QStyle::State_Sunken : QStyle::State_Raised;
    if (Hot) b.state |= QStyle::State_MouseOver;
    St->drawPrimitive(QStyle::PE_PanelButtonCommand, &b, &P);
  };
  // darker() takes a percentage, so the groove is 10% darker than the window colour, or 25% darker
  // while pressed.
  const QColor groove = Theme().Palette.color(QPalette::Window).darker(s.Pressed ? 125 : 110);
  switch (D.Part) {
    case SBP_ARROWBTN: {
      // Arrow states are four groups of four: up 1 to 4, down 5 to 8, left 9 to 12 and right 13 to
      // 16.
      bevel(s.Pressed, s.Hot);
      static constexpr QStyle::PrimitiveElement arrows[] = {
          QStyle::PE_IndicatorArrowUp, QStyle::PE_IndicatorArrowDown, QStyle::PE_IndicatorArrowLeft,
          QStyle::PE_IndicatorArrowRight};
      QStyleOption a;
      TRect box = Square(R);
      // The arrow box is inset by a quarter on each side, so the arrow covers the middle half of
      // the square.
      InflateRect(box, -box.Width() / 4, -box.Height() / 4);
      InitOption(a, box, !s.Disabled);
      // Example: State 10 gives 9 / 4 = 2, which is the left arrow. The clamp maps states outside
      // 1 to 16 onto the up or right arrow.
      St->drawPrimitive(arrows[std::clamp((D.State - 1) / 4, 0, 3)], &a, &P);
      return true;
    }
    case SBP_THUMBBTNHORZ:
    case SBP_THUMBBTNVERT: bevel(s.Pressed, s.Hot); return true;
    case SBP_GRIPPERHORZ:
    case SBP_GRIPPERVERT: {
      // Three short ridges across the thumb's middle.
      const bool horz = D.Part == SBP_GRIPPERHORZ;
      const QPoint c = QtRect(R).center();
      P.save();
      P.setPen(Theme().Palette.color(QPalette::Mid));
      for (int i = -1; i <= 1; ++i) {
        // The ridges lie 2 pixels apart and each spans 7 pixels, from c - 3 to c + 3.
        if (horz) P.drawLine(c.x() + 2 * i, c.y() - 3, c.x() + 2 * i, c.y() + 3);
        else P.drawLine(c.x() - 3, c.y() + 2 * i, c.x() + 3, c.y() + 2 * i);
      }
      P.restore();
      return true;
    }
    case SBP_LOWERTRACKHORZ:
    case SBP_UPPERTRACKHORZ:
    case SBP_LOWERTRACKVERT:
    case SBP_UPPERTRACKVERT: P.fillRect(QtRect(R), groove); return true;
    case SBP_SIZEBOX: {
      // The cell is filled with the window colour first, and the grip is then drawn for a
      // bottom-right corner.
      P.fillRect(QtRect(R), Theme().Palette.color(QPalette::Window));
      QStyleOptionSizeGrip g;
      InitOption(g, R, true);
      g.corner = Qt::BottomRightCorner;
      St->drawControl(QStyle::CE_SizeGrip, &g, &P);
      return true;
    }
    default: return false;
  }
}

bool DrawOther(QStyle* St, QPainter& P, const TThemedElementDetails& D, const TRect& R) {
  // Each case returns false for a part it does not handle, so DrawElement reports it as unknown.
  switch (D.Element) {
    case teTreeview: {
      if (D.Part != TVP_GLYPH) return false;
      QStyleOption o;
      InitOption(o, R, true);
      o.state |= QStyle::State_Children;
      if (D.State == GLPS_OPENED) o.state |= QStyle::State_Open;
      St->drawPrimitive(QStyle::PE_IndicatorBranch, &o, &P);
      return true;
    }
    case teComboBox: {
      QStyleOptionComboBox o;
      const TStateParts s = Quad(D.State);
      InitOption(o, R, !s.Disabled);
      ApplyQuad(o, s);
      // The border part is drawn as an editable box; the drop-down part draws only the arrow
      // sub-control.
      o.editable = D.Part == CP_BORDER;
      o.frame = true;
      o.subControls = D.Part == CP_DROPDOWNBUTTON ? QStyle::SC_ComboBoxArrow : QStyle::SC_ComboBoxFrame;
      // The option is filled before this check, but nothing is drawn for other parts.
      if (D.Part != CP_DROPDOWNBUTTON && D.Part != CP_BORDER) return false;
      St->drawComplexControl(QStyle::CC_ComboBox, &o, &P);
      return true;
    }
    case teEdit: {
      if (D.Part != EP_EDITTEXT) return false;
      QStyleOptionFrame o;
      InitOption(o, R, D.State != ETS_DISABLED);
      o.lineWidth = 1;
      if (D.State == ETS_FOCUSED) o.state |= QStyle::State_HasFocus;
      if (D.State == ETS_HOT) o.state |= QStyle::State_MouseOver;
      if (D.State == ETS_READONLY) o.state |= QStyle::State_ReadOnly;
      St->drawPrimitive(QStyle::PE_PanelLineEdit, &o, &P);
      return true;
    }
    case teToolTip: {
      if (D.Part != TTP_STANDARD) return false;
      QStyleOptionFrame o;
      InitOption(o, R, true);
      St->drawPrimitive(QStyle::PE_PanelTipLabel, &o, &P);
      return true;
    }
    case teListView: {
      if (D.Part != LVP_LISTITEM && D.Part != LVP_GROUPHEADER) return false;
      QStyleOptionViewItem o;
      InitOption(o, R, D.State != LISS_DISABLED);
      // A group header is always drawn selected.
      const bool selected = D.Part == LVP_GROUPHEADER || D.State == LISS_SELECTED ||
                            D.State == LISS_SELECTEDNOTFOCUS || D.State == LISS_HOTSELECTED;
      if (selected) o.state |= QStyle::State_Selected;
      if (D.State == LISS_HOT || D.State == LISS_HOTSELECTED) o.state |= QStyle::State_MouseOver;
      if (D.State == LISS_SELECTEDNOTFOCUS) o.palette.setCurrentColorGroup(QPalette::Inactive);
      o.showDecorationSelected = true;
      St->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, &P);
      return true;
    }
    default: return false;
  }
}

}  // namespace

// One instance serves the whole process and is created on the first call.
TThemeServices* ThemeServices() {
  static TThemeServices services;
  return &services;
}

void TThemeServices::SetThemesEnabled(bool Value) {
  // Setting the same value again does not notify, so controls repaint only when the switch
  // actually flips.
  if (Value == FEnabled) return;
  FEnabled = Value;
  if (OnThemeChange) OnThemeChange(nullptr);
}

// Returns false without drawing for a null DC, a DC that cannot draw, an empty R, or a missing
// style.
bool TThemeServices::DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                                 const TRect* ClipRect) {
  if (!DC || !DC->CanDraw() || R.IsEmpty()) return false;
  QStyle* st = Theme().Style;
  if (!st) return false;
  QPainter& p = DC->Painter();
  // save and restore keep the clip and any pen or state set by a helper out of the caller's
  // canvas.
  p.save();
  if (ClipRect) p.setClipRect(QtRect(*ClipRect), Qt::IntersectClip);
  bool done = false;
  switch (Details.Element) {
    case teButton: done = DrawButton(st, p, Details, R); break;
    case teHeader: done = DrawHeader(st, p, Details, R); break;
    case teScrollBar: done = DrawScrollBar(st, p, Details, R); break;
    default: done = DrawOther(st, p, Details, R); break;
  }
  p.restore();
  return done;
}

// The DC is ignored. esMinimum and esActual give the same size, and esStretch never has one.
bool TThemeServices::GetElementSize(HDC, const TThemedElementDetails& D, TElementSize Kind, TSize& Size) {
  QStyle* st = Theme().Style;
  if (!st) return false;
  if (Kind == esStretch) return false;
  switch (D.Element) {
    case teButton:
      if (D.Part == BP_CHECKBOX) {
        Size = {st->pixelMetric(QStyle::PM_IndicatorWidth), st->pixelMetric(QStyle::PM_IndicatorHeight)};
        return true;
      }
      if (D.Part == BP_RADIOBUTTON) {
        Size = {st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth),
                st->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight)};
        return true;
      }
      return false;
    case teTreeview:
      if (D.Part != TVP_GLYPH) return false;
      // This size is fixed and does not come from the style's metrics.
      Size = {9, 9};  // the classic glyph box
      return true;
    case teScrollBar: {
      // Every scroll bar part, arrows included, reports a square of the style's scroll bar width.
      const int e = st->pixelMetric(QStyle::PM_ScrollBarExtent);
      Size = {e, e};
      return true;
    }
    case teComboBox:
      if (D.Part != CP_DROPDOWNBUTTON) return false;
      Size = {st->pixelMetric(QStyle::PM_ScrollBarExtent), st->pixelMetric(QStyle::PM_ScrollBarExtent)};
      return true;
    default: return false;
  }
}

// Example: a push button at (0, 0, 80, 24) gives (3, 3, 77, 21). Elements not listed here get no
// inset.
TRect TThemeServices::ContentRect(HDC, const TThemedElementDetails& D, const TRect& BoundingRect) {
  int inset = 0;
  switch (D.Element) {
    case teEdit:
    case teComboBox:
    case teToolTip:
    case teHeader: inset = 1; break;
    case teButton: inset = D.Part == BP_PUSHBUTTON ? 3 : 0; break;
    default: break;
  }
  TRect r = BoundingRect;
  InflateRect(r, -inset, -inset);
  return r;
}
