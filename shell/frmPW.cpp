#include "shell/frmPW.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <exception>
#include <openssl/crypto.h>

#include "platform/cp1252.h"
#include "platform/hooks.h"
#include "platform/maskededit.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/random.h"
#include "platform/twips.h"
#include "platform/vb.h"
#include "shell/WindowsVersion.h"
#include "store/CRY.h"
#include "store/LanguageUS.h"

namespace {

constexpr int kMsgConfirmPassphrase = 42;
constexpr int kMsgMismatch = 84;
constexpr int kMsgWeakPassphrase = 158;

constexpr int kBurstsAtActivation = 5;
constexpr int kBurstsAtUnload = 5;
constexpr int kShiftedBelowIndex = 36;  // burst keys 0 to 35 are sent with Shift
constexpr int kMinimumLength = 8;
constexpr int16_t kLastSystemWithBurstAtChange = 5;
constexpr int kNoticeTwips = 450;  // two lines of the notice

std::function<void()>& ExitProgram() {
  static std::function<void()> exit;
  return exit;
}

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(qve::TwipsToPixels(left), qve::TwipsToPixels(top), qve::TwipsToPixels(width),
                 qve::TwipsToPixels(height));
}

// Lets the synthetic keys, timers and repaints run. The user's own keys and clicks wait
// until the burst is over: typed into txtBurst they would be lost, and typed into the
// entry in the middle of a change they would land where the caret is put back after it.
void ProcessPendingEvents() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void Wipe(CRY::SecretText& s) { CRY::WipeString(s); }

}  // namespace

frmPW::frmPW(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblTitle(new QLabel(this)),
      lblPrompt(new QLabel(this)),
      txtInput(new qve::MaskedLineEdit(this)),
      lblCharacters(new QLabel(QString::fromLatin1(kCharactersNotice), this)),
      chkShowClear(new QCheckBox(QStringLiteral("Show Passphrase in clear"), this)),
      cmdOK(new QPushButton(QStringLiteral("&OK"), this)),
      cmdCancel(new QPushButton(QStringLiteral("&Cancel"), this)),
      chkPwLength(new QCheckBox(this)),
      chkConfirm(new QCheckBox(this)),
      chkCheckPWquality(new QCheckBox(this)),
      txtBurst(new QLineEdit(this)),
      secureTyping(this),
      TimerHook(&secureTyping.TimerHook) {
  setWindowTitle(QStringLiteral("Quorvane"));
  setFixedSize(qve::TwipsToPixels(5040), qve::TwipsToPixels(2370));

  QFont titleFont = lblTitle->font();
  titleFont.setPointSizeF(12);
  lblTitle->setFont(titleFont);
  lblTitle->setAlignment(Qt::AlignCenter);
  PlaceTwips(lblTitle, 120, 90, 4800, 360);
  PlaceTwips(lblPrompt, 120, 510, 4800, 270);

  QFont inputFont = txtInput->font();
  inputFont.setPointSizeF(9.75);
  txtInput->setFont(inputFont);
  PlaceTwips(txtInput, 120, 810, 4800, 345);

  // The notice takes a line of its own under the entry; the dialog grows by that line
  // when it shows.
  lblCharacters->setWordWrap(true);
  lblCharacters->hide();
  PlaceTwips(lblCharacters, 120, 1185, 4800, kNoticeTwips);

  PlaceTwips(chkShowClear, 120, 1275, 4800, 285);
  PlaceTwips(cmdOK, 2400, 1830, 1200, 390);
  PlaceTwips(cmdCancel, 3720, 1830, 1200, 390);
  cmdOK->setDefault(true);
  cmdOK->setAutoDefault(false);
  cmdCancel->setAutoDefault(false);

  for (QCheckBox* option : {chkPwLength, chkConfirm, chkCheckPWquality}) option->hide();
  chkPwLength->setChecked(true);

  // The target of the synthetic keystrokes: invisible against the dialog.
  PlaceTwips(txtBurst, 120, 1860, 120, 330);
  txtBurst->setFrame(false);
  txtBurst->setReadOnly(true);
  txtBurst->setEnabled(false);
  txtBurst->setFocusPolicy(Qt::ClickFocus);
  QPalette burstPalette = txtBurst->palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const QColor background = palette().color(group, QPalette::Window);
    for (const auto role : {QPalette::Base, QPalette::Text, QPalette::Window, QPalette::WindowText,
                            QPalette::Highlight, QPalette::HighlightedText})
      burstPalette.setColor(group, role, background);
  }
  txtBurst->setPalette(burstPalette);

  setTabOrder(txtInput, chkShowClear);
  setTabOrder(chkShowClear, cmdOK);
  setTabOrder(cmdOK, cmdCancel);

  connect(txtInput, &qve::MaskedLineEdit::entryChanged, this, &frmPW::txtInput_Change);
  connect(txtInput, &qve::MaskedLineEdit::characterRefused, this, &frmPW::txtInput_CharacterRefused);
  connect(chkShowClear, &QCheckBox::toggled, this, &frmPW::chkShowClear_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmPW::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmPW::cmdCancel_Click);
  Form_Load();
}

