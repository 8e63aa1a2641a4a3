/*
 * Lays out and paints text on a canvas by the DrawText flag rules. DrawTextEx splits the text into
 * paragraphs, wraps them, resolves prefix marks and applies ellipses, building TLine entries that
 * each carry a measured width. It then places the lines vertically and either reports the size for
 * DT_CALCRECT or paints each line through DrawLine. TTextLayouter holds the font metrics, the
 * format and the tab width, so measuring and painting expand tabs the same way.
 */
#include "platform/graphics/TextDraw.h"

#include <QFontMetrics>

namespace {

const QString kEllipsis = QStringLiteral("...");

struct TLine {
  QString Text;
  int Underline = -1;  // index of the underlined character in Text
  int Width = 0;
};

// Removes prefix marks; Underline receives the index of the last marked
// character in the result (-1 when none).
QString RemovePrefixes(const QString& S, int& Underline) {
  QString out;
  out.reserve(S.size());
  Underline = -1;
  for (int i = 0; i < S.size(); ++i) {
    // '&&' yields one '&' that is not marked, while '&x' marks x: 'Sa&ve && &Quit' gives 'Save &
    // Quit' with Underline 7, the last mark.
    if (S[i] == u'&' && i + 1 < S.size()) {
      ++i;
      if (S[i] != u'&') Underline = out.size();
    } else if (S[i] == u'&') {
      continue;  // a trailing mark shows nothing
    }
    out += S[i];
  }
  return out;
}

class TTextLayouter {
 public:
  TTextLayouter(const QFontMetrics& Fm, unsigned Format, int TabWidth)
      : fm(Fm), format(Format), tabWidth(TabWidth) {}

  int Width(const QString& S) const {
    if (!(format & DT_EXPANDTABS) || !S.contains(u'\t')) return fm.horizontalAdvance(S);
    int x = 0;
    int start = 0;
    for (int i = 0; i <= S.size(); ++i) {
      if (i == S.size() || S[i] == u'\t') {
        x += fm.horizontalAdvance(S.mid(start, i - start));
        // Each tab moves x to the next multiple of tabWidth, even when x is already on one: with
        // tabWidth 56, x = 30 becomes 56 and x = 56 becomes 112.
        if (i < S.size()) x = (x / tabWidth + 1) * tabWidth;
        start = i + 1;
      }
    }
    return x;
  }

  // Shortens S to fit MaxWidth with an ellipsis of the kind the format asks for.
  // FullWidth is Width(S) when the caller knows it already (else -1).
  QString Ellipsize(const QString& S, int MaxWidth, int FullWidth = -1) const {
    if ((FullWidth >= 0 ? FullWidth : Width(S)) <= MaxWidth) return S;
    if (format & DT_PATH_ELLIPSIS) {
      const int slash = std::max(S.lastIndexOf(u'\\'), S.lastIndexOf(u'/'));
      // A separator at index 0 leaves nothing to shorten before it, so such text falls through to
      // the other ellipsis kinds.
      if (slash > 0) {
        const QString tail = S.mid(slash);
        // Characters before the last separator are dropped from the right until the text fits, so
        // 'C:\docs\a.txt' may become 'C:\d...\a.txt'; if nothing fits, only '...' and the tail
        // remain, even when that is still too wide.
        for (int n = slash - 1; n >= 0; --n) {
          const QString t = S.left(n) + kEllipsis + tail;
          if (Width(t) <= MaxWidth) return t;
        }
        return kEllipsis + tail;
      }
    }
    if (format & DT_WORD_ELLIPSIS) {
      for (int n = S.size() - 1; n > 0; --n) {
        if (S[n] != u' ') continue;
        const QString t = S.left(n) + kEllipsis;
        if (Width(t) <= MaxWidth) return t;
      }
    }
    // Guess the cut from the characters' own advances (shaping a string costs
    // far more than looking up advances), then confirm with the real width.
    const int room = MaxWidth - fm.horizontalAdvance(kEllipsis);
    int n = 0, x = 0;
    while (n < S.size()) {
      const int w = fm.horizontalAdvance(S[n]);
      if (x + w > room) break;
      x += w;
      ++n;
    }
    while (n > 0 && Width(S.left(n) + kEllipsis) > MaxWidth) --n;
    while (n < S.size() && Width(S.left(n + 1) + kEllipsis) <= MaxWidth) ++n;
    // When even '...' alone is too wide, n ends at 0 and '...' is still returned.
    return S.left(n) + kEllipsis;
  }

