#include "support/fake_outlook.h"

namespace {

using qve::outlook::AutomationError;

// The error Outlook raises for a property or object that cannot be read.
[[noreturn]] void Fail(const std::string& what) {
  throw AutomationError(-2147221233, "The property \"" + what + "\" cannot be read.");
}

class FakeItems : public qve::outlook::ItemCollection {
 public:
  explicit FakeItems(std::shared_ptr<FakeOutlookFolder> f) : folder_(std::move(f)) {}
  int32_t Count() override { return static_cast<int32_t>(folder_->items.size()); }
  std::shared_ptr<qve::outlook::Item> Item(int32_t index) override {
    if (index < 1 || index > Count() || folder_->failingItems.count(index)) Fail("Item");
    return folder_->items[static_cast<size_t>(index - 1)];
  }

 private:
  std::shared_ptr<FakeOutlookFolder> folder_;
};

class FakeFolders : public qve::outlook::FolderCollection {
 public:
  explicit FakeFolders(std::shared_ptr<FakeOutlookFolder> f) : folder_(std::move(f)) {}
  int32_t Count() override { return static_cast<int32_t>(folder_->subfolders.size()); }
  std::shared_ptr<qve::outlook::Folder> Item(int32_t index) override {
    if (index < 1 || index > Count() || folder_->failingSubfolders.count(index)) Fail("Folders");
    return folder_->subfolders[static_cast<size_t>(index - 1)];
  }

 private:
  std::shared_ptr<FakeOutlookFolder> folder_;
};

class FakeNameSpace : public qve::outlook::NameSpace {
 public:
  explicit FakeNameSpace(FakeOutlook& o) : outlook_(o) {}
  std::shared_ptr<qve::outlook::Folder> GetDefaultFolder(int32_t folderType) override {
    if (outlook_.failingDefaultFolders.count(folderType)) Fail("GetDefaultFolder");
    if (folderType == qve::outlook::olFolderContacts) return outlook_.contacts;
    if (folderType == qve::outlook::olFolderCalendar) return outlook_.calendar;
    Fail("GetDefaultFolder");
  }

 private:
  FakeOutlook& outlook_;
};

class FakeApplication : public qve::outlook::Application {
 public:
  explicit FakeApplication(FakeOutlook& o) : outlook_(o) {}
  std::shared_ptr<qve::outlook::NameSpace> GetNamespace(const std::string& type) override {
    if (outlook_.namespaceFails || type != "MAPI") Fail("GetNamespace");
    return std::make_shared<FakeNameSpace>(outlook_);
  }

 private:
  FakeOutlook& outlook_;
};

}  // namespace

qve::Variant FakeOutlookPattern::Property(const std::string& name) {
  if (failing.count(name)) Fail(name);
  const auto it = properties.find(name);
  return it == properties.end() ? qve::Variant(0) : it->second;
}

qve::Variant FakeOutlookItem::Property(const std::string& name) {
  ++reads;
  if (failing.count(name)) Fail(name);
  const auto it = properties.find(name);
  return it == properties.end() ? qve::Variant(std::string()) : it->second;
}

std::shared_ptr<qve::outlook::RecurrencePattern> FakeOutlookItem::GetRecurrencePattern() {
  if (!pattern) Fail("GetRecurrencePattern");
  return pattern;
}

FakeOutlookItem& FakeOutlookFolder::addItem() {
  items.push_back(std::make_shared<FakeOutlookItem>());
  return *items.back();
}

FakeOutlookFolder& FakeOutlookFolder::addSubfolder() {
  subfolders.push_back(std::make_shared<FakeOutlookFolder>());
  return *subfolders.back();
}

std::shared_ptr<qve::outlook::FolderCollection> FakeOutlookFolder::Folders() {
  if (foldersFail) Fail("Folders");
  return std::make_shared<FakeFolders>(shared_from_this());
}

std::shared_ptr<qve::outlook::ItemCollection> FakeOutlookFolder::Items() {
  if (itemsFail) Fail("Items");
  return std::make_shared<FakeItems>(shared_from_this());
}

FakeOutlook::FakeOutlook() {
  qve::outlook::SetApplicationFactory([this](const std::string& progId) -> std::shared_ptr<qve::outlook::Application> {
    if (progId != "Outlook.Application") throw AutomationError(qve::outlook::kErrCannotCreateObject, "No such object");
    if (createError != 0) {
      if (createsBeforeError > 0) {
        --createsBeforeError;
      } else {
        throw AutomationError(createError, createDescription);
      }
    }
    ++created;
    auto app = std::make_shared<FakeApplication>(*this);
    made_.push_back(app);
    return app;
  });
}

FakeOutlook::~FakeOutlook() { qve::outlook::SetApplicationFactory(nullptr); }

int FakeOutlook::live() const {
  int n = 0;
  for (const auto& w : made_) n += w.expired() ? 0 : 1;
  return n;
}
