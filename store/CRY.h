#pragma once
// The field cipher, passphrase hashes and sealed envelopes. Every value stored in table tt
// is enciphered by itself under a key drawn at random from the open file's key pool.
// All texts are byte strings, one Windows-1252 character per byte.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/secret.h"
#include "platform/variant.h"

namespace CRY {

// Every buffer of key material: cleansed whenever it is freed or reallocated.
using Bytes = qve::SecretBytes;
using qve::SecretText;

// Process-wide state. A KeyPoolBytes of a single element means no key pool is loaded.
extern Bytes KeyPoolBytes;
extern Bytes CurrentValueKey;   // the 16-byte key derived last
extern Bytes DecipheredBytes;   // the plaintext of the value deciphered last

// Mode 1 enciphers, mode 2 deciphers (trimming spaces at both ends).
std::string CryptField(int mode, const qve::Variant& value);
void DecryptIndexedText(const qve::Variant& value);
std::string EncryptBlowfish(const qve::Variant& value);
std::string DecryptBlowfish(const std::string& ivAndCipher);
void DeriveValueKey(int32_t keyIndex);
std::string RandomBytes(int32_t n);
// Random key material, in storage that is cleansed when freed.
SecretText RandomSecret(int32_t n);
void WipeBytes(Bytes& a);
void WipeString(std::string& t);
void WipeString(SecretText& t);

SecretText HashPassphrase(std::string_view text);
SecretText HashSHA1x47(std::string_view text);
std::string AesEcbText(std::string_view text, std::string_view keyText, bool encipher,
                       int32_t blockBits, int32_t keyBits);
Bytes DeriveKeyPBKDF2(const Bytes& password, int32_t keyLength, const Bytes& salt,
                      int32_t saltLength, int32_t iterations);
std::string EncryptAesPbe(std::string_view plaintext, std::string_view password);
SecretText DecryptAesPbe(std::string_view envelope, std::string_view password);
uint8_t ByteSum(const Bytes& a);

// The verifier cipher's key material: every byte x of a passphrase hash becomes four bytes,
// the low and high byte of the Windows-1252 character codes of the low and high byte of
// x's own character code (x, 0, 0, 0 outside 0x80..0x9F). Stored verifiers depend on it.
Bytes ExpandVerifierKey(std::string_view hash);

// True while a key pool is loaded.
inline bool KeyPoolLoaded() { return KeyPoolBytes.size() > 1; }

}  // namespace CRY
