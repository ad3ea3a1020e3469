#include "shell/frmOptions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <exception>
#include <vector>

#include "platform/cp1252.h"
#include "platform/dao.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/transaction.h"
#include "platform/variant.h"
#include "platform/vb.h"
#include "shell/Sections.h"
#include "shell/frmMDI.h"
#include "store/CATEGORIES.h"
#include "store/CONTROLS.h"
#include "store/CONVERSION.h"
#include "store/CRY.h"
#include "store/GlobalShared.h"
#include "store/PassphraseChange.h"
#include "store/Record_Get.h"
#include "store/Startvariables.h"
#include "store/UserSettings.h"

namespace {

namespace SV = Startvariables;
using qve::Variant;

constexpr uint8_t kAddressSection = 11;
constexpr int kMinutesPerDay = 1440;
constexpr int kLastQuarter = 1425;  // 23:45, the latest time the steppers reach
const int kDurations[] = {15, 20, 30, 60};
// A PIN that can never be typed: the PIN prompt takes an empty entry as Cancel.
constexpr const char* kEmptyPinRefused =
    "A protected section needs a PIN: enter a PIN or untick the sections.";

QString MinutesText(int m) {
  return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

int LabelMinutes(const QLabel* label) {
  return CONVERSION::TimeOfDayMinutes(Variant(qve::ToBytes(label->text()))) % kMinutesPerDay;
}

double LabelTime(const QLabel* label) { return LabelMinutes(label) / static_cast<double>(kMinutesPerDay); }

// Selects button `index` of an option group; a value that no button stands for (only a
// damaged record holds one) leaves the group without a selection.
template <size_t N>
void SelectOption(const std::array<QRadioButton*, N>& group, int index) {
  if (index >= 0 && index < static_cast<int>(N)) group[index]->setChecked(true);
}

// The index of the selected button, or `otherwise` when none is selected.
template <size_t N>
int SelectedOption(const std::array<QRadioButton*, N>& group, int otherwise) {
  for (size_t i = 0; i < N; ++i)
    if (group[i]->isChecked()) return static_cast<int>(i);
  return otherwise;
}

// What OK changes in memory, put back when writing it fails.
struct SettingsCopy {
  std::string startVariables = SV::StartVariablesRecord();
  std::array<std::string, 4> labels = SV::UserFieldLabels;
  bool showPrivate = Sections::ShowPrivate;
  std::string pin = db::PinCode;
  int32_t pinSections = db::PinSections;
  bool pinEveryAccess = db::PinEveryAccess;

  ~SettingsCopy() { CRY::WipeString(pin); }
  void restore() {
    std::vector<Variant> values;
    Record_Get::DecodeRecord(values, startVariables, false);
    SV::ApplyStartVariablesRecord(values);
    SV::UserFieldLabels = labels;
    Sections::ShowPrivate = showPrivate;
    CRY::WipeString(db::PinCode);
    db::PinCode = pin;
    db::PinSections = pinSections;
    db::PinEveryAccess = pinEveryAccess;
  }
};

void ApplyShowPrivate() {
  if (frmMDI* main = frmMDI::Instance()) {
    main->HideShow();
    if (QAction* lock = main->Toolbar1Button(QStringLiteral("Lock"))) lock->setEnabled(Sections::ShowPrivate);
  }
}

}  // namespace

frmOptions::~frmOptions() = default;

void frmOptions::ShowModal(QWidget* owner) {
  frmOptions dialog(owner);
  try {
    dialog.Form_Load();
  } catch (const std::exception& e) {
    qve::MsgBox(e.what(), qve::vbExclamation);
    return;
  }
  qve::RunModal(&dialog);
}

QString frmOptions::TimeText(double dayFraction) {
  const int m = static_cast<int>(qve::vb::Int((dayFraction + 0.00001) * kMinutesPerDay));
  return MinutesText(std::clamp(m, 0, kMinutesPerDay - 1));
}

QLabel* frmOptions::TimeLabel(int index) const {
  switch (index % 3) {
    case 0: return WorkdayStart;
    case 1: return WorkdayEnd;
    default: return DisplayFrom;
  }
}

void frmOptions::ConnectControls() {
  connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
  for (int i = 0; i < 2; ++i) connect(StartScreen[i], &QRadioButton::clicked, this, [this, i] { StartScreen_Click(i); });
  for (int k = 0; k < 6; ++k) {
    connect(udHN[k]->up, &QToolButton::clicked, this, [this, k] { AdjustTime(k, true); });
    connect(udHN[k]->down, &QToolButton::clicked, this, [this, k] { AdjustTime(k, false); });
  }
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) {
    const int previous = currentTab_;
    currentTab_ = index;
    SSTab1_Click(previous);
  });
  connect(cmdChangeIdle, &QPushButton::clicked, this, &frmOptions::cmdChangeIdle_Click);
  connect(UpDownIdle->up, &QToolButton::clicked, this, [this] { UpDownIdle_Change(true); });
  connect(UpDownIdle->down, &QToolButton::clicked, this, [this] { UpDownIdle_Change(false); });
  connect(cmdPIN, &QPushButton::clicked, this, &frmOptions::cmdPIN_Click);
  connect(cmdPINhide, &QPushButton::clicked, this, &frmOptions::cmdPINhide_Click);
  connect(chkShowPrivate, &QCheckBox::clicked, this, &frmOptions::chkShowPrivate_Click);
  connect(cmdPWchange, &QPushButton::clicked, this, &frmOptions::cmdPWchange_Click);
}

