#include "address/FileAs.h"

namespace Address {

std::array<QString, 6> FileAsCandidates(const FileAsNames& n) {
  const QString& L = n.last;
  const QString& F = n.first;
  const QString& C = n.company;
  const QString& H = n.homeCity;
  // "L F" with the blank only when there is a first name.
  const QString lastFirst = F.isEmpty() ? L : L + " " + F;
  std::array<QString, 6> c;
  if (!L.isEmpty() && !F.isEmpty()) {
    c[0] = L + ", " + F;
  } else if (!L.isEmpty() || !F.isEmpty()) {
    c[0] = L + F;
  }
  if (!L.isEmpty() && !F.isEmpty()) c[1] = F + " " + L;
  if (!C.isEmpty()) c[2] = C;
  if (!C.isEmpty() && !L.isEmpty()) {
    c[3] = C + ", " + (F.isEmpty() ? L : F + " " + L);
    c[4] = lastFirst + ", " + C;
  }
  if (!L.isEmpty() && !H.isEmpty()) c[5] = lastFirst + ", " + H;
  return c;
}

int FileAsKindShown(const FileAsNames& n, int keep) {
  if (n.last.isEmpty() && !n.company.isEmpty()) return kFileAsCompanyKind;
  if (keep < kFileAsFirstKind || keep > kFileAsLastKind) return kFileAsFirstKind;
  const auto c = FileAsCandidates(n);
  return c[size_t(keep - kFileAsFirstKind)].isEmpty() ? kFileAsFirstKind : keep;
}

int FileAsKindOf(const FileAsNames& n, const QString& text) {
  if (text.isEmpty()) return 0;
  const auto c = FileAsCandidates(n);
  for (size_t i = 0; i < c.size(); ++i) {
    if (c[i] == text) return int(i) + kFileAsFirstKind;
  }
  return 0;
}

}  // namespace Address
