#pragma once
// The current user's PIN settings, kept enciphered in the user's row, the PIN prompt and
// the passphrase check that guards protected actions. Texts are Windows-1252 bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/CRY.h"

namespace db {

// The loaded settings. They keep their values when a file is closed and are replaced when
// the next file's settings are loaded or reset.
extern std::string PinCode;
// Bit m set: section SectionCode 11 + m is protected (m = 0 Address, 1 Calendar, 2 Diary,
// 3 Memo, 4 To Do, 5 Confidential, 6 to 8 Budget 1 to 3).
extern int32_t PinSections;
// The PIN is asked at every entry into a protected section, not only until it was
// unlocked once in this run of the program.
extern bool PinEveryAccess;

// Loads the settings of the current user from MainDatabase, or resets them when they are
// missing or unreadable. digestAtHand: the digest of the passphrase just entered is at
// hand in EnteredPassphraseDigest. Engine failures raise qve::dao::EngineError.
void LoadUserSettings(bool digestAtHand);
// Resets the settings to their defaults (the PIN derived from the passphrase digest, no
// section protected) and saves them. Without the digest at hand the passphrase is asked
// until it is the current user's or the prompt is left: 0, or the prompt's error (-98
// cancelled, -40 too short), the settings then staying as they were.
int32_t ResetUserSettings(bool digestAtHand);
// Writes the four fields into the current user's row through a connection of its own;
// a missing row shows message 109 and ends the program. Engine failures raise
// qve::dao::EngineError.
void SaveUserSettings(uint8_t field0, const std::string& pin, int32_t mask, bool everyAccess);
// The default PIN of a 20-byte passphrase digest, in decimal digits.
std::string DerivePIN(std::string_view digest);

// Asks for the PIN: 1 correct, 2 wrong (message 125 shown, then the "Stand By" pause),
// 3 cancelled (an empty entry counts as cancelled).
int16_t AskPIN();
// Asks for the passphrase again: true when it is the current user's. A wrong one shows
// message 85 and pauses; a cancel returns false at once. keepHash keeps its hash in
// EnteredPassphraseHash.
bool VerifyPassphrase(bool keepHash);

// True when the passphrase opens the current user's verifier (fT3 of the user's row);
// its PassphraseHash is then left in *hash when hash is given.
bool MatchesUserVerifier(std::string_view passphrase, CRY::SecretText* hash);

}  // namespace db