  // Breaks one paragraph into lines no wider than MaxWidth.
  void Wrap(const QString& P, int MaxWidth, bool BreakWords, std::vector<QString>& Out) const {
    if (P.isEmpty() || Width(P) <= MaxWidth) {
      Out.push_back(P);
      return;
    }
    int pos = 0;
    const int n = P.size();
    // Each pass greedily takes as many whole words as fit from pos, together with the spaces
    // before them.
    while (pos < n) {
      int lineEnd = pos;    // end of the last whole word that fits
      int i = pos;
      while (i < n) {
        int wordEnd = i;
        while (wordEnd < n && P[wordEnd] == u' ') ++wordEnd;
        while (wordEnd < n && P[wordEnd] != u' ') ++wordEnd;
        if (Width(P.mid(pos, wordEnd - pos)) > MaxWidth) break;
        lineEnd = i = wordEnd;
      }
      if (lineEnd == pos) {
        // The first word alone is too wide.
        int wordEnd = pos;
        while (wordEnd < n && P[wordEnd] == u' ') ++wordEnd;
        while (wordEnd < n && P[wordEnd] != u' ') ++wordEnd;
        if (BreakWords) {
          // Starting at pos + 1 puts at least one character on every line, so the loop always
          // advances, even when a single character is wider than MaxWidth.
          int k = pos + 1;
          while (k < wordEnd && Width(P.mid(pos, k + 1 - pos)) <= MaxWidth) ++k;
          lineEnd = k;
        } else {
          lineEnd = wordEnd;
        }
      }
      Out.push_back(P.mid(pos, lineEnd - pos));
      pos = lineEnd;
      while (pos < n && P[pos] == u' ') ++pos;  // spaces at a break vanish
    }
  }

  const QFontMetrics& fm;
  unsigned format;
  int tabWidth;
};

// Splits at CR LF, LF and CR.
std::vector<QString> Paragraphs(const QString& S) {
  std::vector<QString> out;
  int start = 0;
  for (int i = 0; i < S.size(); ++i) {
    if (S[i] == u'\r' || S[i] == u'\n') {
      // 'a\r\nb\rc\n' gives 'a', 'b', 'c' and a final empty paragraph.
      out.push_back(S.mid(start, i - start));
      if (S[i] == u'\r' && i + 1 < S.size() && S[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  }
  out.push_back(S.mid(start));
  return out;
}

void DrawLine(TCanvas& C, QPainter& P, const TTextLayouter& L, const TLine& Line, int X, int Y,
              bool Opaque) {
  const QFontMetrics& fm = L.fm;
  if (Opaque) P.fillRect(QRect(X, Y, Line.Width, fm.height()), QColorFromRef(C.DCBkColor()));
  if ((L.format & DT_EXPANDTABS) && Line.Text.contains(u'\t')) {
    int x = 0, start = 0;
    for (int i = 0; i <= Line.Text.size(); ++i) {
      if (i == Line.Text.size() || Line.Text[i] == u'\t') {
        const QString part = Line.Text.mid(start, i - start);
        P.drawText(QPoint(X + x, Y + fm.ascent()), part);
        x += fm.horizontalAdvance(part);
        if (i < Line.Text.size()) x = (x / L.tabWidth + 1) * L.tabWidth;
        start = i + 1;
      }
    }
  } else {
    P.drawText(QPoint(X, Y + fm.ascent()), Line.Text);
  }
  if (Line.Underline >= 0 && Line.Underline < Line.Text.size() && !(L.format & DT_HIDEPREFIX)) {
    const int ux = X + L.Width(Line.Text.left(Line.Underline));
    const int uw = fm.horizontalAdvance(Line.Text.at(Line.Underline));
    // The underline is one pixel high, one pixel below the baseline, spans the marked character's
    // advance, and uses the pen colour.
    P.fillRect(QRect(ux, Y + fm.ascent() + 1, uw, 1), P.pen().color());
  }
}

}  // namespace

String StripPrefix(const String& Text) {
  int u;
  return RemovePrefixes(Text, u);
}

int DrawTextEx(HDC DC, const String& Text, int Count, TRect& Rect, unsigned Format,
               DRAWTEXTPARAMS* Params) {
  if (!DC) return 0;
  TCanvas& c = *DC;
  const QFontMetrics& fm = c.FontMetrics();
  const int lineHeight = fm.height() + ((Format & DT_EXTERNALLEADING) ? std::max(0, fm.leading()) : 0);
  const QString text = Count < 0 || Count >= Text.size() ? Text : Text.left(Count);
  const int leftMargin = Params ? Params->iLeftMargin : 0;
  const int rightMargin = Params ? Params->iRightMargin : 0;
  int tabChars = 8;
  if (Params && Params->iTabLength > 0) tabChars = Params->iTabLength;
  else if (Format & DT_TABSTOP) tabChars = std::max(1u, (Format >> 8) & 0xFF);
  const int tabWidth = std::max(1, tabChars * std::max(1, fm.averageCharWidth()));
  // Those bits overlap flags such as DT_NOCLIP and DT_CALCRECT, so they are cleared: 0x0480 with
  // DT_EXPANDTABS means tabs every 4 characters, not a DT_CALCRECT call.
  const unsigned format = (Format & DT_TABSTOP) ? (Format & ~0xFF00u) | DT_TABSTOP : Format;
  TTextLayouter layout(fm, format, tabWidth);

  // Margins narrow only the layout box; clipping and the DT_CALCRECT result use Rect itself.
  const TRect box{Rect.Left + leftMargin, Rect.Top, Rect.Right - rightMargin, Rect.Bottom};
  if (text.isEmpty()) {
    if (format & DT_CALCRECT) {
      Rect.Right = Rect.Left;
      Rect.Bottom = Rect.Top + ((format & DT_SINGLELINE) ? lineHeight : 0);
    }
    // Empty text reports one line's height only for a single-line DT_CALCRECT call, and 0
    // otherwise.
    return (format & DT_SINGLELINE) && (format & DT_CALCRECT) ? lineHeight : 0;
  }

  // Lines with prefixes resolved.
  std::vector<TLine> lines;
  const bool ellipsis = format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS);
  auto addLine = [&](QString s) {
    TLine l;
    if (!(format & DT_NOPREFIX)) s = RemovePrefixes(s, l.Underline);
    l.Width = layout.Width(s);
    // Multi-line DT_CALCRECT measures lines at full width, so the rectangle grows to the widest
    // line instead of the lines being ellipsized.
    if (ellipsis && l.Width > box.Width() && !(format & DT_CALCRECT && !(format & DT_SINGLELINE))) {
      s = layout.Ellipsize(s, box.Width(), l.Width);
      // A mark that falls into or after the '...' is dropped: in a 10-character result it must be
      // below index 7.
      if (l.Underline >= s.size() - kEllipsis.size()) l.Underline = -1;
      l.Width = layout.Width(s);
    }
    l.Text = s;
    lines.push_back(std::move(l));
  };
  if (format & DT_SINGLELINE) {
    QString s = text;
    s.remove(u'\r');
    s.remove(u'\n');
    addLine(s);
  } else {
    for (const QString& para : Paragraphs(text)) {
      if (!(format & DT_WORDBREAK)) {
        addLine(para);
        continue;
      }
      // Prefix marks count for the width here; they hardly ever occur in
      // wrapped text, and counting them errs on the safe side.
      std::vector<QString> wrapped;
      // Words are broken between characters only with DT_EDITCONTROL and no ellipsis flag.
      layout.Wrap(para, box.Width(), (format & DT_EDITCONTROL) && !ellipsis, wrapped);
      for (const QString& w : wrapped) addLine(w);
    }
  }

  int maxWidth = 0;
  for (const TLine& l : lines) maxWidth = std::max(maxWidth, l.Width);
  const int total = lineHeight * int(lines.size());

  int y = box.Top;
  if (format & DT_SINGLELINE) {
    // With a box height of 20 and a line height of 14, y = Top + 10 - 7 = Top + 3, and the result
    // below is 3 + 14 = 17.
    if (format & DT_VCENTER) y = box.Top + box.Height() / 2 - lineHeight / 2;
    else if (format & DT_BOTTOM) y = box.Bottom - lineHeight;
  }
  const int result = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))
                         ? y + total - Rect.Top
                         : total;

