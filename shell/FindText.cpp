#include "shell/FindText.h"

#include <QLocale>
#include <QString>

#include "platform/cp1252.h"
#include "store/CRY.h"

std::array<unsigned char, 256> FindText::LocaleFoldTable() {
  const QLocale locale;
  std::array<unsigned char, 256> table{};
  for (int b = 0; b < 256; ++b) {
    table[static_cast<size_t>(b)] = static_cast<unsigned char>(b);
    const QString lower = locale.toLower(QString(QChar(qve::Cp1252ToUnicode(static_cast<unsigned char>(b)))));
    // A lower case of two characters, or one outside Windows-1252, leaves the byte as it is.
    if (lower.size() == 1 && qve::InCp1252(lower[0].unicode())) {
      table[static_cast<size_t>(b)] = qve::UnicodeToCp1252(lower[0].unicode());
    }
  }
  return table;
}

FindText::FindText(std::string_view text, bool caseSensitive) : caseSensitive_(caseSensitive), text_(text) {
  if (caseSensitive_) return;
  fold_ = LocaleFoldTable();
  for (char& c : text_) c = static_cast<char>(fold_[static_cast<unsigned char>(c)]);
}

FindText::~FindText() { CRY::WipeString(scratch_); }

bool FindText::In(std::string_view record) const {
  if (caseSensitive_) return record.find(text_) != std::string_view::npos;
  scratch_.resize(record.size());
  for (size_t i = 0; i < record.size(); ++i) {
    scratch_[i] = static_cast<char>(fold_[static_cast<unsigned char>(record[i])]);
  }
  return std::string_view(scratch_).find(text_) != std::string_view::npos;
}
