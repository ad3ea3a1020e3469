#pragma once
// The about box: product name, version and description, the maker's web address as a
// link that opens the built-in browser, and a button starting the system-information
// tool. Shown without waiting; it deletes itself when closed.
#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

class frmAbout : public QDialog {
  Q_OBJECT

 public:
  explicit frmAbout(QWidget* parent = nullptr);

  // The major and minor numbers shown as "Version 2.01".
  static constexpr int kMajor = 2;
  static constexpr int kMinor = 1;
  // The colour the link takes once clicked (dark blue).
  static QColor VisitedLinkColour();

  // Event handlers, public so tests can run them as the window system would.
  void Form_Load();
  void Form_MouseMove();         // over the background: the link loses its underline
  void URLzendrevo_MouseMove();  // over the link: it is underlined
  void URLzendrevo_Click();      // closes the box and opens the browser
  void cmdOK_Click();
  void cmdSysInfo_Click();
  // Starts the configured system-information tool; without one, or when it cannot be
  // started, says so in a message box.
  void StartSysInfo();
  // Reads one text setting of group keyName; false (value "") when it is absent or empty.
  static bool GetKeyValue(const QString& keyName, const QString& valueName, QString& value);

  QLabel* Image1;
  QLabel* lblTitle;
  QLabel* lblVersion;
  QLabel* lblDescription;
  QFrame* Line1;
  QLabel* URLzendrevo;
  QPushButton* cmdOK;
  QPushButton* cmdSysInfo;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};