  // DT_CALCRECT returns the plain total height, without the DT_VCENTER or DT_BOTTOM offset.
  if (format & DT_CALCRECT) {
    Rect.Right = Rect.Left + leftMargin + maxWidth + rightMargin;
    Rect.Bottom = Rect.Top + total;
    return total;
  }
  if (!c.CanDraw()) return result;

  QPainter& p = c.TextPainter();
  c.ApplyFont(p);  // before any save, so the painter keeps it afterwards
  // Clipping is skipped when everything fits, but italic text is always clipped unless DT_NOCLIP
  // is set.
  const bool clip = !(format & DT_NOCLIP) &&
                    (maxWidth > box.Width() - 1 || y < box.Top || y + total > box.Bottom ||
                     c.Font()->Style().Contains(fsItalic));
  if (clip) {
    p.save();
    p.setClipRect(QtRect(Rect), Qt::IntersectClip);
  }
  const Qt::LayoutDirection oldDir = p.layoutDirection();
  if (format & DT_RTLREADING) p.setLayoutDirection(Qt::RightToLeft);
  p.setPen(QColorFromRef(c.DCTextColor()));
  const bool opaque = c.DCBkMode() == OPAQUE;
  for (const TLine& l : lines) {
    int x = box.Left;
    if (format & DT_CENTER) x = (box.Left + box.Right - l.Width) / 2;
    else if (format & DT_RIGHT) x = box.Right - l.Width;
    DrawLine(c, p, layout, l, x, y, opaque);
    y += lineHeight;
  }
  if (format & DT_RTLREADING) p.setLayoutDirection(oldDir);
  if (clip) p.restore();
  // Reports the number of characters considered after the Count cut, whether or not an ellipsis
  // shortened them.
  if (Params) Params->uiLengthDrawn = unsigned(text.size());
  return result;
}

int DrawText(HDC DC, const String& Text, int Count, TRect& Rect, unsigned Format) {
  return DrawTextEx(DC, Text, Count, Rect, Format, nullptr);
}
