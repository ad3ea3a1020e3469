#pragma once
// An Outlook held in memory for the import tests: a contacts folder with subfolders, a
// calendar folder, items whose properties are a table of values, recurrence patterns,
// and failures planted at any step. Installing it makes qve::outlook::CreateObject
// return it; the destructor returns to the system's (no Outlook).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/outlook.h"
#include "platform/variant.h"

class FakeOutlookPattern : public qve::outlook::RecurrencePattern {
 public:
  std::map<std::string, qve::Variant> properties;
  std::set<std::string> failing;  // names whose reading raises an error

  qve::Variant Property(const std::string& name) override;
};

class FakeOutlookItem : public qve::outlook::Item {
 public:
  std::map<std::string, qve::Variant> properties;
  std::set<std::string> failing;
  std::shared_ptr<FakeOutlookPattern> pattern;  // null: GetRecurrencePattern fails
  int reads = 0;                                // properties read, failed ones included

  FakeOutlookItem& set(const std::string& name, qve::Variant value) {
    properties[name] = std::move(value);
    return *this;
  }
  // An absent property reads as the empty text, as an unset text property of Outlook
  // does; a name in `failing` raises an error.
  qve::Variant Property(const std::string& name) override;
  std::shared_ptr<qve::outlook::RecurrencePattern> GetRecurrencePattern() override;
};

class FakeOutlookFolder : public qve::outlook::Folder, public std::enable_shared_from_this<FakeOutlookFolder> {
 public:
  std::vector<std::shared_ptr<FakeOutlookItem>> items;
  std::vector<std::shared_ptr<FakeOutlookFolder>> subfolders;
  std::set<int32_t> failingItems;       // indexes (from 1) whose item cannot be read
  std::set<int32_t> failingSubfolders;  // indexes (from 1) of subfolders that cannot be read
  bool itemsFail = false;               // Items or its Count fails
  bool foldersFail = false;             // Folders or its Count fails

  FakeOutlookItem& addItem();
  FakeOutlookFolder& addSubfolder();
  std::shared_ptr<qve::outlook::FolderCollection> Folders() override;
  std::shared_ptr<qve::outlook::ItemCollection> Items() override;
};

class FakeOutlook {
 public:
  FakeOutlook();   // installs itself
  ~FakeOutlook();  // restores the system's (no Outlook)

  std::shared_ptr<FakeOutlookFolder> contacts = std::make_shared<FakeOutlookFolder>();
  std::shared_ptr<FakeOutlookFolder> calendar = std::make_shared<FakeOutlookFolder>();
  // When not 0, creating the application fails with this number and description.
  int createError = 0;
  std::string createDescription;
  // Creations to let through before createError applies (the availability test
  // creates one, the import another).
  int createsBeforeError = 0;
  bool namespaceFails = false;
  std::set<int32_t> failingDefaultFolders;
  int created = 0;  // applications created
  int live() const;  // applications not yet released

 private:
  std::vector<std::weak_ptr<qve::outlook::Application>> made_;
};
