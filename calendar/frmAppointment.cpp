#include "calendar/frmAppointment.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include "platform/cp1252.h"
#include "platform/dao_error.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "platform/variant.h"

namespace {

using CALENDAR::RecurrencePanel;

constexpr int kDetailLeft = 685;
constexpr int kFirstFormTop = 5155;
constexpr int kSecondFormTop = 5665;

int Px(int twips) { return qve::TwipsToPixels(twips); }

double SerialOf(const QDate& d) { return qve::DateToSerial(d); }
QDate DateOf(double serial) { return qve::SerialToDate(serial); }

// Texts of the multi-line boxes: CR LF in the record, LF in the control.
QString Shown(const std::string& stored) {
  QString s = qve::FromBytes(stored);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return s;
}
std::string Stored(const QPlainTextEdit* box) {
  QString s = box->toPlainText();
  s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return qve::ToBytes(s);
}

// A number box shows the value unless it already holds it, or holds nothing while the
// value is the 1 an empty box stands for (so the user can clear it and type anew).
void ShowNumber(QLineEdit* box, int32_t value) {
  const QString text = box->text();
  bool ok = false;
  const qlonglong held = text.toLongLong(&ok);
  if ((ok && held == value) || (text.isEmpty() && value == 1)) return;
  box->setText(QString::number(value));
}

void SetDate(QDateEdit* picker, double serial) {
  if (serial != 0) picker->setDate(DateOf(serial));
}

}  // namespace

frmAppointment::frmAppointment(double calendarDate, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      tmrDuration(new QTimer(this)),
      secureTyping(this),
      TimerHook(&secureTyping.TimerHook),
      calendarDate_(calendarDate) {
  setObjectName("frmAppointment");
  setWindowTitle("Appointment");
  tmrDuration->setInterval(kDurationRepeatMs);
  BuildControls();
  ConnectEvents();
  ConnectRedoEvents();
  model.OnChanged = [this]() { ShowModel(); };
  model.Panel.OnShow = [this]() { ShowRedoControls(); };
  ArrangeRedoFrames();
}

frmAppointment::~frmAppointment() { secureTyping.Remove(); }

// ---------------------------------------------------------------------------------------
// Events

void frmAppointment::ConnectEvents() {
  connect(cmdOK, &QPushButton::clicked, this, &frmAppointment::cmdOK_Click);
  connect(cmdEsc, &QPushButton::clicked, this, &frmAppointment::cmdEsc_Click);
  connect(ctlDate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
    if (!filling_) model.SetDate(SerialOf(d));
  });
  connect(ctlAllday, &QCheckBox::clicked, this, [this](bool on) { model.ctlAllday_Click(on); });
  connect(ctlAlarmYN, &QCheckBox::clicked, this, [this](bool on) { model.ctlAlarmYN_Click(on); });
  connect(ctlAlarmAnticipate, &QComboBox::activated, this, [this](int i) { model.AlarmIndex = i; });
  connect(ctlPrivate, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) model.Private = on;
  });
  const std::array<QSlider*, 4> sliders{SliderHH0, SliderNN0, SliderHH1, SliderNN1};
  for (size_t i = 0; i < sliders.size(); ++i) {
    connect(sliders[i], &QSlider::valueChanged, this, [this, i]() { SliderMoved(i < 2 ? 0 : 1); });
  }
  for (int i = 0; i < 2; ++i) {
    connect(cmdDuration[static_cast<size_t>(i)], &QPushButton::pressed, this, [this, i]() { cmdDuration_MouseDown(i); });
    connect(cmdDuration[static_cast<size_t>(i)], &QPushButton::released, this, &frmAppointment::cmdDuration_MouseUp);
  }
  connect(tmrDuration, &QTimer::timeout, this, &frmAppointment::tmrDuration_Timer);
}