frmPW::~frmPW() {
  secureTyping.Remove();
  WipeEntries();
  Wipe(EnteredPassphrase);
}

void frmPW::SetExitProgram(std::function<void()> exitProgram) { ExitProgram() = std::move(exitProgram); }

void frmPW::Form_Load() {
  cmdOK->setEnabled(false);
  WipeEntries();
}

void frmPW::BuildBurstKeys() {
  size_t i = 0;
  auto add = [&](uint8_t from, uint8_t to) {
    for (int vk = from; vk <= to; ++vk) burstKeys_[i++] = static_cast<uint8_t>(vk);
  };
  add(0x41, 0x5A);  // 0 to 25, with Shift
  add(0x30, 0x39);  // 26 to 35, with Shift
  add(0x41, 0x5A);  // 36 to 61
  add(0x20, 0x20);  // 62
  add(0x30, 0x39);  // 63 to 72
  add(0xBB, 0xBF);  // 73 to 77
  add(0x41, 0x5A);  // 78 to 103
}

void frmPW::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The window system activates the dialog again after each message box; the dialog's
  // activation steps belong to its first activation only.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
    activated_ = true;
    Form_Activate();
  }
}

void frmPW::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (screen) move(screen->availableGeometry().center() - rect().center());
}

void frmPW::Form_Activate() {
  activated_ = true;
  BuildBurstKeys();
  qve::Randomize();
  for (int i = 0; i < kBurstsAtActivation; ++i) Burst();
  ProcessPendingEvents();
  txtInput->ClearEntry();
  txtInput->setFocus();
  systemCode_ = WindowsVersion::GetWindowsVersion();
  secureTyping.Install();
}

void frmPW::Burst() {
  secureTyping.Remove();
  txtBurst->setEnabled(true);
  txtBurst->setFocus();
  ProcessPendingEvents();

  const int count = static_cast<int>(qve::vb::Int(qve::Rnd() * 8 + 2));
  for (int k = 0; k < count; ++k) {
    // The keys go to whatever holds the focus: never to a control outside the dialog.
    if (QApplication::focusWidget() != txtBurst) break;
    const int index = static_cast<int>(qve::vb::Int(qve::Rnd() * kBurstKeyCount));
    const uint8_t vk = burstKeys_[static_cast<size_t>(index)];
    const bool withShift = index < kShiftedBelowIndex;
    if (withShift) qve::keybd_event(static_cast<uint8_t>(qve::VK_SHIFT), 0, 0, 0);
    qve::keybd_event(vk, 0, 0, 0);
    ProcessPendingEvents();
    qve::keybd_event(vk, 0, qve::KEYEVENTF_KEYUP, 0);
    ProcessPendingEvents();
    if (withShift) qve::keybd_event(static_cast<uint8_t>(qve::VK_SHIFT), 0, qve::KEYEVENTF_KEYUP, 0);
  }

  ProcessPendingEvents();
  txtBurst->clear();
  txtInput->setFocus();
  txtBurst->setEnabled(false);
  secureTyping.Install();
}

void frmPW::txtInput_Change() {
  cmdOK->setEnabled(txtInput->Length() >= kMinimumLength || !chkPwLength->isChecked());
  if (systemCode_ <= kLastSystemWithBurstAtChange) {
    const bool selected = txtInput->hasSelectedText();
    const int start = selected ? txtInput->selectionStart() : txtInput->cursorPosition();
    const int length = selected ? static_cast<int>(txtInput->selectedText().size()) : 0;
    Burst();
    ProcessPendingEvents();
    if (length > 0) txtInput->setSelection(start, length);
    else txtInput->setCursorPosition(start);
  }
}

