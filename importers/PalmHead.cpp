#include "importers/PalmHead.h"

#include <QFileInfo>
#include <QString>
#include <cfenv>
#include <cmath>

#include "platform/dao.h"
#include "platform/filechooser.h"
#include "platform/msgbox.h"
#include "store/CATEGORIES.h"
#include "store/CRY.h"
#include "store/LanguageUS.h"
#include "store/Record_Get.h"
#include "store/Record_Put.h"
#include "store/db.h"
#include "store/dbPaths.h"
#include "store/dbRows.h"

namespace ImportPalm {

std::vector<int32_t> PalmCategoryMap;
int32_t PalmRecordId = 0;
std::vector<std::string> PalmMergeNames;
std::vector<int32_t> PalmMergeNumbers;

namespace {

constexpr uint8_t kCategorySection = 10;
constexpr int32_t kHighestCategoryId = 9998;
// The smallest category entry: three Longs and two empty texts.
constexpr size_t kMinCategoryEntryBytes = 14;

constexpr int kMsgFilenameMustBe = 50;
constexpr int kMsgFormatNotRecognized = 51;
constexpr int kMsgNoFreeNumber = 52;
constexpr int kMsgWrongVersion = 129;

std::string ListRowQuery(uint8_t section) {
  return "SELECT * FROM tt WHERE fSec=" + std::to_string(kCategorySection) + " And fSub=" + std::to_string(section) +
         " WITH OWNERACCESS OPTION;";
}

// Leading and trailing blanks removed; other white space stays.
std::string TrimBlanks(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// Halves go to the even neighbour.
int32_t RoundHalfEven(double v) {
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(v);
  std::fesetround(mode);
  return static_cast<int32_t>(r);
}

// Merges the head's f categories; entries appended earlier take part in the search for
// the later ones.
void MergeCategories(PalmFile& f, PalmHeader& h, uint8_t section) {
  int32_t n = LoadSectionCategories(section);
  for (int32_t k = 1; k <= h.CategoryCount; ++k) {
    PalmCategoryEntry entry = ReadCategoryEntry(f);
    const std::string shortName = TrimBlanks(entry.ShortName);
    const std::string longName = TrimBlanks(entry.LongName);
    int32_t number = 0;
    bool found = false;
    for (int32_t i = 0; i < n; ++i) {
      const std::string name = TrimBlanks(PalmMergeNames[static_cast<size_t>(i)]);
      if (name == shortName || name == longName) {
        number = PalmMergeNumbers[static_cast<size_t>(i)];
        found = true;
        break;
      }
    }
    if (!found) {
      number = GetFreeCategoryNumber();
      PalmMergeNames.push_back(longName);
      PalmMergeNumbers.push_back(number);
      ++n;
    }
    PalmCategoryMap.push_back(number);
    h.Categories.push_back(std::move(entry));
  }
  SaveSectionCategories(section);
}

void ReadHead(PalmFile& f, PalmHeader& h, const std::string& expectedName, uint8_t section) {
  h.Tag = ReadVersionTag(f);
  if (h.Tag != ExpectedTag(section)) {
    qve::MsgBox(LanguageUS::GetText(kMsgWrongVersion), qve::vbOKOnly);
    return;
  }
  h.FileName = ReadCString(f);
  if (db::SplitPath(h.FileName, false) != expectedName) {
    h.FileName.clear();
    qve::MsgBox(LanguageUS::GetText(kMsgFormatNotRecognized), qve::vbOKOnly);
    return;
  }
  h.TableString = ReadCString(f);
  h.NextFree = ReadLong(f);
  h.CategoryCount = ReadLong(f);
  if (h.CategoryCount > 0) {
    f.Need(static_cast<size_t>(h.CategoryCount) * kMinCategoryEntryBytes);
    MergeCategories(f, h, section);
  }
  h.ResourceId = ReadLong(f);
  h.FieldsPerRow = ReadLong(f);
  h.RecordIdPosition = ReadLong(f);
  h.StatusPosition = ReadLong(f);
  h.PlacementPosition = ReadLong(f);
  h.FieldCount = ToInt16(ReadShort(f));
  f.Need(static_cast<size_t>(h.FieldCount) * 2);
  for (int16_t i = 0; i < h.FieldCount; ++i) h.FieldTypes.push_back(ToInt16(ReadShort(f)));
  const int32_t entries = ReadLong(f);
  if (h.FieldCount == 0) throw PalmReadError("Division by zero");
  h.RecordCount = RoundHalfEven(static_cast<double>(entries) / h.FieldCount);
}

}  // namespace

std::string ExpectedTag(uint8_t section) {
  switch (section) {
    case 11: return "AB10";
    case 12: return "DB10";
    case 14: return "MP10";
    case 15: return "TD10";
    default: return "";
  }
}

std::string GetPalmFileName(const std::string& title, const std::string& filter, const std::string& expectedName) {
  qve::FileDialogSpec spec;
  spec.title = title;
  spec.filter = filter;
  spec.filterIndex = 1;
  spec.fileName = expectedName;
  spec.flags = qve::cdlOFNFileMustExist | 1;  // the read-only box ticked
  const auto chosen = qve::ChooseFile(spec);
  if (!chosen || chosen->empty()) return "";
  // The name the file system lists the file under, compared with case.
  const std::string listed = QFileInfo(QString::fromStdString(*chosen)).fileName().toStdString();
  if (listed != expectedName) {
    qve::MsgBox(LanguageUS::GetText(kMsgFilenameMustBe) + " " + Upper(expectedName), qve::vbOKOnly);
    return "";
  }
  return *chosen;
}

PalmHeader ReadPalmHeader(PalmFile& f, const std::string& expectedName, uint8_t section) {
  PalmHeader h;
  PalmCategoryMap.clear();
  try {
    ReadHead(f, h, expectedName, section);
  } catch (const std::exception&) {
    // A short or damaged head, or a list that could not be written: rejected.
    h.FileName.clear();
  }
  return h;
}

int32_t LoadSectionCategories(uint8_t section) {
  PalmMergeNames.clear();
  PalmMergeNumbers.clear();
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(ListRowQuery(section), qve::dao::dbOpenDynaset);
  if (rs.Eof()) {
    rs.Close();
    return 0;
  }
  std::vector<qve::Variant> fields;
  Record_Get::DecodeRecord(fields, rs.Fields("fEtx").Value().toText(), true);
  rs.Close();
  if (fields.empty()) return 0;
  const int32_t h = static_cast<int32_t>(fields.size()) - 1;
  const int32_t n = RoundHalfEven((h + 1) / 2.0 - 1) + 1;
  for (int32_t a = 0; a < n; ++a) {
    const size_t nameField = static_cast<size_t>(2 * a), numberField = nameField + 1;
    PalmMergeNames.push_back(nameField < fields.size() ? fields[nameField].toText() : "");
    int32_t number = 0;
    if (numberField < fields.size() && fields[numberField].isNumeric()) {
      const double v = fields[numberField].toDouble();
      if (std::fabs(v) < 2147483647.0) number = static_cast<int32_t>(v);
    }
    PalmMergeNumbers.push_back(number);
  }
  return n;
}

void SaveSectionCategories(uint8_t section) {
  if (PalmMergeNames.size() > static_cast<size_t>(CATEGORIES::kMaxCategories)) {
    throw PalmReadError("Too many categories");
  }
  std::string record;
  for (size_t i = 0; i < PalmMergeNames.size(); ++i) {
    record.push_back(static_cast<char>(2 * i));
    record += Record_Put::EncodeField(qve::Variant(PalmMergeNames[i]), 10);
    record.push_back(static_cast<char>(2 * i + 1));
    record += Record_Put::EncodeField(qve::Variant(static_cast<int16_t>(PalmMergeNumbers[i])), 3);
  }
  const std::string stored = CRY::CryptField(1, qve::Variant(record));
  CRY::WipeString(record);
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset(ListRowQuery(section), qve::dao::dbOpenDynaset);
  db::AddOrEditRowMarked(rs, rs.Eof(), kCategorySection, section);
  rs.Fields("fEtx") = qve::Variant(stored);
  db::FillDecoyFields(rs, true, true, true, true, true, true, true);
  rs.Update();
  rs.Close();
}

int32_t GetFreeCategoryNumber() {
  for (int32_t number = 1; number <= kHighestCategoryId; ++number) {
    bool held = false;
    for (int32_t taken : PalmMergeNumbers) {
      if (taken == number) {
        held = true;
        break;
      }
    }
    if (!held) return number;
  }
  qve::MsgBox(LanguageUS::GetText(kMsgNoFreeNumber), qve::vbOKOnly);
  return 0;
}

}  // namespace ImportPalm
