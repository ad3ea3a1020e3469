#include "address/ContactView.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "address/AddressRecord.h"
#include "platform/cp1252.h"
#include "store/LanguageUS.h"

namespace Address {
namespace {

using qve::Variant;

constexpr const char* kCrLf = "\r\n";
constexpr size_t kComLabelWidth = 16;
constexpr size_t kPersonalLabelWidth = 20;
constexpr size_t kHeadingRule = 40;

// Message numbers of the view labels, in ViewLabel order.
constexpr std::array<int, kViewLabelCount> kLabelMessages = {75, 78, 76, 77, 53, 56, 58, 59, 60, 55, 64, 65, 67, 61, 68};

// The view label of each ComLabelCode 1..9.
constexpr std::array<ViewLabel, 9> kComViewLabels = {vlWork, vlHome, vlFax, vlOther, vlEmail,
                                                     vlMain, vlPager, vlMobile, vlWeb};

std::string TextOf(const std::vector<Variant>& values, int field) { return values[static_cast<size_t>(field)].toText(); }

// "label:" and blanks up to the width, a TAB, the value and CR LF. A label that fills the
// width already is followed by the TAB alone.
std::string LabelLine(const std::string& label, size_t width, const std::string& value) {
  std::string line = label + ":";
  if (line.size() < width) line.append(width - line.size(), ' ');
  return line + "\t" + value + kCrLf;
}

std::string CommunicationBlock(std::vector<Variant>& values, const ViewLabels& labels) {
  std::string block;
  for (int i = 0; i < 9; ++i) {
    const std::string value = TextOf(values, fCom1 + i);
    if (value.empty()) continue;
    Variant& code = values[static_cast<size_t>(fComLabel1 + i)];
    if (code.isBlank()) code = Variant("0");
    const auto c = CodeOf(code);
    block += LabelLine(c ? ComViewLabel(labels, *c) : std::string(), kComLabelWidth, value);
  }
  return block + kCrLf;
}

// The lines of one address group: street; city with state and postal code; country.
std::string AddressLines(const std::vector<Variant>& values, int first) {
  std::string lines;
  const std::string street = TextOf(values, first + partStreet);
  const std::string city = TextOf(values, first + partCity);
  const std::string state = TextOf(values, first + partState);
  const std::string zip = TextOf(values, first + partPostalCode);
  const std::string country = TextOf(values, first + partCountry);
  if (!street.empty()) lines += street + kCrLf;
  if (!city.empty()) {
    lines += city;
    if (!state.empty() || !zip.empty()) {
      lines += ", " + state + (!state.empty() && !zip.empty() ? " " : "") + zip;
    }
    lines += kCrLf;
  }
  if (!country.empty()) lines += country + kCrLf;
  return lines;
}

std::string AddressBlock(const std::vector<Variant>& values, const ViewLabels& labels) {
  const std::array<std::pair<int, ViewLabel>, 3> groups = {
      {{fHomeAddressStreet, vlHome}, {fBusinessAddressStreet, vlWork}, {fOtherAddressStreet, vlOther}}};
  std::string part;
  for (const auto& [first, heading] : groups) {
    const std::string lines = AddressLines(values, first);
    if (!lines.empty()) part += labels[heading] + kCrLf + lines;
  }
  if (part.empty()) return "";
  return labels[vlAddress] + ":" + kCrLf + part + kCrLf;
}

std::string PersonalBlock(const std::vector<Variant>& values, const ViewLabels& labels,
                          const std::array<std::string, 4>& userLabels) {
  const std::array<std::pair<int, std::string>, 8> fields = {{{fGovernmentIDNumber, labels[vlGovernmentID]},
                                                              {fBirthday, labels[vlBirthday]},
                                                              {fSpouse, labels[vlSpouse]},
                                                              {fChildren, labels[vlChildren]},
                                                              {fUser1, userLabels[0]},
                                                              {fUser1 + 1, userLabels[1]},
                                                              {fUser1 + 2, userLabels[2]},
                                                              {fUser1 + 3, userLabels[3]}}};
  std::string block;
  for (const auto& [field, label] : fields) {
    const std::string value = TextOf(values, field);
    if (!value.empty()) block += LabelLine(label, kPersonalLabelWidth, value);
  }
  return block + kCrLf;
}

}  // namespace

ViewLabels ReadViewLabels() {
  ViewLabels labels;
  for (size_t i = 0; i < labels.size(); ++i) labels[i] = LanguageUS::GetText(kLabelMessages[i]);
  return labels;
}

std::string ComViewLabel(const ViewLabels& labels, int code) {
  return (code >= 1 && code <= 9) ? labels[kComViewLabels[static_cast<size_t>(code - 1)]] : std::string();
}

std::string NameLine(const std::string& title, const std::string& fileAs, const std::string& suffix) {
  std::string line;
  if (!title.empty()) line = title + " ";
  line += fileAs;
  if (!suffix.empty()) line += " " + suffix;
  return line;
}

std::string ContactText(std::vector<Variant>& values, const ViewLabels& labels,
                        const std::array<std::string, 4>& userLabels) {
  if (values.size() < static_cast<size_t>(kFieldCount)) values.resize(kFieldCount);
  std::string heading;
  for (int field : {fJobTitle, fCompanyName, fDepartment}) {
    const std::string value = TextOf(values, field);
    if (!value.empty()) heading += value + kCrLf;
  }
  if (!heading.empty()) heading += std::string(kHeadingRule, '_') + kCrLf + kCrLf;
  std::string text = heading + CommunicationBlock(values, labels) + AddressBlock(values, labels) +
                     PersonalBlock(values, labels, userLabels);
  const std::string notes = TextOf(values, fNotes);
  if (!notes.empty()) text += labels[vlNote] + ":" + kCrLf + notes;
  return text;
}

std::vector<TextFormat> ContactFormats(const std::string& text, const ViewLabels& labels) {
  std::vector<TextFormat> formats;
  for (const std::string& label : labels) {
    if (label.empty()) continue;
    const std::string bold = label + ":";
    for (size_t at = text.find(bold); at != std::string::npos; at = text.find(bold, at + 1)) {
      formats.push_back({at, bold.size(), true, false});
    }
  }
  const size_t p = text.find(labels[vlAddress]);
  if (p != std::string::npos && !labels[vlAddress].empty()) {
    for (ViewLabel heading : {vlHome, vlWork, vlOther}) {
      const size_t at = text.find(labels[heading], p + 1);
      if (at != std::string::npos && !labels[heading].empty()) {
        formats.push_back({at, labels[heading].size(), false, true});
      }
    }
  }
  return formats;
}

void ShowFormattedText(QTextEdit* box, const std::string& text, const std::vector<TextFormat>& formats) {
  // Each character's look, the later formats over the earlier ones.
  std::vector<uint8_t> look(text.size(), 0);  // bit 1 bold, bit 2 underline
  for (const TextFormat& f : formats) {
    for (size_t i = f.start; i < f.start + f.length && i < text.size(); ++i) {
      look[i] = static_cast<uint8_t>((f.bold ? 1 : 0) | (f.underline ? 2 : 0));
    }
  }
  QFont font(QStringLiteral("MS SansSerif"));
  font.setPointSize(9);
  box->clear();
  box->document()->setDefaultFont(font);
  // Tab stops every half inch, as rich text boxes keep them by default.
  box->setTabStopDistance(48);
  QTextCursor cursor(box->document());
  cursor.beginEditBlock();
  size_t i = 0;
  while (i < text.size()) {
    size_t j = i;
    std::string run;
    while (j < text.size() && look[j] == look[i]) {
      // The box keeps one line break where the text has CR LF.
      if (!(text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n')) run.push_back(text[j]);
      ++j;
    }
    QTextCharFormat format;
    format.setFont(font);
    format.setFontWeight((look[i] & 1) ? QFont::Bold : QFont::Normal);
    format.setFontUnderline((look[i] & 2) != 0);
    cursor.insertText(qve::FromBytes(run), format);
    i = j;
  }
  cursor.endEditBlock();
  box->moveCursor(QTextCursor::Start);
}

}  // namespace Address