void frmPW::txtInput_CharacterRefused() {
  if (!lblCharacters->isHidden()) return;
  const int shift = qve::TwipsToPixels(kNoticeTwips);
  for (QWidget* w : {static_cast<QWidget*>(chkShowClear), static_cast<QWidget*>(cmdOK),
                     static_cast<QWidget*>(cmdCancel), static_cast<QWidget*>(txtBurst)})
    w->move(w->x(), w->y() + shift);
  setFixedSize(width(), height() + shift);
  lblCharacters->show();
}

void frmPW::chkShowClear_Click() {
  txtInput->SetMasked(!chkShowClear->isChecked());
  txtInput->setFocus();
}

bool frmPW::IsWeakPassphrase(std::string_view entry) {
  int capitals = 0, smalls = 0, digits = 0, others = 0;
  for (const char ch : entry) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') ++capitals;
    else if (c >= 'a' && c <= 'z') ++smalls;
    else if (c >= '0' && c <= '9') ++digits;
    else if (c != ' ') ++others;
  }
  return capitals == 0 || smalls == 0 || (digits == 0 && others == 0);
}

void frmPW::cmdOK_Click() {
  CRY::SecretText entry;
  try {
    DialogCancelled = false;
    entry = txtInput->EntryBytes();
    if (entry.empty() && firstEntry_.empty()) {
      Wipe(entry);
      cmdCancel_Click();
      return;
    }
    if (chkCheckPWquality->isChecked() && firstEntry_.empty() && IsWeakPassphrase(entry)) {
      if (Ask(kMsgWeakPassphrase, qve::vbYesNo) == qve::vbNo) {
        Wipe(entry);
        txtInput->ClearEntry();
        txtInput->setFocus();
        return;
      }
    }
    if (chkConfirm->isChecked()) {
      if (firstEntry_.empty()) {
        firstEntry_.swap(entry);
        lblPrompt->setText(qve::FromBytes(LanguageUS::GetText(kMsgConfirmPassphrase)));
        txtInput->ClearEntry();
        txtInput->setFocus();
        return;
      }
      secondEntry_.swap(entry);
      if (secondEntry_ != firstEntry_) {
        if (Ask(kMsgMismatch, qve::vbRetryCancel) == qve::vbRetry) {
          Form_Load();  // start over; prompt and box keep what they show
          return;
        }
        WipeEntries();
        Close(QDialog::Rejected);
        if (ExitProgram()) ExitProgram()();
        else qve::EndProgram(0);
        return;
      }
    }
    if (firstEntry_.empty()) firstEntry_.swap(entry);
    Wipe(EnteredPassphrase);
    EnteredPassphrase = firstEntry_;
    WipeEntries();
    Wipe(entry);
    Close(QDialog::Accepted);
  } catch (const std::exception& e) {
    Wipe(entry);
    WipeEntries();
    qve::MsgBox(e.what());
    Close(QDialog::Rejected);
  }
}

int frmPW::Ask(int message, int buttons) {
  // The message box is a dialog of its own: no secure typing while it is up.
  secureTyping.Remove();
  const int answer = qve::MsgBox(LanguageUS::GetText(message), buttons);
  secureTyping.Install();
  return answer;
}

void frmPW::cmdCancel_Click() {
  DialogCancelled = true;
  Close(QDialog::Rejected);
}

void frmPW::reject() { cmdCancel_Click(); }

void frmPW::Close(int result) { done(result); }

void frmPW::done(int result) {
  if (unloading_) return;  // a click during the closing bursts
  unloading_ = true;
  Form_Unload();
  QDialog::done(result);
}

void frmPW::Form_Unload() {
  for (int i = 0; i < kBurstsAtUnload; ++i) Burst();
  ProcessPendingEvents();
  secureTyping.Remove();
  WipeEntries();
  const QSignalBlocker quiet(txtInput);
  txtInput->ClearEntry();
}

void frmPW::WipeEntries() {
  Wipe(firstEntry_);
  Wipe(secondEntry_);
}