void frmAppointment::ConnectRedoEvents() {
  RecurrencePanel& p = model.Panel;
  for (int i = 0; i < 5; ++i) {
    connect(Redo[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this, &p, i](bool on) {
      if (on && !filling_) p.Redo_Click(static_cast<int16_t>(i));
    });
  }
  for (int i = 0; i < 2; ++i) {
    connect(RedoAlt[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this, &p, i](bool on) {
      if (on && !filling_) p.RedoAlt_Click(static_cast<int16_t>(i));
    });
  }
  for (int i = 0; i < 3; ++i) {
    connect(RedoEnd[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this, &p, i](bool on) {
      if (on && !filling_) p.RedoEnd_Click(static_cast<int16_t>(i));
    });
  }
  for (int i = 0; i < 4; ++i) {
    connect(QQ[static_cast<size_t>(i)], &QLineEdit::textChanged, this, [this, &p, i](const QString& t) {
      if (!filling_) p.QQ_Change(i, qve::ToBytes(t));
    });
  }
  connect(occ, &QLineEdit::textChanged, this, [this, &p](const QString& t) {
    if (!filling_) p.occ_Change(qve::ToBytes(t));
  });
  for (int i = 0; i < 7; ++i) {
    connect(RedoWD[static_cast<size_t>(i)], &QCheckBox::clicked, this, [this, &p, i](bool on) {
      if (!filling_) p.RedoWD_Click(i, on);
    });
  }
  for (int i = 0; i < 2; ++i) {
    connect(cboRedoWhen[static_cast<size_t>(i)], &QComboBox::activated, this, [this, &p](int pos) {
      if (!filling_) p.cboRedoWhen_Click(pos);
    });
    connect(cboRedoWeekday[static_cast<size_t>(i)], &QComboBox::activated, this, [this, &p](int pos) {
      if (!filling_) p.cboRedoWeekday_Click(pos);
    });
  }
  connect(cboRedoMonth1, &QComboBox::activated, this, [this, &p](int pos) {
    if (!filling_) p.cboRedoMonth_Click(pos);
  });
  connect(ctlDateStartRedo, &QDateEdit::dateChanged, this, [this, &p](const QDate& d) {
    if (!filling_) p.ctlDateStartRedo_Change(SerialOf(d));
  });
  connect(ctlDateEndRedo, &QDateEdit::dateChanged, this, [this, &p](const QDate& d) {
    if (!filling_) p.ctlDateEndRedo_Change(SerialOf(d));
  });
}

void frmAppointment::SliderMoved(int index) {
  if (filling_) return;
  model.SliderHH = {SliderHH0->value(), SliderHH1->value()};
  model.SliderNN = {SliderNN0->value(), SliderNN1->value()};
  model.TimesFromSliders(index);
}

void frmAppointment::cmdDuration_MouseDown(int index) {
  model.DurationButton = static_cast<int16_t>(index);
  model.StepDuration();
  tmrDuration->start();
}

void frmAppointment::cmdDuration_MouseUp() { tmrDuration->stop(); }

void frmAppointment::tmrDuration_Timer() { model.StepDuration(); }

int frmAppointment::TimeBoxIndex(QLineEdit* box, bool* hour) const {
  for (int i = 0; i < 3; ++i) {
    if (box == ctlHH[static_cast<size_t>(i)]) {
      *hour = true;
      return i;
    }
    if (box == ctlNN[static_cast<size_t>(i)]) {
      *hour = false;
      return i;
    }
  }
  return -1;
}

bool frmAppointment::ValidateTimeBox(QLineEdit* box) {
  bool hour = false;
  const int index = TimeBoxIndex(box, &hour);
  if (index < 0) return true;
  std::string text = qve::ToBytes(box->text());
  const bool ok = hour ? model.ValidateHH(index, text) : model.ValidateNN(index, text);
  if (!ok) box->setFocus();
  return ok;
}

// ---------------------------------------------------------------------------------------
// Activation, OK and Esc

void frmAppointment::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  QMetaObject::invokeMethod(this, [this]() { Form_Activate(); }, Qt::QueuedConnection);
}

void frmAppointment::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmAppointment::Form_Activate() {
  if (!isVisible()) return;
  if (!activated_) {
    // Qt activates the window again after every message box: the appointment is
    // loaded once per showing.
    activated_ = true;
    bool loaded = false;
    try {
      loaded = model.Activate(calendarDate_);
    } catch (const qve::dao::EngineError& e) {
      // An appointment that cannot be read cannot be edited either.
      qve::MsgBox(e.description, qve::vbOKOnly | qve::vbExclamation);
    }
    if (!loaded) {
      cmdEsc_Click();
      return;
    }
    filling_ = true;
    ctlSubject->setPlainText(Shown(model.Subject));
    ctlLocation->setPlainText(Shown(model.Location));
    ctlNotes->setPlainText(Shown(model.Notes));
    filling_ = false;
    ShowModel();
    ShowRedoControls();
    ctlSubject->setFocus();
  }
  secureTyping.Install();
}

