#pragma once
// The File-as candidates of a contact: how its names can be filed, by kind (the item
// data of the File-as box's entries). L is the last name, F the first name, C the
// company and H the home city, each the text of its box.
#include <QString>
#include <array>

namespace Address {

inline constexpr int kFileAsFirstKind = 10;  // L, F
inline constexpr int kFileAsLastKind = 15;   // L F, H
inline constexpr int kFileAsCompanyKind = 12;

struct FileAsNames {
  QString last, first, company, homeCity;
  bool operator==(const FileAsNames&) const = default;
};

// The candidates of the kinds 10 to 15 (element 0 is kind 10); a candidate whose
// condition fails is empty.
std::array<QString, 6> FileAsCandidates(const FileAsNames& n);

// The kind the File-as box shows after a rebuild that wants to keep `keep`: the company
// (12) when there is no last name but a company, else `keep` while its candidate is not
// empty, else 10.
int FileAsKindShown(const FileAsNames& n, int keep);

// The kind whose candidate equals text exactly (same case); 0 when none does.
int FileAsKindOf(const FileAsNames& n, const QString& text);

}  // namespace Address
