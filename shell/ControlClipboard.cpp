#include "shell/ControlClipboard.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <openssl/crypto.h>

#include "platform/clipboard.h"
#include "platform/cp1252.h"
#include "platform/hooks.h"
#include "platform/textcontrol.h"
#include "store/CRY.h"

namespace ControlClipboard {
namespace {

using namespace qve;

// What the program put on the clipboard, as a salted digest: enough to recognise the
// text later without keeping the text itself.
struct OwnText {
  QByteArray salt;
  QByteArray digest;  // empty: nothing of ours is there
};

OwnText& Own() {
  static OwnText own = [] {
    OwnText o;
    o.salt.resize(16);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(o.salt.data()), 4);
    return o;
  }();
  return own;
}

QByteArray DigestOf(const QString& text) {
  QCryptographicHash h(QCryptographicHash::Sha256);
  h.addData(Own().salt);
  h.addData(QByteArrayView(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t))));
  return h.result();
}

void PutOwnText(const QString& text) {
  clipboard::SetText(text);
  Own().digest = DigestOf(text);
}

void StopClipboardTimer() {
  if (QTimer* t = timerClipboard()) t->stop();
}

HHOOK& EditKeysHook() {
  static HHOOK hook = 0;
  return hook;
}

enum class EditCommand { None, Copy, Cut, Paste };

EditCommand CommandOf(uint32_t vk) {
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  if (control && !shift) {
    if (vk == 'C' || vk == VK_INSERT) return EditCommand::Copy;
    if (vk == 'X') return EditCommand::Cut;
    if (vk == 'V') return EditCommand::Paste;
  }
  if (shift && !control) {
    if (vk == VK_DELETE) return EditCommand::Cut;
    if (vk == VK_INSERT) return EditCommand::Paste;
  }
  return EditCommand::None;
}

// Thread keyboard hook: the edit keys of a text control run the commands of this module
// in place of the control's own.
int32_t EditKeysProc(int32_t code, uintptr_t wParam, intptr_t lParam) {
  constexpr uint32_t kReleased = 1u << 31, kAltHeld = 1u << 29;
  const auto flags = static_cast<uint32_t>(lParam);
  if (code == HC_ACTION && !(flags & kReleased) && !(flags & kAltHeld)) {
    const EditCommand command = CommandOf(static_cast<uint32_t>(wParam));
    QWidget* control = textcontrol::FocusedControl();
    const bool applies = command == EditCommand::Paste ? textcontrol::IsWritable(control)
                                                        : textcontrol::IsReadable(control);
    if (command != EditCommand::None && applies) {
      if (command == EditCommand::Copy) CopySelection();
      else if (command == EditCommand::Cut) CutSelection();
      else PasteClipboard();
      CallNextHookEx(EditKeysHook(), code, wParam, lParam);  // the idle watch still sees it
      return 1;  // the control does not run its own command as well
    }
  }
  return CallNextHookEx(EditKeysHook(), code, wParam, lParam);
}

}  // namespace

QTimer* timerClipboard() {
  static QPointer<QTimer> timer;
  if (!timer && QCoreApplication::instance()) {
    timer = new QTimer(QCoreApplication::instance());
    timer->setObjectName(QStringLiteral("timerClipboard"));
    timer->setInterval(kClipboardWipeMs);
    timer->setTimerType(Qt::PreciseTimer);  // 30 seconds, not 28.5 to 31.5
    QObject::connect(timer, &QTimer::timeout, [] { timerClipboard_Timer(); });
  }
  return timer;
}

void StartClipboardTimer() {
  QTimer* t = timerClipboard();
  if (t && !t->isActive()) t->start();
}

void timerClipboard_Timer() {
  ClearClipboard();
  StopClipboardTimer();
}

bool ClipboardHoldsOwnText() {
  return !Own().digest.isEmpty() && clipboard::HasText() && DigestOf(clipboard::GetText()) == Own().digest;
}

void ClearClipboard() {
  if (ClipboardHoldsOwnText()) {
    QString held = clipboard::GetText();
    std::string noise = CRY::RandomBytes(static_cast<int32_t>(held.size()));
    clipboard::SetText(FromBytes(noise));
    clipboard::Clear();
    OPENSSL_cleanse(noise.data(), noise.size());
    if (held.isDetached() && !held.isEmpty()) OPENSSL_cleanse(held.data(), size_t(held.size()) * sizeof(QChar));
  }
  Own().digest.clear();
  StopClipboardTimer();
}

namespace {

// Stops the wipe timer, clears the clipboard, starts the 30 seconds afresh and puts the
// text there (none: the clipboard stays empty).
void CopyAndArm(const std::optional<QString>& text) {
  StopClipboardTimer();
  clipboard::Clear();
  Own().digest.clear();
  StartClipboardTimer();
  if (text) PutOwnText(*text);
}

}  // namespace

void CopySelection() { CopyAndArm(textcontrol::SelectedText(textcontrol::FocusedControl())); }

void CopyText(const QString& text) { CopyAndArm(text); }

void CutSelection() {
  CopySelection();
  textcontrol::RemoveSelection(textcontrol::FocusedControl());
}

void PasteClipboard() {
  textcontrol::ReplaceSelection(textcontrol::FocusedControl(), clipboard::GetText());
}

void InstallEditKeys() {
  if (EditKeysHook() == 0) EditKeysHook() = SetWindowsHookEx(WH_KEYBOARD, EditKeysProc, 0, GetCurrentThreadId());
}

void RemoveEditKeys() {
  if (EditKeysHook() != 0) UnhookWindowsHookEx(EditKeysHook());
  EditKeysHook() = 0;
}

}  // namespace ControlClipboard
