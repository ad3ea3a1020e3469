#pragma once
// The dialog "Find": searches a text in every record of the ticked sections, lists the
// hits with a short description and, on Go To, opens the hit's section and selects the
// record there. Every stored value is enciphered, so the search reads every row of each
// ticked section and deciphers its record; it lets the window system process its events
// after every row, so Cancel can stop it. Geometry is designed in twips.
#include <QDialog>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <string>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qve::dao {
class Recordset;
}

class frmFind : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kSectionCount = 9;
  // Twips: the top of the hit list, to which the window collapses, and the room below
  // the summary when it expands.
  static constexpr int kListTop = 2220;
  static constexpr int kExpandMargin = 180;

  explicit frmFind(QWidget* parent = nullptr);  // the dialog's load
  ~frmFind() override;

  // Section index i (0..8) in the search order: the text of its hits' column "Section"
  // (message 112 + i) and its SectionCode (11 + i).
  static QString SectionCaption(int i);
  static uint8_t SectionCode(int i);
  // The query of the rows of section i, in the table's own order: every row of the
  // section with the columns the search reads.
  static std::string SectionQuery(int i);

  // Searches the text (Windows-1252, as typed) in the ticked sections and fills LV.
  void SearchSections(const std::string& text);

  // --- handlers, public so tests can run them as the window system would ---
  void txtFind_Change();
  void PinApp_Click(int i);
  void cmdSelectAll_Click();
  void cmdDeselect_Click();
  void cmdFind_Click();
  void cmdCancel_Click();
  void cmdGoto_Click();
  void LV_DblClick();

  // A search is running.
  bool Searching() const { return searching_; }
  // The window has grown by the hit list and the summary (at the first search).
  bool Expanded() const { return expanded_; }

  // Controls.
  QLabel* Label1;
  QLineEdit* txtFind;
  QGroupBox* Frame1;
  QFrame* picButtons;
  QPushButton* cmdSelectAll;
  QPushButton* cmdDeselect;
  std::array<QCheckBox*, kSectionCount> PinApp{};
  QCheckBox* chkCaseSensitive;
  QPushButton* cmdFind;
  QPushButton* cmdGoto;
  QPushButton* cmdCancel;
  QTreeWidget* LV;
  QLabel* lblSummary;

 protected:
  void reject() override;  // Esc and the close box
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  bool AnyTicked() const;
  // The PIN gate of section i: false when its PIN was refused.
  bool PassPinGate(int i);
  // Reads the rows of section i; false when the search was stopped.
  bool SearchSection(int i, const class FindText& find);
  // Lets the window system process pending events; true when a stop was asked.
  bool YieldAfterRow();
  // Go To for the hit row, after the dialog has closed.
  static void GotoHit(int32_t fPK, const QString& section, const QVariant& itemDate, const QVariant& specDate);

  bool searching_ = false;
  bool expanded_ = false;
  bool closeAfterSearch_ = false;  // the close box was used while a search ran
  bool closing_ = false;
};
