// Renders the gallery's scenes offscreen into PNG files.
//   vuxtree_gallery <folder> [scene name ...]

#include "Gallery.h"
#include "platform/controls/Application.h"
#include "platform/controls/WidgetBridge.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
  // Setting the platform variable before QApplication is constructed makes Qt render without a
  // display, so the gallery can run where no screen is attached.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The first argument is the output folder, which defaults to docs/gallery. Any further arguments
  // name the scenes to render; if none are given, every scene is rendered.
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/gallery");
  QDir().mkpath(folder);
  QStringList wanted;
  for (int i = 2; i < argc; ++i) wanted << QString::fromLocal8Bit(argv[i]);
  for (const TGalleryScene& scene : TreeScenes()) {
    const QString name = QString::fromLatin1(scene.Name);
    if (!wanted.isEmpty() && !wanted.contains(name)) continue;
    TForm form(nullptr);
    form.SetBorderStyle(bsNone);
    form.SetClientSize(scene.Width, scene.Height);
    scene.Build(form);
    form.Show();
    // The form must be shown and its messages handled before AfterShow runs, because focus can
    // only go to a shown control.
    Application->ProcessMessages();
    if (scene.AfterShow) scene.AfterShow(form);
    // These extra rounds let the work queued by Build and AfterShow finish before the client area
    // is grabbed.
    for (int i = 0; i < 3; ++i) Application->ProcessMessages();
    const QImage picture = form.Handle()->grab().toImage();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    // The first write that fails ends the run with exit code 1, and the scenes after it are not
    // rendered.
    if (!picture.save(path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
    std::printf("%s\n", qPrintable(path));
  }
  return 0;
}
