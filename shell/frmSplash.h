#pragma once
// The start screen: a child window of the main window, shown maximised, with a framed
// picture, the version and the name of the open file.
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;

class frmSplash : public QWidget {
  Q_OBJECT

 public:
  explicit frmSplash(QWidget* parent = nullptr);

  // Shows the open file's name in txtDbName ("No database open" without one). Called when
  // the window loads, and again by repair and backup to refresh the name.
  void Form_Load();
  // Centres splashFrame, makes txtDbName visible and puts txtCursor back off the window.
  void Form_Resize();

  QFrame* splashFrame;
  QLabel* picture;
  QLabel* lblVersion;
  QLabel* lblDbName;
  QLineEdit* txtDbName;
  QLineEdit* txtCursor;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
