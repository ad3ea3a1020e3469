#pragma once
// The start that every Palm import shares: the choice of the one data file that belongs
// to a section, the check of the file's head, and the merge of the file's categories
// into the section's category list. PalmCategoryMap then tells, for each category of the
// file in its order, the section's category number that it became.
#include <cstdint>
#include <string>
#include <vector>

#include "importers/PalmReader.h"

namespace ImportPalm {

struct PalmHeader {
  std::string Tag;
  // The path the file was saved under; "" when the file was rejected or its head could
  // not be read.
  std::string FileName;
  std::string TableString;
  int32_t NextFree = 0;
  int32_t CategoryCount = 0;
  std::vector<PalmCategoryEntry> Categories;
  int32_t ResourceId = 0;
  int32_t FieldsPerRow = 0;
  int32_t RecordIdPosition = 0;
  int32_t StatusPosition = 0;
  int32_t PlacementPosition = 0;
  int16_t FieldCount = 0;
  std::vector<int16_t> FieldTypes;
  int32_t RecordCount = 0;
};

// Entry k - 1: the section's category number of the file's k-th category. Emptied at
// every head read, so a record of one file never takes a number meant for another.
extern std::vector<int32_t> PalmCategoryMap;
// The Palm id of the record being imported, stored in fR5 of its row.
extern int32_t PalmRecordId;
// The merge list: the section's categories in stored order, new ones appended.
extern std::vector<std::string> PalmMergeNames;
extern std::vector<int32_t> PalmMergeNumbers;

// The version tag that the section's file carries: "AB10", "DB10", "MP10", "TD10"; ""
// for any other section.
std::string ExpectedTag(uint8_t section);

// Asks for the file in an open dialog; the full path (UTF-8) of the chosen file, or ""
// when the dialog is cancelled or the file is listed under a name other than
// expectedName (then after message 50).
std::string GetPalmFileName(const std::string& title, const std::string& filter, const std::string& expectedName);

// Reads and checks the head and merges its categories into the section's list, which is
// written back before any record is read. A wrong tag (message 129), a wrong stored name
// (message 51), a short or damaged head or a list that grows past its limit give a
// header whose FileName is "". The file is left at the first record.
PalmHeader ReadPalmHeader(PalmFile& f, const std::string& expectedName, uint8_t section);

// The merge list from the section's stored list; its length.
int32_t LoadSectionCategories(uint8_t section);
// Writes the merge list as the section's list (adding its row when it has none). More
// entries than a list can number raise PalmReadError, and nothing is written.
void SaveSectionCategories(uint8_t section);
// The lowest number 1..9998 that no entry of the merge list holds; 0 after message 52
// when every one is taken.
int32_t GetFreeCategoryNumber();

}  // namespace ImportPalm