void frmAppointment::cmdOK_Click() {
  // The box being typed in is checked first, as leaving it would.
  if (auto* box = qobject_cast<QLineEdit*>(focusWidget()); box != nullptr && !ValidateTimeBox(box)) return;
  model.Subject = Stored(ctlSubject);
  model.Location = Stored(ctlLocation);
  model.Notes = Stored(ctlNotes);
  bool saved = false;
  try {
    saved = model.cmdOK_Click();
  } catch (const qve::dao::EngineError& e) {
    // The appointment stays in the window, so nothing typed is lost.
    qve::MsgBox(e.description, qve::vbOKOnly | qve::vbExclamation);
    return;
  }
  if (saved) done(QDialog::Accepted);
}

void frmAppointment::cmdEsc_Click() {
  model.cmdEsc_Click();
  done(QDialog::Rejected);
}

void frmAppointment::reject() { cmdEsc_Click(); }

void frmAppointment::closeEvent(QCloseEvent* event) {
  done(QDialog::Rejected);
  event->accept();
}

void frmAppointment::done(int result) {
  tmrDuration->stop();
  secureTyping.Remove();
  QDialog::done(result);
}

bool frmAppointment::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box != nullptr && event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !ValidateTimeBox(box)) {
      QTimer::singleShot(0, box, [box]() { box->setFocus(); });
    }
  }
  if (box != nullptr && event->type() == QEvent::KeyPress && FilterKey(box, static_cast<QKeyEvent*>(event))) return true;
  return QDialog::eventFilter(watched, event);
}

// The key press of the count and interval boxes: the key the filter makes of it.
bool frmAppointment::FilterKey(QLineEdit* box, QKeyEvent* key) {
  const bool isQQ = std::find(QQ.begin(), QQ.end(), box) != QQ.end();
  if (box != occ && !isQQ) return false;
  char c;
  if (key->key() == Qt::Key_Backspace) {
    c = '\b';
  } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    c = '\r';
  } else if (key->text().size() == 1 && key->text()[0].isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
    c = static_cast<char>(qve::ToBytes(key->text())[0]);
  } else {
    return false;
  }
  const std::string text = qve::ToBytes(box->text());
  const bool whole = box->text().isEmpty() || (box->hasSelectedText() && box->selectedText() == box->text());
  const char typed = RecurrencePanel::FilterNumberKey(c, text, whole, isQQ);
  if (typed == c) return false;
  box->insert(qve::FromBytes(std::string(1, typed)));
  return true;
}

// ---------------------------------------------------------------------------------------
// The model into the controls

void frmAppointment::ShowModel() {
  const bool was = filling_;
  filling_ = true;
  const CALENDAR::AppointmentEditorModel& m = model;
  SetDate(ctlDate, m.DateValue);
  ctlDate->setEnabled(m.DateEnabled);
  ctlAllday->setChecked(m.AllDay);
  TimeFrame->setVisible(m.TimeFrameVisible);
  for (size_t i = 0; i < 3; ++i) {
    ctlHH[i]->setText(qve::FromBytes(m.HH[i]));
    ctlNN[i]->setText(qve::FromBytes(m.NN[i]));
  }
  SliderHH0->setValue(m.SliderHH[0]);
  SliderHH1->setValue(m.SliderHH[1]);
  SliderNN0->setValue(m.SliderNN[0]);
  SliderNN1->setValue(m.SliderNN[1]);
  ctlPrivate->setChecked(m.Private);
  ctlAlarmYN->setChecked(m.Alarm);
  const auto& entries = m.AlarmListAllDay ? CALENDAR::AllDayAlarmEntries() : CALENDAR::TimedAlarmEntries();
  if (ctlAlarmAnticipate->count() == 0 || ctlAlarmAnticipate->itemText(0) != entries[0].text) {
    ctlAlarmAnticipate->clear();
    for (const auto& e : entries) ctlAlarmAnticipate->addItem(e.text, e.lead);
  }
  ctlAlarmAnticipate->setCurrentIndex(m.AlarmIndex);
  ctlAlarmAnticipate->setVisible(m.Alarm);
  filling_ = was;
}

