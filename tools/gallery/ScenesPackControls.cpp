// Scenes of the pack's controls: the HTML view, the hint window and the
// page display.

#include "GalleryScene.h"

#include "controls/VuHTMLContainer.h"
#include "controls/VuHTMLView.h"
#include "controls/VuHintWnd.h"
#include "demo/d_PyxVuXTree.h"
#include "pages/VuFormContainer.h"
#include "pages/VuFormDisplay.h"
#include "platform/controls/Form.h"

namespace {

// Gradient start colour shared by the navigation view and the page display, so both backgrounds
// match.
const TColor DemoGradientStart = TColor(0xD8C8B1);

// Builds twelve numbered sections, each with a heading, a paragraph long enough to wrap and a
// three-entry list whose link names page1 to page12. That is enough text for the view to need
// vertical scrolling.
String LongText() {
  String S = QStringLiteral("<p><font size=\"18\"><b>VuXTree at a glance</b></font></p>");
  for (int i = 1; i <= 12; ++i) {
    S += QStringLiteral("<p><font size=\"16\"><b>%1. Feature</b></font> number %1 is described in this "
                        "paragraph, which is long enough to wrap over more than one line of the view.</p>")
             .arg(i);
    S += QStringLiteral("<ul><li>independent item cells;</li><li><i>cascading</i> styles;</li>"
                        "<li>see <a href=\"page%1\">page %1</a> for more</li></ul>")
             .arg(i);
  }
  return S;
}

}  // namespace

VU_GALLERY_SCENE(html_view_scrolled, "an HTML view with a long text, scrolled to the middle") {
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetBounds(0, 0, 440, 320);
  Form->SetColor(clBtnFace);
  auto* View = new TVuHTMLView(Form.get());
  View->SetParent(Form.get());
  View->SetBounds(10, 10, 420, 300);
  View->SetWordWrap(true);
  View->Font()->SetName(QStringLiteral("DejaVu Sans"));
  View->Font()->SetHeight(-12);
  Form->Show();
  View->SetCaption(LongText());
  // SIF_ALL asks for every field. The middle scroll position is half the scrollable span: with
  // nMax 1000 and nPage 300 it is (1000 - 300) / 2 = 350.
  TScrollInfo si;
  si.fMask = SIF_ALL;
  View->GetScrollInfo(SB_VERT, si);
  View->SetViewPos({0, (si.nMax - si.nPage) / 2});
  // The raw pointer is taken before the move, because after std::move the unique_ptr is empty and
  // Form.get() would be null.
  TWinControl* Shot = Form.get();
  return TGalleryShot{std::move(Form), Shot};
}

VU_GALLERY_SCENE(hint_window_html, "a hint window showing an HTML hint with a link") {
  auto Hint = std::make_unique<TVuHintWindow>(nullptr);
  Hint->SetIsHTML(true);
  Hint->Font()->SetName(QStringLiteral("DejaVu Sans"));
  Hint->Font()->SetHeight(-12);
  const String Text = QStringLiteral(
      "<b>Sorting</b>: click a <i>header section</i> to sort by it;<br>"
      "Shift+click adds a column. <a href=\"sorting\">More about sorting</a>");
  // CalcHintRect sizes the hint for a width limit of 360. OffsetRect then moves the rectangle 40
  // pixels right and down before ActivateHint shows it.
  TRect R = Hint->CalcHintRect(360, Text, nullptr);
  OffsetRect(R, 40, 40);
  Hint->ActivateHint(R, Text);
  TWinControl* Shot = Hint.get();
  return TGalleryShot{std::move(Hint), Shot};
}

// The HTML container holds the introduction at index 0, and the form list item named "IntroText"
// points at that index. The navigation caption's first link uses the same name. The display is
// tied to the container and the view to the display, and the first form is activated only after
// the form is shown.
VU_GALLERY_SCENE(page_display_html, "a page display showing an HTML page, with a navigation view beside it") {
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetBounds(0, 0, 700, 460);
  Form->SetColor(clBtnFace);
  auto* HTML = new TVuHTMLContainer(Form.get());
  HTML->Items()->Add(QString(), DemoIntroductionText());
  auto* Container = new TVuFormContainer(Form.get());
  Container->SetHTMLContainer(HTML);
  TVuFormListItem* Intro = Container->FormList()->Add();
  Intro->SetFormName(QStringLiteral("IntroText"));
  Intro->SetHTMLContainerIndex(0);

  auto* Nav = new TVuHTMLView(Form.get());
  Nav->SetParent(Form.get());
  Nav->SetAlign(alLeft);
  Nav->SetWidth(200);
  Nav->SetBorderStyle(bsNone);
  Nav->SetWordWrap(true);
  Nav->SetBackgroundType(bgtHorzGradient);
  Nav->SetGradientStartColor(DemoGradientStart);
  Nav->SetGradientEndColor(clWhite);
  Nav->SetGradientSteps(32);
  Nav->Font()->SetName(QStringLiteral("DejaVu Sans"));
  Nav->Font()->SetHeight(-13);
  Nav->Font()->SetColor(clNavy);
  Nav->SetCaption(QStringLiteral(
      "<br><br>\r\n<b>\r\n<a href=\"IntroText\">Introduction</a><br>\r\n<a href=\"frmPyxVUXTree_QuickFind\">Quick "
      "Find Tree</a>\r\n</b><p>Here you can find samples of programming techniques for working with core VuXTree "
      "features:</p><ul><li><a href=\"frmPyxVUXTree_Calc\">Calculations</a></li><li><a "
      "href=\"frmPyxVUXTree_Controls\">Controls</a></li><li><a href=\"frmPyxVUXTree_Sorting\">Sorting</a></li></ul>"));

  auto* Display = new TVuFormDisplay(Form.get());
  Display->SetParent(Form.get());
  Display->SetAlign(alClient);
  Display->SetBorderWidth(4);
  Display->SetBackgroundType(bgtHorzGradient);
  Display->SetGradientStartColor(DemoGradientStart);
  Display->SetGradientEndColor(clWhite);
  Display->SetGradientSteps(32);
  Display->SetHTMLFormBackColor(clInfoBk);
  Display->SetFormContainer(Container);
  Nav->SetFormDisplay(Display);
  Form->Show();
  Display->SetActiveFormIndex(0);
  TWinControl* Shot = Form.get();
  return TGalleryShot{std::move(Form), Shot};
}
