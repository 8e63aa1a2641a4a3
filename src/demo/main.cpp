// Entry point of the demonstration program. With no display it runs on the
// offscreen platform, saves a screenshot of the main window and exits.

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Pyx Vuset VuXTree demo"));
  window.resize(1024, 700);
  auto* label = new QLabel(QStringLiteral("Pyx Vuset VuXTree demo"), &window);
  label->setAlignment(Qt::AlignCenter);
  window.setCentralWidget(label);
  window.show();

  if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
    QString path = QDir::temp().filePath(QStringLiteral("vuxtree-demo.png"));
    window.grab().save(path);
    std::printf("%s\n", qPrintable(path));
    return 0;
  }
  return app.exec();
}
