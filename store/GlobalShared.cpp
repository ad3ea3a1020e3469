#include "store/GlobalShared.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/cp1252.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "store/LanguageUS.h"
#include "store/ShellInterface.h"
#include "store/TimeOut.h"

namespace Global {

QPointer<QWidget> EditTextSource;
qve::Variant DialogResult;
bool DialogCancelled = false;
bool ArchiveDeleted = false;
bool SkipEvents = false;
int16_t SearchAborted = 0;
bool RecordIsNew = false;
int32_t CategorySection = 0;
int32_t NewCategoryId = 0;
QPointer<QWidget> EditTextOwner;
std::string EditTextText;
std::string EditTextMargin;
uint8_t EditTextButtonRow = 0;

namespace {

constexpr int kMsgNoDate = 49;
// Two-digit years name 1930 to 2029, as the regional settings' default window does.
constexpr int kTwoDigitYearWindowStart = 1930;

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsLetterOrDigit(uint8_t c) { return IsCharClass(c, 0); }
char UpperAscii(uint8_t c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); }
bool IsOneOf(uint8_t c, const char* set) { return c != 0 && std::strchr(set, c) != nullptr; }

// Blanks (spaces) off both ends, in place.
void TrimBlanks(std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, first);
}

bool HoldsAnyOf(const std::string& text, std::initializer_list<const char*> pairs) {
  for (const char* p : pairs) {
    if (text.find(p) != std::string::npos) return true;
  }
  return false;
}

// The middle positions (2 to n-1) all pass the test.
template <typename Test>
bool MiddleCharsPass(const std::string& text, Test test) {
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    if (!test(static_cast<uint8_t>(text[i]))) return false;
  }
  return true;
}

// A "." after the first occurrence of `after`.
bool DotFollows(const std::string& text, char after) {
  const size_t at = text.find(after);
  return at != std::string::npos && text.find('.', at + 1) != std::string::npos;
}

// The date forms tried for a locale: its short and long forms and the long form
// without the weekday, each with single-letter day and month fields (which accept one
// or two digits) and with both year widths.
QStringList DateFormats(const QLocale& locale) {
  const QString longForm = locale.dateFormat(QLocale::LongFormat);
  QString noWeekday = longForm;
  noWeekday.remove(QRegularExpression("dddd,?\\s*"));
  QStringList formats;
  for (QString f : {locale.dateFormat(QLocale::ShortFormat), longForm, noWeekday}) {
    f.replace(QRegularExpression("(?<!d)dd(?!d)"), "d");
    f.replace(QRegularExpression("(?<!M)MM(?!M)"), "M");
    QString fourDigits = f, twoDigits = f;
    fourDigits.replace(QRegularExpression("(?<!y)yy(?!y)"), "yyyy");
    twoDigits.replace(QRegularExpression("(?<!y)yyyy(?!y)"), "yy");
    for (const QString& g : {fourDigits, twoDigits}) {
      if (!formats.contains(g)) formats << g;
    }
  }
  return formats;
}

bool HasTwoDigitYear(const QString& format) {
  return format.contains("yy") && !format.contains("yyyy");
}

// Text "d.dd" of |v| rounded half away from zero to two decimals, taking the value at
// its 15 significant digits first (so 2.675 gives 2.68, not the 2.67 of its binary value).
std::string HundredthsText(double v, bool* negative) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));  // d.dddddddddddddde+XX
  std::string digits(1, buf[0]);
  digits.append(buf + 2, 14);
  const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
  // The value is 0.(digits) x 10^(exponent + 1); keep the digits down to the hundredths.
  const int keep = exponent + 3;
  std::string cents;
  if (keep <= 0) {
    cents = (keep == 0 && digits[0] >= '5') ? "1" : "0";
  } else if (keep >= static_cast<int>(digits.size())) {
    cents = digits + std::string(keep - digits.size(), '0');
  } else {
    cents = digits.substr(0, keep);
    if (digits[keep] >= '5') {
      int i = keep - 1;
      for (; i >= 0 && cents[i] == '9'; --i) cents[i] = '0';
      if (i >= 0) ++cents[i]; else cents.insert(0, 1, '1');
    }
  }
  const size_t firstNonZero = cents.find_first_not_of('0');
  *negative = v < 0 && firstNonZero != std::string::npos;  // no "-0.00"
  cents.erase(0, firstNonZero == std::string::npos ? cents.size() : firstNonZero);
  if (cents.size() < 3) cents.insert(0, 3 - cents.size(), '0');
  return cents.substr(0, cents.size() - 2) + "." + cents.substr(cents.size() - 2);
}

}  // namespace

void ShowComboDropDown(QComboBox* combo, bool show) {
  if (combo == nullptr) return;
  if (show) combo->showPopup(); else combo->hidePopup();
}

