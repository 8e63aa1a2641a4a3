// Entry point of the demonstration program. With no display it runs on the
// offscreen platform, saves a screenshot of the main window for every page
// (the introduction first) and exits.

#include "d_PyxVuXTree.h"
#include "d_PyxVuXTree_Dm.h"
#include "pages/VuFormContainer.h"
#include "pages/VuFormDisplay.h"
#include "platform/controls/ActnList.h"
#include "platform/controls/Application.h"
#include "platform/controls/WidgetBridge.h"
#include "platform/core/SysUtils.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

namespace {

int SaveScreenshots() {
  const QString Dir = QDir::temp().filePath(QStringLiteral("vuxtree-demo"));
  QDir().mkpath(Dir);
  TVuFormDisplay* Display = frmPyxVuXTree->FormDisplay();
  const int Count = frmPyxVuXTree->FormContainer()->FormList()->Count();
  // The introduction (the last entry) first, then the pages in order.
  std::vector<int> Order{Count - 1};
  for (int i = 0; i + 1 < Count; ++i) Order.push_back(i);
  for (int Index : Order) {
    try {
      Display->SetActiveFormIndex(Index);
    } catch (const std::exception& E) {
      std::fprintf(stderr, "page %d: %s\n", Index, E.what());
      continue;
    }
    QCoreApplication::processEvents();
    Application->ProcessMessages();
    const QString Name = frmPyxVuXTree->FormContainer()->FormList()->Items(Index)->FormName();
    const QString Path = QDir(Dir).filePath(QStringLiteral("%1-%2.png").arg(Index == Count - 1 ? 0 : Index + 1, 2, 10, QChar(u'0')).arg(Name));
    frmPyxVuXTree->Handle()->grab().save(Path);
    std::printf("%s\n", qPrintable(Path));
  }
  // Each visual style on the sorting page.
  Display->SetActiveFormIndex(6);
  for (const char* Style : {"actStyleBG", "actStyleSG", "actStyleFG", "actStyleXP"}) {
    frmPyxVuXTree->Action(QString::fromLatin1(Style))->Execute();
    QCoreApplication::processEvents();
    const QString Path = QDir(Dir).filePath(QStringLiteral("style-%1.png").arg(QString::fromLatin1(Style + 8)));
    frmPyxVuXTree->Handle()->grab().save(Path);
    std::printf("%s\n", qPrintable(Path));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Randomize();
  XTreeDm = new TXTreeDm(Application);
  Application->CreateForm(frmPyxVuXTree);
  if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
    frmPyxVuXTree->Show();
    return SaveScreenshots();
  }
  Application->Run();
  return 0;
}
