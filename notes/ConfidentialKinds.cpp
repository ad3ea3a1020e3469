#include "notes/ConfidentialKinds.h"

namespace ConfidentialKinds {
namespace {

constexpr const char* kInternet = " INTERNET";
constexpr const char* kEconomy = " ECONOMY";
constexpr const char* kProducts = " PRODUCTS";
constexpr const char* kPersonal = " PERSONAL";
constexpr const char* kMiscellaneous = " MISCELLANEOUS";

const std::array<Kind, kKindCount + 1> kKinds = {{
    {"default", "", {"", "", "", "", ""}, 1, ""},
    {"Web Login", kInternet, {"Name", "URL", "User ID", "Password", ""}, 1,
     "access to web sites, e-commerce, discussion groups"},
    {"Email Accounts", kInternet, {"Name", "Email Address", "User ID", "Password", "POP/SMTP Server"}, 1, ""},
    {"ISP Accounts", kInternet, {"Name", "URL", "Login / User ID", "Password", ""}, 1,
     "Login parameters to the Internet (Internet Service Providers)"},
    {"FTP Servers", kInternet, {"Name", "URL", "User ID", "Password", ""}, 1, ""},
    {"Bank Accounts", kEconomy,
     {"Bank", "Bank Address", "Bank Routing Number", "Account Holder", "Account Number "}, 3, ""},
    {"Online Banking", kEconomy, {"Bank", "URL", "User ID", "Password", ""}, 1, ""},
    {"Credit Cards", kEconomy, {"Name/Type", "Number", "Exp. Date", "Security Code", "PIN Code"}, 1, ""},
    {"ATM/PIN Cards", kEconomy, {"Card Name", "Card Number", "Bank", "ATM/PIN Code", ""}, 1,
     "Cash Cards, Bankomat etc."},
    {"Serial Numbers", kProducts, {"Product Name", "Description", "Serial Number", "URL", ""}, 2, ""},
    {"Software Keys", kProducts, {"Product Name", "Serial Number", "Licensed To", "Software Key", ""}, 1, ""},
    {"Mobile Phone SIM", kProducts, {"Phone Provider", "Phone Number", "PIN", "PUK", ""}, 1, ""},
    {"Documents/Data", kPersonal, {"Person", "Document / Type of Data", "Number", "Place/Date Issued", ""}, 1,
     "Important Document Numbers (ID card, driver's license, etc.), important personal data"},
    {"Membership", kPersonal, {"Organization", "Person", "Membership Number", "URL", ""}, 1, ""},
    {"Insurance", kMiscellaneous, {"Description", "Company", "Police Number", "Contact", ""}, 1, ""},
    {"Other", kMiscellaneous, {"Name", "Description", "Other Info", "Password/PIN", ""}, 2, ""},
    {"E-Commerce", kProducts, {"Company", "URL", "User ID", "Password", "Customer Number"}, 1, ""},
}};

// Column and row of kinds 1 to 16; the products column starts with E-Commerce.
constexpr std::array<ButtonPlace, kKindCount + 1> kPlaces = {{
    {0, 0},
    {0, 0}, {0, 1}, {0, 2}, {0, 3},
    {1, 0}, {1, 1}, {1, 2}, {1, 3},
    {2, 1}, {2, 2}, {2, 3},
    {3, 0}, {3, 1},
    {4, 0}, {4, 1},
    {2, 0},
}};

bool InRange(int kind) { return kind >= 1 && kind <= kKindCount; }

}  // namespace

const Kind& KindOf(int kind) { return kKinds[InRange(kind) ? static_cast<size_t>(kind) : 0]; }

int FieldsUsed(int kind) {
  if (!InRange(kind)) return 0;
  return (kind == 2 || kind == 5 || kind == 7 || kind == 16) ? 5 : 4;
}

bool IsMaskedLabel(const QString& label, bool showPlain) {
  if (showPlain) return false;
  return label.contains(QStringLiteral("Password"), Qt::CaseInsensitive) ||
         label.contains(QStringLiteral("PIN"), Qt::CaseSensitive);
}

ButtonPlace PlaceOf(int kind) { return kPlaces[InRange(kind) ? static_cast<size_t>(kind) : 0]; }

const std::array<const char*, 5>& GroupCaptions() {
  static const std::array<const char*, 5> captions = {kInternet, kEconomy, kProducts, kPersonal, kMiscellaneous};
  return captions;
}

}  // namespace ConfidentialKinds