void frmAppointment::ShowRedoControls() {
  const bool was = filling_;
  filling_ = true;
  const RecurrencePanel& p = model.Panel;
  Redo[static_cast<size_t>(p.RedoMode)]->setChecked(true);
  RedoAlt[static_cast<size_t>(p.RedoAltIndex)]->setChecked(true);
  if (p.PanelEndRule >= 0 && p.PanelEndRule <= 2) RedoEnd[static_cast<size_t>(p.PanelEndRule)]->setChecked(true);
  occ->setVisible(p.PanelEndRule > 0);
  ctlDateEndRedo->setVisible(p.PanelEndRule > 0);
  SetDate(ctlDateStartRedo, p.SeriesStart);
  SetDate(ctlDateEndRedo, p.SeriesEnd);
  ShowNumber(occ, p.SeriesCount);
  const QLocale locale;
  const QDate anchor = DateOf(p.AnchorDate);
  switch (p.RedoMode) {
    case RecurrencePanel::modeWeekly:
      ShowNumber(QQ[1], p.RedoInterval);
      for (size_t i = 0; i < 7; ++i) RedoWD[i]->setChecked(p.RedoWeekdays[i] == 1);
      break;
    case RecurrencePanel::modeDaily: ShowNumber(QQ[0], p.RedoInterval); break;
    case RecurrencePanel::modeMonthly: {
      ShowNumber(QQ[2], p.RedoInterval);
      ShowNumber(QQ[3], p.RedoNthInterval);
      const QString before = "day " + QString::number(anchor.day()) + " every";
      lblRedoM0->setText(before + "            month(s)");
      // The interval box sits in the blanks after "every".
      const QFontMetrics fm(lblRedoM0->font());
      QString text = lblRedoM0->text();
      while (fm.horizontalAdvance(text.mid(before.size(), text.indexOf("month") - before.size())) <
             QQ[2]->width() + fm.horizontalAdvance("  "))
        text.insert(before.size(), ' ');
      lblRedoM0->setText(text);
      lblRedoM0->adjustSize();
      QQ[2]->move(lblRedoM0->x() + fm.horizontalAdvance(before + " "), QQ[2]->y());
      cboRedoWhen[0]->setCurrentIndex(p.RedoWhich - 1);
      cboRedoWeekday[0]->setCurrentIndex(p.RedoWeekday - 1);
      break;
    }
    case RecurrencePanel::modeYearly:
      lblRedoY0->setText(" Every  " + locale.monthName(anchor.month(), QLocale::LongFormat) + "  " +
                         QString::number(anchor.day()));
      lblRedoY0->adjustSize();
      cboRedoWhen[1]->setCurrentIndex(p.RedoWhich - 1);
      cboRedoWeekday[1]->setCurrentIndex(p.RedoWeekday - 1);
      cboRedoMonth1->setCurrentIndex(p.RedoMonth - 1);
      break;
    default: break;
  }
  ArrangeRedoFrames();
  filling_ = was;
}

void frmAppointment::ArrangeRedoFrames() {
  const RecurrencePanel& p = model.Panel;
  setFixedSize(innerWidth_, Px(p.InnerHeight()));
  for (QFrame* f : {RedoFrD0, RedoFrM0, RedoFrY0, RedoFrW}) f->move(Px(kDetailLeft), Px(kFirstFormTop));
  for (QFrame* f : {RedoFrD1, RedoFrM1, RedoFrY1}) f->move(Px(kDetailLeft), Px(kSecondFormTop));
  const int16_t mode = p.RedoMode;
  RedoAltFrame->setVisible(mode == RecurrencePanel::modeDaily || mode == RecurrencePanel::modeMonthly ||
                           mode == RecurrencePanel::modeYearly);
  RedoEndFrame->setVisible(mode != RecurrencePanel::modeNone);
  RedoFrD0->setVisible(mode == RecurrencePanel::modeDaily);
  RedoFrD1->setVisible(mode == RecurrencePanel::modeDaily);
  RedoFrW->setVisible(mode == RecurrencePanel::modeWeekly);
  RedoFrM0->setVisible(mode == RecurrencePanel::modeMonthly);
  RedoFrM1->setVisible(mode == RecurrencePanel::modeMonthly);
  RedoFrY0->setVisible(mode == RecurrencePanel::modeYearly);
  RedoFrY1->setVisible(mode == RecurrencePanel::modeYearly);
  switch (p.PanelKind) {
    case 2: QQ[0]->setEnabled(true); break;
    case 3: QQ[0]->setEnabled(false); break;
    case 4: case 5:
      RedoFrM0->setEnabled(p.PanelKind == 4);
      RedoFrM1->setEnabled(p.PanelKind == 5);
      break;
    case 6: case 7:
      RedoFrY0->setEnabled(p.PanelKind == 6);
      RedoFrY1->setEnabled(p.PanelKind == 7);
      break;
    default: break;
  }
  ctlDateStartRedo->setEnabled(mode != RecurrencePanel::modeYearly);
}
