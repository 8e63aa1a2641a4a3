// The gallery program: renders every registered scene (or the ones named on
// the command line) offscreen into PNG files.
//
//   vu_gallery [--out DIR] [--list] [scene...]

#include "GalleryScene.h"

#include "platform/controls/WidgetBridge.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>

// A function-local static exists before its first use, so registrars running during the static
// initialization of other files can append to it in any order.
std::vector<TGalleryScene>& GalleryScenes() {
  static std::vector<TGalleryScene> scenes;
  return scenes;
}

int main(int argc, char** argv) {
  // Without an X11 or Wayland display, rendering falls back to the offscreen platform.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QString out = QStringLiteral("docs/gallery");
  QStringList wanted;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    // --out takes the next argument as the folder. --list prints the scenes and exits before any
    // rendering. Any other argument names a scene to render.
    if (arg == QStringLiteral("--out") && i + 1 < argc) out = QString::fromLocal8Bit(argv[++i]);
    else if (arg == QStringLiteral("--list")) {
      for (const TGalleryScene& s : GalleryScenes()) std::printf("%-28s %s\n", s.Name, s.Description);
      return 0;
    } else wanted << arg;
  }
  QDir().mkpath(out);
  int failures = 0, written = 0;
  for (const TGalleryScene& s : GalleryScenes()) {
    // With no names given, every scene is rendered.
    if (!wanted.isEmpty() && !wanted.contains(QString::fromLatin1(s.Name))) continue;
    try {
      // The shot owns everything the scene made until the end of this loop pass, so each scene's
      // windows are freed before the next is built.
      TGalleryShot shot = s.Build();
      QWidget* w = shot.Window->Handle();
      // Let every window lay itself out and paint before the picture.
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
      const QString file = QDir(out).filePath(QString::fromLatin1(s.Name) + QStringLiteral(".png"));
      if (!w->grab().save(file)) {
        std::fprintf(stderr, "%s: cannot write %s\n", s.Name, qPrintable(file));
        ++failures;
        continue;
      }
      std::printf("%s\n", qPrintable(file));
      ++written;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", s.Name, e.what());
      ++failures;
    }
  }
  // Exits with 1 if any scene failed. It reports no match only when nothing was written and
  // nothing failed.
  if (written == 0 && failures == 0) std::fprintf(stderr, "no scene matched\n");
  return failures ? 1 : 0;
}
