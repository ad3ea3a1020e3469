#pragma once
// The sixteen fixed kinds of confidential entry: the caption and group of each kind's
// button, the labels of the five fields of the record pane (an empty label: the kind does
// not use the field), how many rows field 1 takes, and the rule that hides a field
// behind the mask character. The stored record keeps only the kind and fields 0 to 4.
#include <QString>
#include <array>
#include <cstdint>

namespace ConfidentialKinds {

inline constexpr int kKindCount = 16;
inline constexpr int kFieldCount = 5;
inline constexpr char16_t kMaskCharacter = u'?';

struct Kind {
  const char* Button;
  const char* Group;
  std::array<const char*, kFieldCount> Labels;  // "" for a field the kind leaves out
  int Field1Rows;
  const char* ToolTip;  // "" for none
};

// The kind 1 to 16; kind 0 and others give an empty kind without fields.
const Kind& KindOf(int kind);

// How many fields the kind uses: 5 for the kinds 2, 5, 7 and 16, else 4.
int FieldsUsed(int kind);

// The masking rule: a label containing "Password" in any letter case, or "PIN" in
// capitals, hides its field unless plain passwords are shown.
bool IsMaskedLabel(const QString& label, bool showPlain);

// The place of a kind's button in the strip: column 0 to 4 (the group), row 0 to 3.
struct ButtonPlace {
  int Column;
  int Row;
};
ButtonPlace PlaceOf(int kind);
// The captions above the five columns.
const std::array<const char*, 5>& GroupCaptions();

}  // namespace ConfidentialKinds
