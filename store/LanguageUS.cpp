#include "store/LanguageUS.h"

#include <QSettings>
#include <cmath>

#include "platform/cp1252.h"

namespace LanguageUS {
namespace {

struct Message {
  int number;
  const char* text;
};

// The texts byte for byte as the program shows them, spelling included.
constexpr Message kMessages[] = {
    {1, "No database specified."},
    {7, "Confirm deletion of the appointment"},
    {8, "Palm Datebook imported successfully."},
    {9, "File import aborted!"},
    {10, "At least one weekday has to be selected!"},
    {11, "ID conflict! Treat as new appointment?"},
    {12, "Must be valid number"},
    {13, "Out of range (1-255)"},
    {14, "Confirm deletion of"},
    {15, "Either LAST NAME, FIRST NAME or COMPANY have to be specified. Alternatively DELETE record or leave unchanged (ESC)!"},
    {16, "Update impossible"},
    {17, "Palm Address File imported successfully."},
    {18, "Select item"},
    {19, "Confirm deletion of category. All items will be transferred to the UNFILED category."},
    {20, "Discard changes?"},
    {21, "No valid amount"},
    {22, "Amount = 0! Accept?"},
    {23, "Task already completed. Due Date cannot be changed."},
    {24, "Date in the past!"},
    {25, "Confirm deletion of Item:"},
    {26, "Store record?"},
    {27, "Confirm deletion of memo:"},
    {28, "Palm Memopads imported successfully."},
    {29, "Confirm deletion of task:"},
    {30, "Palm Todo List imported successfully."},
    {31, "No record found"},
    {32, "Conversion error (binary to string)!"},
    {33, "Irregular Binary String"},
    {34, "No Valid Key"},
    {35, "Fatal error: Wrong Password"},
    {36, "Fatal error: Key too short"},
    {37, "Too many attempts. The program will be closed."},
    {38, "Password (minimum 8 Characters):"},
    {39, "Request Password"},
    {40, "Passphrase too short (minimum 8 char)!"},
    {41, "Retype Password"},
    {42, "Confirm passphrase:"},
    {43, "Input Error"},
    {44, "Keystring error! Contact the software provider. The program will be closed"},
    {45, "No password entered."},
    {46, "DB not usable (Error 103): no keystring."},
    {47, "Fatal Error: No Keystring."},
    {48, "Fatal Error: Wrong keystring!"},
    {49, "Please insert a date in this field."},
    {50, "Filename must be"},
    {51, "File format not recognized."},
    {52, "No free category ID number!"},
    {53, "Address"},
    {54, "Phone"},
    {55, "Email"},
    {56, "Home"},
    {57, "Business"},
    {58, "Work"},
    {59, "Other"},
    {60, "Fax"},
    {61, "Web"},
    {62, "Website"},
    {63, "Biz"},
    {64, "Pager"},
    {65, "Main"},
    {66, "Unfiled"},
    {67, "Mobile"},
    {68, "Note"},
    {69, "M"},
    {70, "F"},
    {71, "H"},
    {72, "W"},
    {73, "E"},
    {75, "Gov. ID"},
    {76, "Spouse"},
    {77, "Children"},
    {78, "Birthday"},
    {79, "Confirm deletion of record:"},
    {80, "Confirm deletion of ALL records!"},
    {81, "Are you sure?"},
    {82, "Confirm deletion of all completed tasks"},
    {83, "Fatal Error #"},
    {84, "Error!"},
    {85, "Password not correct!"},
    {86, "Not a valid .QVE-File"},
    {87, "All Files"},
    {88, "Open"},
    {89, "Enter name of new database"},
    {90, "No valid password!"},
    // Completed by the maker's web address and a full stop in GetText.
    {94, "The database has been modified by a more recent software version of Quorvane. Access denied. Please, download the update from "},
    {95, "Opening Database aborted. The program will be closed."},
    {96, "Crucial system data missing. Database (.QVE file) cannot be opened, nor automatically repaired. Exiting program."},
    {97, "Opening database unsuccessful."},
    {98, "Passphrase input aborted. Program will be closed."},
    {99, "New Passphrase (minimum 8 characters):"},
    {100, "Select item!"},
    {101, "Error 101: Invalid item! Cannot be changed."},
    {102, "Confirm deletion of ALL records in this CATEGORY!"},
    {103, "Error encountered during import procedure."},
    {104, "records imported."},
    {109, "Userdata not correct. Program will be closed."},
    {111, " items found"},
    {112, "Address"},
    {113, "Calendar"},
    {114, "Diary"},
    {115, "Memo"},
    {116, "Todo"},
    {117, "Confidential"},
    {118, "Budget 1"},
    {119, "Budget 2"},
    {120, "Budget 3"},
    {121, "Budget"},
    {122, "Due"},
    {123, "Completed"},
    {124, "Passphrase left unchanged."},
    {125, "PIN not correct!"},
    {126, "Enter PIN:"},
    {127, "Outlook containes no contacts (addresses)."},
    {128, "Outlook not installed."},
    {129, "Wrong file version."},
    {130, "File already compressed."},
    {131, "File not compressed or compression format not recognized."},
    {132, "Choose a Backup Folder"},
    {133, "Zero length file."},
    {134, "File not found (incorrect path)."},
    {135, "Program already running on this machine."},
    {136, "Compressed backup file created:"},
    {137, "Backup failed."},
    {138, "Original .qve file in destination folder will be saved as .qvb file and replaced with restored file from backup-folder. Accept changes?"},
    {139, "Confirm cancelling file restoring procedure."},
    {140, "Access to the restored database requires entering passphrase again."},
    {141, "Open restored file?"},
    {142, "User login:"},
    {143, "Private records are hidden."},
    {144, "Select a folder:"},
    {145, "Confirm deletion of file?"},
    {146, "The database has been created successfully. Now you will have to login and enter your password once again."},
    {147, "Choose folder to restore file to:"},
    {149, "Lower range limit for dates is"},
    {150, "Upper range limit for dates is"},
    {151, "No date fullfilling criteria available after start date this month. The start date will be anticipated or moved to next month. Starting with next month?"},
    {152, "All appointments until"},
    {153, "will be deleted from the main database (.QVE file)."},
    {154, "Unknown error while creating new Archive file."},
    {155, "Import error"},
    {156, "Outlook contacts imported successfully!"},
    {158, "Weak passphrase:\r\nPassphrase should be mixed case, with at least one digit or punctuation character. Accept anyway?"},
    {159, "Enter Passphrase"},
    {160, "Your encrypted data will be collected in the default file \"PersonalData.qve\". The file will be created in folder \"My Documents\\Quorvane\". Do you prefer specifying another path and/or filename?"},
    {161, "Select a file!"},
    {162, "The deleted events will be archived in the archive file (.QVA file)."},
    {163, "Confirm deletion of all events before and including"},
    {164, "No correct email address!"},
    {165, "No phone number entered!"},
    {166, "Database repaired and compacted!"},
    {167, "Help File not found!"},
};

constexpr int kWebAddressMessage = 94;
constexpr double kLastMessage = 167;

const char* Lookup(int number) {
  for (const Message& m : kMessages) {
    if (m.number == number) return m.text;
  }
  return nullptr;
}

}  // namespace

std::string MakerWebAddress() {
  const QSettings settings("Zendrevo", "Quorvane");
  return qve::ToBytes(settings.value("Maker/WebAddress", QString::fromLatin1(kDefaultMakerWebAddress)).toString());
}

std::string GetText(double n) {
  // Only whole numbers from 1 to 167 name a message; a fraction or NaN equals none.
  if (!(n >= 1 && n <= kLastMessage) || n != std::trunc(n)) return "";
  const int number = static_cast<int>(n);
  const char* text = Lookup(number);
  if (text == nullptr) return "";
  if (number == kWebAddressMessage) return std::string(text) + MakerWebAddress() + ".";
  return text;
}

}  // namespace LanguageUS
