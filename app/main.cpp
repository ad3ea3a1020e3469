// Quorvane: entry point. Sets the regional formats from the system and starts the
// application.
#include <QApplication>
#include <QLocale>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Zendrevo");
  QApplication::setApplicationName("Quorvane");
  QLocale::setDefault(QLocale::system());
  QMainWindow window;
  window.setWindowTitle("Quorvane");
  window.resize(800, 600);
  window.show();
  return app.exec();
}
