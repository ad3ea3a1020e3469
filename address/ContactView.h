#pragma once
// The contact view of the address window: the name line and the formatted contact text,
// built from the values of the loaded contact. The texts are built as plain byte texts
// with CR LF line ends, together with the places of their bold and underlined parts,
// and then put into the rich text box.
#include <array>
#include <string>
#include <vector>

#include "platform/variant.h"

class QTextEdit;

namespace Address {

// The fifteen view labels, in this order, read from the message table.
enum ViewLabel : int {
  vlGovernmentID, vlBirthday, vlSpouse, vlChildren, vlAddress, vlHome, vlWork, vlOther,
  vlFax, vlEmail, vlPager, vlMain, vlMobile, vlWeb, vlNote, kViewLabelCount
};
using ViewLabels = std::array<std::string, kViewLabelCount>;
ViewLabels ReadViewLabels();

// The label of a communication value by its ComLabelCode; "" for any other code.
std::string ComViewLabel(const ViewLabels& labels, int code);

// The name line: the title and a blank, the File-as name, a blank and the suffix.
std::string NameLine(const std::string& title, const std::string& fileAs, const std::string& suffix);

// The contact text of the values (61, by field number). A present communication value
// whose label code is empty gets the code 0 written into the values.
std::string ContactText(std::vector<qve::Variant>& values, const ViewLabels& labels,
                        const std::array<std::string, 4>& userLabels);

// A run of characters of the text (byte positions) and its look.
struct TextFormat {
  size_t start = 0;
  size_t length = 0;
  bool bold = false;
  bool underline = false;
};
// The formats, in the order they are applied: every label with its colon bold, then the
// first "Home", "Work" and "Other" after "Address" underlined and not bold.
std::vector<TextFormat> ContactFormats(const std::string& text, const ViewLabels& labels);

// Puts the text into the box in "MS SansSerif" 9 pt with the formats applied. Each CR LF
// becomes one line break of the box.
void ShowFormattedText(QTextEdit* box, const std::string& text, const std::vector<TextFormat>& formats);

}  // namespace Address
