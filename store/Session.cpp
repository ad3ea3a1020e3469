#include "store/Session.h"

namespace db {

std::string EnteredPassphraseHash;
std::string EnteredPassphraseDigest;
std::string LastUserName;

}  // namespace db