void frmOptions::Form_Load() {
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  }
  PinFrame->hide();

  SelectOption(StartScreen, SV::StartOption);
  cboStartApp->setCurrentIndex(CONTROLS::ListIndexFromItemData(cboStartApp, Variant(int32_t{SV::StartSection})));
  StartScreen_Click(SV::StartOption);
  SelectOption(CatShow, SV::InitialCategoryListing);
  SelectOption(DiaryShow, SV::InitialDiaryView);
  TodoShowCompleted->setChecked(SV::ShowCompletedTasks != 0);

  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) BudgetShow[4 * i + j]->setChecked((SV::BudgetViewFlags[i] >> j) & 1);

  SV::LoadUserFieldLabels(kAddressSection);
  for (int i = 0; i < 4; ++i) txtUserDefined[i]->setText(qve::FromBytes(SV::UserFieldLabels[i]));

  const auto duration = std::find(std::begin(kDurations), std::end(kDurations), SV::SlotMinutes);
  if (duration != std::end(kDurations)) Duration[duration - std::begin(kDurations)]->setChecked(true);
  SelectOption(CalView, SV::InitialCalView);

  WorkdayStart->setText(TimeText(SV::WorkdayStartTime));
  WorkdayEnd->setText(TimeText(SV::WorkdayEndTime));
  DisplayFrom->setText(TimeText(SV::DisplayFromTime));

  Idle->setText(QString::number(std::clamp<int>(SV::IdleMinutes, 0, kIdleMax)));

  Global::SkipEvents = true;
  chkShowPrivate->setChecked(SV::ShowPrivateAtStart);
  Global::SkipEvents = false;

  PIN->setText(qve::FromBytes(db::PinCode));
  for (int i = 0; i < 9; ++i) PinApp[i]->setChecked((db::PinSections >> i) & 1);
  PINeveryaccess[db::PinEveryAccess ? 1 : 0]->setChecked(true);
}

void frmOptions::StartScreen_Click(int) { cboStartApp->setEnabled(StartScreen[1]->isChecked()); }

void frmOptions::AdjustTime(int index, bool up) {
  QLabel* label = TimeLabel(index);
  int m = LabelMinutes(label);
  if (index < 3) {
    m = up ? (m <= kLastQuarter - 60 ? m + 60 : kLastQuarter) : (m >= 60 ? m - 60 : 0);
  } else {
    m = up ? (m <= kLastQuarter - 15 ? m + 15 : kLastQuarter) : (m >= 15 ? m - 15 : 0);
  }
  label->setText(MinutesText(m));
  if (LabelMinutes(WorkdayStart) > LabelMinutes(WorkdayEnd)) WorkdayEnd->setText(WorkdayStart->text());
}

bool frmOptions::Verify() {
  const bool right = db::VerifyPassphrase(false);
  if (right) passphraseVerified_ = true;
  return right;
}

void frmOptions::SSTab1_Click(int previousTab) {
  if (!BudgetFrame[0]->isHidden()) return;
  if (Global::SkipEvents) {
    Global::SkipEvents = false;
    return;
  }
  if (SSTab1->currentIndex() != kTabBudget) return;
  if (Verify()) {
    for (QGroupBox* frame : BudgetFrame) frame->show();
    return;
  }
  Global::SkipEvents = true;
  SSTab1->setCurrentIndex(previousTab);
  Global::SkipEvents = false;
}

void frmOptions::cmdChangeIdle_Click() {
  if (!Verify()) return;
  UpDownIdle->show();
  cmdChangeIdle->hide();
}

