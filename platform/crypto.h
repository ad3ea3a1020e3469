#pragma once
// The cryptographic primitives the store calls: Blowfish and AES in CBC mode, Rijndael with
// a 192-bit block, SHA-1, SHA-256, PBKDF2 and random bytes. Backed by OpenSSL 3 libcrypto
// (Blowfish through its "legacy" provider) and our own Rijndael.
//
// Every function returns false when the library fails or the arguments are outside what
// it supports; output buffers then hold nothing useful. No padding is ever added or
// removed: byte counts are whole blocks.
#include <cstddef>
#include <cstdint>
#include <string>

namespace qve::crypto {

// Loads OpenSSL's "default" and "legacy" providers and checks that Blowfish can be
// fetched. Must succeed once at start-up; on failure `error` (when given) says why.
// Calling it again after success does nothing.
bool LoadProviders(std::string* error = nullptr);

enum class BlockMode { CBC };

// The pseudo-random function of PBKDF2: HMAC over this digest (SHA-1, the PKCS #5
// default). Every sealed key row and user row of every file depends on it: a file sealed
// under one digest opens only under the same one. Never change it.
inline constexpr char kPbkdf2Digest[] = "SHA1";

constexpr size_t kSha1Bytes = 20;
constexpr size_t kSha256Bytes = 32;

// Blowfish in `mode` over n bytes (a multiple of 8) under a 16-byte key and 8-byte vector.
bool BLF_BytesMode(uint8_t* out, const uint8_t* in, size_t n, const uint8_t* key, size_t keyLength,
                   bool encipher, BlockMode mode, const uint8_t* iv);

// AES in `mode` over n bytes (a multiple of 16); key bits 256, block bits 128, 16-byte vector.
bool AES_BytesMode(uint8_t* out, const uint8_t* in, size_t n, const uint8_t* key, int keyBits,
                   int blockBits, bool encipher, BlockMode mode, const uint8_t* iv);

// Rijndael with the given key and block sizes (128, 192 or 256 bits each), every block
// enciphered by itself; n is a whole number of blocks. out may equal in.
bool AES_Bytes(uint8_t* out, const uint8_t* in, size_t n, const uint8_t* key, int keyBits,
               int blockBits, bool encipher);

// Digests of n input bytes; the input may be the digest buffer itself.
bool SHA1_BytesHash(uint8_t* digest /* 20 bytes */, const uint8_t* in, size_t n);
bool SHA2_BytesHash(uint8_t* digest /* 32 bytes */, const uint8_t* in, size_t n);

// PBKDF2 (PKCS #5, RFC 2898) with HMAC over kPbkdf2Digest.
bool PBE_Kdf2(uint8_t* out, size_t keyLength, const uint8_t* password, size_t passwordLength,
              const uint8_t* salt, size_t saltLength, int iterations);

// n bytes from the library's cryptographic random generator.
bool RNG_KeyGenerate(uint8_t* out, size_t n);
bool RNG_Nonce(uint8_t* out, size_t n);

// The cipher contexts are reused between calls and keep the last key schedule; this
// clears them (they are set up again on the next call).
void ForgetKeys();

}  // namespace qve::crypto
