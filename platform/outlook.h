#pragma once
// The part of Outlook's automation interface that the contact and calendar imports read:
// the application object, its MAPI name space, the default contact and calendar folders,
// their subfolders and items, item properties by name and an item's recurrence pattern.
// Everything is read only.
//
// This system has no Outlook: CreateObject fails with error 429 exactly as it does on a
// Windows machine without Outlook, so the imports report that Outlook is not installed.
// Tests install an application of their own through SetApplicationFactory.
//
// Every operation may raise AutomationError, as a late-bound call into Outlook can.
// Texts are Windows-1252 bytes; dates are date values (OLE serials).
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/variant.h"

namespace qve::outlook {

// A failed call into the automation interface: its error number and description.
class AutomationError : public std::runtime_error {
 public:
  AutomationError(int number, std::string description)
      : std::runtime_error(description), number(number), description(std::move(description)) {}
  int number;
  std::string description;
};

// The error of an object that cannot be created: no program offers it.
inline constexpr int kErrCannotCreateObject = 429;
// GetDefaultFolder's folder kinds.
inline constexpr int32_t olFolderCalendar = 9;
inline constexpr int32_t olFolderContacts = 10;

// How an appointment recurs. Properties: RecurrenceType, Interval, DayOfWeekMask,
// DayOfMonth, MonthOfYear, Instance, NoEndDate, Occurrences, PatternStartDate,
// PatternEndDate (dates), StartTime, EndTime (times of day).
class RecurrencePattern {
 public:
  virtual ~RecurrencePattern() = default;
  virtual Variant Property(const std::string& name) = 0;
};

// A contact or calendar item.
class Item {
 public:
  virtual ~Item() = default;
  // The value of the property of that name (a text, number, Boolean or date).
  virtual Variant Property(const std::string& name) = 0;
  virtual std::shared_ptr<RecurrencePattern> GetRecurrencePattern() = 0;
};

// A folder's items, indexed from 1 to Count.
class ItemCollection {
 public:
  virtual ~ItemCollection() = default;
  virtual int32_t Count() = 0;
  virtual std::shared_ptr<outlook::Item> Item(int32_t index) = 0;
};

class Folder;

// A folder's direct subfolders, indexed from 1 to Count.
class FolderCollection {
 public:
  virtual ~FolderCollection() = default;
  virtual int32_t Count() = 0;
  virtual std::shared_ptr<Folder> Item(int32_t index) = 0;
};

class Folder {
 public:
  virtual ~Folder() = default;
  virtual std::shared_ptr<FolderCollection> Folders() = 0;
  virtual std::shared_ptr<ItemCollection> Items() = 0;
};

class NameSpace {
 public:
  virtual ~NameSpace() = default;
  // olFolderContacts or olFolderCalendar.
  virtual std::shared_ptr<Folder> GetDefaultFolder(int32_t folderType) = 0;
};

class Application {
 public:
  virtual ~Application() = default;
  // "MAPI".
  virtual std::shared_ptr<NameSpace> GetNamespace(const std::string& type) = 0;
};

// The application object of the programmatic identifier ("Outlook.Application"). Raises
// AutomationError 429 when nothing offers it, which on this system is always the case
// unless a factory is installed. Releasing the last reference releases the object.
std::shared_ptr<Application> CreateObject(const std::string& progId);

using ApplicationFactory = std::function<std::shared_ptr<Application>(const std::string& progId)>;
// Tests: creates the application objects in place of the system; an empty factory
// returns to the system's.
void SetApplicationFactory(ApplicationFactory factory);

}  // namespace qve::outlook