void frmOptions::UpDownIdle_Change(bool up) {
  const int n = Idle->text().toInt() + (up ? 1 : -1);
  Idle->setText(QString::number(std::clamp(n, 0, kIdleMax)));
}

void frmOptions::cmdPIN_Click() {
  if (Verify()) PinFrame->show();
}

void frmOptions::cmdPINhide_Click() { PinFrame->hide(); }

void frmOptions::chkShowPrivate_Click() {
  if (Global::SkipEvents || !chkShowPrivate->isChecked()) return;
  if (Verify()) return;
  Global::SkipEvents = true;
  chkShowPrivate->setChecked(false);
  Global::SkipEvents = false;
}

void frmOptions::cmdPWchange_Click() {
  if (db::ChangePassphrase() != db::PassphraseChangeResult::NotConfirmed) passphraseVerified_ = true;
}

bool frmOptions::PinSettingsAcceptable() {
  if (!PIN->text().isEmpty()) return true;
  return std::none_of(PinApp.begin(), PinApp.end(), [](const QCheckBox* box) { return box->isChecked(); });
}

void frmOptions::WriteSettings() {
  SV::IdleMinutes = static_cast<int16_t>(std::clamp(Idle->text().toInt(), 0, kIdleMax));
  for (int i = 0; i < 3; ++i) {
    uint8_t flags = 0;
    for (int j = 0; j < 4; ++j)
      if (BudgetShow[4 * i + j]->isChecked()) flags |= static_cast<uint8_t>(1 << j);
    SV::BudgetViewFlags[i] = flags;
  }

  // Hidden private records come back only when the passphrase was entered here: a box
  // ticked from the start must not show them without asking.
  const bool showPrivate = chkShowPrivate->isChecked();
  SV::ShowPrivateAtStart = showPrivate;
  Sections::ShowPrivate = showPrivate && (Sections::ShowPrivate || passphraseVerified_);
  ApplyShowPrivate();

  for (int i = 0; i < 4; ++i) SV::UserFieldLabels[i] = qve::ToBytes(txtUserDefined[i]->text());
  SV::SaveUserFieldLabels(kAddressSection);

  SV::StartOption = static_cast<uint8_t>(SelectedOption(StartScreen, SV::StartOption));
  if (cboStartApp->currentIndex() < 0) cboStartApp->setCurrentIndex(0);
  SV::StartSection = static_cast<uint8_t>(CATEGORIES::GetListItemData(cboStartApp));
  SV::InitialDiaryView = DiaryShow[1]->isChecked() ? 1 : 0;
  SV::ShowCompletedTasks = TodoShowCompleted->isChecked() ? 1 : 0;
  SV::InitialCategoryListing = CatShow[0]->isChecked() ? 0 : 1;
  SV::InitialCalView = static_cast<uint8_t>(SelectedOption(CalView, SV::InitialCalView));
  const int duration = SelectedOption(Duration, -1);
  if (duration >= 0) SV::SlotMinutes = kDurations[duration];

  SV::WorkdayStartTime = LabelTime(WorkdayStart);
  SV::WorkdayEndTime = LabelTime(WorkdayEnd);
  SV::DisplayFromTime = LabelTime(DisplayFrom);

  SV::SaveStartVariables();

  CRY::WipeString(db::PinCode);
  db::PinCode = qve::ToBytes(PIN->text());
  int32_t mask = 0;
  for (int i = 0; i < 9; ++i)
    if (PinApp[i]->isChecked()) mask |= 1 << i;
  db::PinSections = mask;
  db::PinEveryAccess = PINeveryaccess[1]->isChecked();
  db::SaveUserSettings(1, db::PinCode, db::PinSections, db::PinEveryAccess);
}

void frmOptions::cmdOK_Click() {
  if (!PinSettingsAcceptable()) {
    qve::MsgBox(kEmptyPinRefused, qve::vbExclamation);
    SSTab1->setCurrentIndex(kTabSecurity);
    if (!PinFrame->isHidden()) PIN->setFocus();
    return;
  }
  // The labels, the preferences and the PIN settings are written together or not at all.
  SettingsCopy before;
  try {
    qve::dao::Transaction t;
    WriteSettings();
    t.Commit();
  } catch (const std::exception& e) {
    const bool shown = Sections::ShowPrivate;
    before.restore();
    if (shown != Sections::ShowPrivate) ApplyShowPrivate();
    qve::MsgBox(e.what(), qve::vbExclamation);
    return;
  }
  done(QDialog::Accepted);
}

void frmOptions::cmdCancel_Click() { done(QDialog::Rejected); }

void frmOptions::reject() { cmdCancel_Click(); }