std::optional<QDate> ParseUserDate(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  const QLocale locale;
  for (const QString& format : DateFormats(locale)) {
    QDate d = locale.toDate(t, format);
    if (!d.isValid()) continue;
    // Qt reads two-digit years as 1900 to 1999.
    if (HasTwoDigitYear(format) && d.year() < kTwoDigitYearWindowStart) d = d.addYears(100);
    return d;
  }
  return std::nullopt;
}

bool CheckDateField(QLineEdit* textBox) {
  if (textBox == nullptr) return false;
  const QString text = textBox->text();
  if (text.isEmpty() || ParseUserDate(text)) return false;
  qve::MsgBox(LanguageUS::GetText(kMsgNoDate), qve::vbOKOnly);
  return true;
}

void ShowEditTextAt(QWidget* control, bool showSubject, int32_t dx, int32_t dy) {
  ShellInterface* shell = Shell();
  if (shell == nullptr || control == nullptr || shell->EditTextVisible()) return;
  const QPoint topLeft(control->x() + qve::TwipsToPixels(dx), control->y() + qve::TwipsToPixels(dy));
  EditTextSource = control;
  shell->ShowEditTextAt(control, topLeft, showSubject);
}

std::string& TrimLeadingControlChars(std::string& text) {
  size_t n = 0;
  while (n < text.size() && static_cast<uint8_t>(text[n]) <= 32) ++n;
  text.erase(0, n);
  return text;
}

std::string FormatAmount(const qve::Variant& value) {
  // What is not a number (no value, null, a date, other text) formats as 0.
  double v = value.isNumeric() ? value.toDouble() : 0.0;
  if (!std::isfinite(v)) v = 0.0;
  bool negative = false;
  std::string text = HundredthsText(v, &negative);
  text.replace(text.size() - 3, 1, qve::ToBytes(QLocale().decimalPoint()));
  return negative ? "-" + text : text;
}

void SetBusy(QWidget* form, bool busy) {
  TimeOut::ModalBusy = busy;
  if (ShellInterface* shell = Shell()) {
    if (QWidget* main = shell->MainWindow()) main->setEnabled(!busy);
  }
  if (form == nullptr) return;
  form->setEnabled(!busy);
  if (busy) form->setCursor(Qt::WaitCursor); else form->unsetCursor();
}

bool IsCharClass(uint8_t code, int32_t mode) {
  if (IsDigit(code)) return mode <= 0;
  if (IsLetter(code)) return mode >= 0;
  return false;
}

bool IsValidEmail(std::string& text) {
  TrimBlanks(text);
  if (text.empty()) return false;
  if (!IsLetterOrDigit(text.front()) || !IsLetterOrDigit(text.back())) return false;
  if (!MiddleCharsPass(text, [](uint8_t c) { return IsLetterOrDigit(c) || IsOneOf(c, "@_-."); })) return false;
  if (HoldsAnyOf(text, {".@", "@@", "@.", ".."})) return false;
  return DotFollows(text, '@');
}

bool IsValidWebAddress(std::string& text) {
  TrimBlanks(text);
  if (text.size() < 4) return false;
  for (size_t i = 0; i < 4; ++i) {
    if (UpperAscii(static_cast<uint8_t>(text[i])) != "WWW."[i]) return false;
  }
  if (!IsLetterOrDigit(text.front()) || !IsLetterOrDigit(text.back())) return false;
  if (!MiddleCharsPass(text, [](uint8_t c) { return IsLetterOrDigit(c) || IsOneOf(c, "-./_"); })) return false;
  if (HoldsAnyOf(text, {"--", ".-", "-.", ".."})) return false;
  return DotFollows(text, '.');
}

bool IsDigitsOnly(std::string& text) {
  TrimBlanks(text);
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsDigit(static_cast<uint8_t>(c)) && c != ' ') return false;
  }
  return true;
}

bool IsValidPhone(std::string& text) {
  TrimBlanks(text);
  if (text.empty()) return false;
  const auto first = static_cast<uint8_t>(text.front());
  if (!IsDigit(first) && first != '+' && first != '(') return false;
  if (text.size() > 1 && !IsDigit(static_cast<uint8_t>(text.back()))) return false;
  if (!MiddleCharsPass(text, [](uint8_t c) { return IsDigit(c) || IsOneOf(c, " /-()"); })) return false;
  if (HoldsAnyOf(text, {"..", "-.", ".-", "--"})) return false;
  // Positions from 1, 0 when absent: a ")" must not come before the first "(".
  const auto position = [&text](char c) {
    const size_t p = text.find(c);
    return p == std::string::npos ? 0 : static_cast<long>(p) + 1;
  };
  return position(')') - position('(') >= 0;
}

std::string StripPhoneChars(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (!IsOneOf(static_cast<uint8_t>(c), " ()-/+")) out += c;
  }
  return out;
}

std::string RemoveSpaces(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

}  // namespace Global
