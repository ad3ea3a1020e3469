#include "importers/PalmMemoImport.h"

#include <cmath>

#include "importers/PalmHead.h"
#include "importers/PalmImportFrame.h"
#include "notes/MemoRecord.h"
#include "platform/clock.h"
#include "platform/dao.h"
#include "store/CRY.h"
#include "store/GlobalShared.h"
#include "store/INDICES.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "store/dbRows.h"

namespace ImportPalm {

namespace {

using qve::Variant;

constexpr uint8_t kSection = MemoRecord::kSection;
constexpr const char* kFileName = "memopad.dat";
constexpr int kMsgImported = 28;
constexpr size_t kSubjectLength = 40;

// Blanks removed at both ends; other white space stays.
std::string TrimBlanks(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

int16_t SectionCategory(int32_t category) {
  if (category == 0) return 0;
  if (category < 0 || static_cast<size_t>(category) > PalmCategoryMap.size()) {
    throw PalmReadError("Category not listed in the head");
  }
  return static_cast<int16_t>(PalmCategoryMap[static_cast<size_t>(category - 1)]);
}

void AddMemoRow(qve::dao::Recordset& rs, const PalmMemoRecord& r, double today) {
  const MemoSubjectAndBody text = SplitMemoText(r.Text);
  MemoRecord::FieldTable fields;
  MemoRecord::DefineFields(fields);
  fields[MemoRecord::fldUserNumber].Value = Variant(db::CurrentUser.Number);
  fields[MemoRecord::fldPrivate].Value = Variant(r.Private);
  fields[MemoRecord::fldDateCreated].Value = Variant::Date(today);
  fields[MemoRecord::fldDateLastModified].Value = Variant::Date(today);
  fields[MemoRecord::fldSubject].Value = Variant(text.subject);
  fields[MemoRecord::fldMemo].Value = Variant(text.body);
  const int16_t category = SectionCategory(r.Category);
  std::string record = MemoRecord::BuildRecord(fields);
  const std::string encRecord = CRY::CryptField(1, Variant(record));
  CRY::WipeString(record);

  rs.AddNew();
  rs.Fields("fEtx") = Variant(encRecord);
  rs.Fields("fT1") = Variant(CRY::CryptField(1, Variant(text.subject)));
  rs.Fields("fSec") = Variant(kSection);
  rs.Fields("AE") = Variant(int16_t{1});
  rs.Fields("fR2") = Variant(INDICES::SortKeyOfName(text.subject));
  rs.Fields("fG1") = Variant(category);
  rs.Fields("fR5") = Variant(PalmRecordId);
  // Unlike a memo saved in the editor, an imported memo gets its order codes and decoys
  // even with an empty subject.
  const int32_t pk = static_cast<int32_t>(rs.Fields("fPK").Value().toDouble());
  rs.Fields("fR1") = Variant(INDICES::OrderIndexOfName("fT1", "fR2", "fR1", text.subject, "", pk, kSection,
                                                       MemoRecord::kNameBuckets));
  db::FillDecoyFields(rs, false, true, true, false, false, true, true);
  rs.Update();
}

void ImportRecords(PalmFile& f, int32_t recordCount) {
  const int32_t count = CheckedRecordCount(recordCount);
  const double today = std::floor(qve::clock::Now());
  qve::dao::Recordset rs = db::MainDatabase.OpenRecordset("tt", qve::dao::dbOpenDynaset);
  for (int32_t n = 1; n <= count; ++n) {
    const PalmMemoRecord record = ReadMemoRecord(f);
    PalmRecordId = record.RecordID;
    AddMemoRow(rs, record, today);
    ShowProgress(n, count);
  }
  rs.Close();
}

}  // namespace

PalmMemoRecord ReadMemoRecord(PalmFile& f) {
  PalmMemoRecord r;
  r.RecordID = ReadIntField(f);
  r.Status = ReadIntField(f);
  r.Position = ReadIntField(f);
  r.Text = ReadStringField(f);
  r.Private = ReadBoolField(f);
  r.Category = ReadIntField(f);
  return r;
}

MemoSubjectAndBody SplitMemoText(std::string text) {
  Global::TrimLeadingControlChars(text);
  const size_t lineBreak = text.find("\r\n");
  MemoSubjectAndBody m;
  if (lineBreak == std::string::npos) {
    m.subject = TrimBlanks(text.substr(0, kSubjectLength));
    m.body = text;
    return m;
  }
  // A first line of up to 39 characters is the subject; a longer one gives its first 40.
  m.subject = TrimBlanks(text.substr(0, lineBreak + 1 > kSubjectLength ? kSubjectLength : lineBreak));
  m.body = text.substr(m.subject.size());
  Global::TrimLeadingControlChars(m.body);
  return m;
}

void ImportMemoFile(const std::string& path, const std::function<void()>& reloadWindow) {
  if (!ImportFileInOneChange(path, kFileName, kSection, ImportRecords)) return;
  if (reloadWindow) reloadWindow();
  ShowImported(kMsgImported);
}

void ImportPalmMemopad(const std::function<void()>& reloadWindow) {
  const std::string path = GetPalmFileName("Enter Palm Memopad File", "Palm Memopad |*.dat", kFileName);
  if (path.empty()) return ShowAborted();
  ImportMemoFile(path, reloadWindow);
}

}  // namespace ImportPalm
