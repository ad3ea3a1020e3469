#include "store/CRY.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/cp1252.h"
#include "platform/crypto.h"
#include "platform/random.h"
#include "platform/vb.h"

namespace CRY {

Bytes KeyPoolBytes(1, 0);
Bytes CurrentValueKey(1, 0);
Bytes DecipheredBytes(1, 0);

namespace {

using qve::crypto::BlockMode;

constexpr size_t kValueKeyBytes = 16;
constexpr size_t kBlowfishBlock = 8;
constexpr uint8_t kMarker = 0x03;
constexpr int kMaxSpaces = 13;           // an empty value becomes 0..12 spaces
constexpr size_t kSaltBytes = 16;        // salt and CBC vector of an envelope
constexpr size_t kAesBlock = 16;
constexpr int32_t kEnvelopeKeyBytes = 32;
constexpr int32_t kEnvelopeIterations = 2048;

constexpr const char* kStatusError = "Error";
constexpr const char* kStatusBadPassword = "-bad password-";

const uint8_t* U(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }
uint8_t* U(std::string& s) { return reinterpret_cast<uint8_t*>(s.data()); }
uint8_t* U(SecretText& s) { return reinterpret_cast<uint8_t*>(s.data()); }

void Cleanse(Bytes& b) { OPENSSL_cleanse(b.data(), b.size()); }
void Cleanse(std::string& s) { OPENSSL_cleanse(s.data(), s.size()); }
void Cleanse(SecretText& s) { OPENSSL_cleanse(s.data(), s.size()); }

// The library failed on valid arguments. Going on would write values that cannot be read
// back, or keys that are not random, so the program stops here.
[[noreturn]] void LibraryFailure(const char* what) {
  std::fprintf(stderr, "Quorvane: a cryptographic step failed (%s); stopping.\n", what);
  std::abort();
}

// The text a value is enciphered as: a text's own bytes, a number's or date's text.
// `holder` keeps the text of a value that is not a text.
const std::string& ValueText(const qve::Variant& value, std::string& holder) {
  if (value.isString()) return value.str();
  holder = value.toText();
  return holder;
}

// Replaces the deciphered buffer, clearing what it held.
void SetDeciphered(const uint8_t* data, size_t n) {
  Cleanse(DecipheredBytes);
  DecipheredBytes.assign(data, data + n);
}

void RefuseValue() {
  const uint8_t zero = 0;
  SetDeciphered(&zero, 1);
}

bool ValueKeyDerived() { return CurrentValueKey.size() == kValueKeyBytes; }

void FillRandom(uint8_t* out, size_t n) {
  if (!qve::crypto::RNG_KeyGenerate(out, n)) LibraryFailure("random bytes");
}

// Vector and Blowfish-CBC ciphertext of the padded value, appended to out. The padded
// plaintext is laid out where its ciphertext goes and enciphered in place, so no other
// copy of the value is made.
void AppendBlowfish(std::string& out, const qve::Variant& value) {
  if (!ValueKeyDerived()) return;  // after a wipe there is no key to encipher under
  std::string holder;
  const std::string& text = ValueText(value, holder);
  size_t L = text.size();
  const bool blank = value.isNull() || L == 0;
  // An empty field enciphers to the shape of a short one and trims back to "".
  if (blank) L = static_cast<size_t>(qve::vb::Int(qve::Rnd() * kMaxSpaces));
  const size_t p = kBlowfishBlock - (L + 1) % kBlowfishBlock;
  const size_t n = L + 1 + p;
  const size_t start = out.size();
  out.resize(start + kBlowfishBlock + n);
  uint8_t* iv = U(out) + start;
  uint8_t* block = iv + kBlowfishBlock;
  if (blank) {
    std::fill(block, block + L, static_cast<uint8_t>(' '));
  } else {
    std::copy(U(text), U(text) + L, block);
  }
  block[L] = kMarker;
  std::fill(block + L + 1, block + n, static_cast<uint8_t>(p));
  Cleanse(holder);
  FillRandom(iv, kBlowfishBlock);
  if (!qve::crypto::BLF_BytesMode(block, block, n, CurrentValueKey.data(), kValueKeyBytes, true,
                                  BlockMode::CBC, iv)) {
    Cleanse(out);
    LibraryFailure("Blowfish");
  }
}

// Deciphers vector + ciphertext into DecipheredBytes; returns the status of DecryptBlowfish.
const char* DecipherBlowfish(const uint8_t* t, size_t length) {
  if (length < kBlowfishBlock) return kStatusError;
  const uint8_t* iv = t;
  const uint8_t* c = t + kBlowfishBlock;
  const size_t n = length - kBlowfishBlock;
  if (n % kBlowfishBlock != 0 || !ValueKeyDerived()) return kStatusError;
  Cleanse(DecipheredBytes);
  DecipheredBytes.resize(n);
  if (n == 0) return kStatusBadPassword;  // no marker to find
  if (!qve::crypto::BLF_BytesMode(DecipheredBytes.data(), c, n, CurrentValueKey.data(), kValueKeyBytes,
                                  false, BlockMode::CBC, iv)) {
    return kStatusError;
  }
  const size_t p = DecipheredBytes[n - 1];
  if (p + 1 > n || DecipheredBytes[n - p - 1] != kMarker) return kStatusBadPassword;
  // The padding itself is not examined; only the marker in front of it.
  OPENSSL_cleanse(DecipheredBytes.data() + (n - p - 1), p + 1);
  DecipheredBytes.resize(n - p - 1);
  return "";
}

std::string TrimSpaces(const Bytes& b) {
  size_t first = 0;
  size_t last = b.size();
  while (first < last && b[first] == ' ') ++first;
  while (last > first && b[last - 1] == ' ') --last;
  return std::string(b.begin() + static_cast<std::ptrdiff_t>(first), b.begin() + static_cast<std::ptrdiff_t>(last));
}

uint8_t SumOfBytes(const uint8_t* p, size_t n) {
  unsigned sum = 0;
  for (size_t i = 0; i < n; ++i) sum += p[i];
  return static_cast<uint8_t>(sum % 256);
}

bool ValidRijndaelBits(int32_t bits) { return bits == 128 || bits == 192 || bits == 256; }

}  // namespace

std::string CryptField(int mode, const qve::Variant& value) {
  if (value.isEmpty()) return "";
  if (mode == 1) {
    if (!KeyPoolLoaded()) return "";  // nothing is written that could not be read back
    qve::Randomize();
    const auto k = static_cast<int32_t>(qve::vb::Int(qve::Rnd() * 65536.0));
    DeriveValueKey(k);
    std::string out;
    out.push_back(static_cast<char>(k / 256));
    out.push_back(static_cast<char>(k % 256));
    AppendBlowfish(out, value);
    return out;
  }
  if (mode == 2) {
    DecryptIndexedText(value);
    return TrimSpaces(DecipheredBytes);
  }
  return "";
}

void DecryptIndexedText(const qve::Variant& value) {
  if (!KeyPoolLoaded() || value.isNull()) return RefuseValue();
  std::string holder;
  const std::string& text = ValueText(value, holder);
  const size_t length = text.size();
  // Whole 8-byte blocks after the two index bytes, and at least one cipher block after the
  // vector; decoys of 8, 16 or 24 bytes never pass.
  if (length < 3 || (length - 2) % kBlowfishBlock != 0 || length == 10) return RefuseValue();
  const uint8_t* t = U(text);
  DeriveValueKey(256 * t[0] + t[1]);
  if (*DecipherBlowfish(t + 2, length - 2) != '\0') RefuseValue();
}

std::string EncryptBlowfish(const qve::Variant& value) {
  std::string out;
  AppendBlowfish(out, value);
  return out;
}

std::string DecryptBlowfish(const std::string& ivAndCipher) {
  return DecipherBlowfish(U(ivAndCipher), ivAndCipher.size());
}

void DeriveValueKey(int32_t keyIndex) {
  const Bytes& P = KeyPoolBytes;
  const uint32_t N = static_cast<uint32_t>(P.size());
  if (CurrentValueKey.size() != kValueKeyBytes) {
    Cleanse(CurrentValueKey);
    CurrentValueKey.assign(kValueKeyBytes, 0);
  }
  if (N == 0) return;
  const uint32_t k = static_cast<uint32_t>(keyIndex);
  const uint32_t r = k % N;
  const uint32_t q = k / N;
  const uint32_t s = P[r] % 3 + 1;  // a step of 1, 2 or 3
  for (uint32_t i = 1; i <= kValueKeyBytes; ++i) {
    const uint32_t c = r + (q + 1) * i;
    const uint32_t d = P[c % N];
    const uint32_t e = P[(c + s) % N];
    CurrentValueKey[i - 1] = P[(256 * d + e) % N];
  }
}

std::string RandomBytes(int32_t n) {
  if (n <= 0) return "";
  std::string out(static_cast<size_t>(n), '\0');
  FillRandom(U(out), out.size());
  return out;
}

SecretText RandomSecret(int32_t n) {
  if (n <= 0) return {};
  SecretText out(static_cast<size_t>(n), '\0');
  FillRandom(U(out), out.size());
  return out;
}

void WipeBytes(Bytes& a) {
  Cleanse(a);
  a.assign(1, 0);
  // The reused cipher contexts still hold the last key schedule; drop them too.
  qve::crypto::ForgetKeys();
}

void WipeString(std::string& t) {
  Cleanse(t);
  t.clear();
}

void WipeString(SecretText& t) {
  Cleanse(t);
  t.clear();
}

SecretText HashPassphrase(std::string_view text) {
  uint8_t d[qve::crypto::kSha256Bytes];
  bool ok = qve::crypto::SHA2_BytesHash(d, U(text), text.size());
  for (int i = 0; i < 79 && ok; ++i) ok = qve::crypto::SHA2_BytesHash(d, d, sizeof d);
  if (!ok) LibraryFailure("SHA-256");
  SecretText out(reinterpret_cast<const char*>(d), sizeof d);
  OPENSSL_cleanse(d, sizeof d);
  return out;
}

SecretText HashSHA1x47(std::string_view text) {
  uint8_t d[qve::crypto::kSha1Bytes];
  bool ok = qve::crypto::SHA1_BytesHash(d, U(text), text.size());
  // Each re-hash reads only the first 19 bytes of the digest before it.
  for (int i = 0; i < 46 && ok; ++i) ok = qve::crypto::SHA1_BytesHash(d, d, sizeof d - 1);
  if (!ok) LibraryFailure("SHA-1");
  SecretText out(reinterpret_cast<const char*>(d), sizeof d);
  OPENSSL_cleanse(d, sizeof d);
  return out;
}

Bytes ExpandVerifierKey(std::string_view hash) {
  Bytes key;
  key.reserve(4 * hash.size());
  for (const char ch : hash) {
    const char16_t u = qve::Cp1252ToUnicode(static_cast<unsigned char>(ch));
    const char16_t u1 = qve::Cp1252ToUnicode(static_cast<unsigned char>(u & 0xFF));
    const char16_t u2 = qve::Cp1252ToUnicode(static_cast<unsigned char>(u >> 8));
    key.push_back(static_cast<uint8_t>(u1 & 0xFF));
    key.push_back(static_cast<uint8_t>(u1 >> 8));
    key.push_back(static_cast<uint8_t>(u2 & 0xFF));
    key.push_back(static_cast<uint8_t>(u2 >> 8));
  }
  return key;
}

std::string AesEcbText(std::string_view text, std::string_view keyText, bool encipher,
                       int32_t blockBits, int32_t keyBits) {
  if (!ValidRijndaelBits(blockBits) || !ValidRijndaelBits(keyBits)) return "";
  const size_t B = static_cast<size_t>(blockBits / 8);
  SecretText hash = HashPassphrase(keyText);
  Bytes key = ExpandVerifierKey(hash);  // 128 bytes; the cipher reads the first keyBits / 8
  WipeString(hash);
  std::string result;
  if (encipher) {
    // The text, the marker and n bytes of value B, sized once.
    const size_t L = text.size();
    SecretText padded(L + 1 + (B - (L + 1) % B) % B, static_cast<char>(B));
    std::copy(text.begin(), text.end(), padded.begin());
    padded[L] = static_cast<char>(kMarker);
    result.assign(padded.size(), '\0');
    const bool ok = qve::crypto::AES_Bytes(U(result), U(padded), padded.size(), key.data(), keyBits,
                                           blockBits, true);
    WipeString(padded);
    WipeBytes(key);
    if (!ok) LibraryFailure("Rijndael");
    return result;
  }
  // Bytes beyond the last whole block are ignored.
  const size_t b = B * (text.size() / B);
  if (b == 0) {
    WipeBytes(key);
    return "";
  }
  Bytes out(b);
  const bool ok = qve::crypto::AES_Bytes(out.data(), U(text), b, key.data(), keyBits, blockBits, false);
  WipeBytes(key);
  if (ok) {
    size_t i = b;  // one past the byte looked at
    size_t skipped = 0;
    while (skipped < B && out[i - 1] == B) {
      --i;
      ++skipped;
    }
    if (skipped == B) {
      result.assign(out.begin(), out.end());
    } else if (out[i - 1] == kMarker) {
      result.assign(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(i - 1));
    }
  }
  WipeBytes(out);
  return result;
}

Bytes DeriveKeyPBKDF2(const Bytes& password, int32_t keyLength, const Bytes& salt, int32_t saltLength,
                      int32_t iterations) {
  if (keyLength < 0 || saltLength < 0 || static_cast<size_t>(saltLength) > salt.size()) {
    LibraryFailure("PBKDF2 called with impossible lengths");
  }
  Bytes out(static_cast<size_t>(keyLength));
  if (!qve::crypto::PBE_Kdf2(out.data(), out.size(), password.data(), password.size(), salt.data(),
                             static_cast<size_t>(saltLength), iterations)) {
    LibraryFailure("PBKDF2");
  }
  return out;
}

std::string EncryptAesPbe(std::string_view plaintext, std::string_view password) {
  Bytes W(password.begin(), password.end());
  // M = P, marker, checksum, d bytes of value d; sized once so no copy is left behind.
  const size_t L = plaintext.size();
  const size_t d = kAesBlock - (L + 2) % kAesBlock;
  Bytes M(L + 2 + d, static_cast<uint8_t>(d));
  std::copy(plaintext.begin(), plaintext.end(), M.begin());
  M[L] = kMarker;
  M[L + 1] = SumOfBytes(M.data(), L);
  Bytes salt(kSaltBytes);
  if (!qve::crypto::RNG_Nonce(salt.data(), salt.size())) LibraryFailure("random bytes");
  Bytes K = DeriveKeyPBKDF2(W, kEnvelopeKeyBytes, salt, static_cast<int32_t>(kSaltBytes), kEnvelopeIterations);
  std::string envelope(kSaltBytes + M.size(), '\0');
  std::copy(salt.begin(), salt.end(), envelope.begin());
  const bool ok = qve::crypto::AES_BytesMode(U(envelope) + kSaltBytes, M.data(), M.size(), K.data(), 256, 128,
                                             true, BlockMode::CBC, salt.data());
  WipeBytes(K);
  WipeBytes(W);
  WipeBytes(M);
  if (!ok) LibraryFailure("AES");
  return envelope;
}

SecretText DecryptAesPbe(std::string_view envelope, std::string_view password) {
  const size_t length = envelope.size();
  if (length < kSaltBytes + kAesBlock || (length - kSaltBytes) % kAesBlock != 0) return {};
  Bytes W(password.begin(), password.end());
  const Bytes salt(envelope.begin(), envelope.begin() + kSaltBytes);
  Bytes K = DeriveKeyPBKDF2(W, kEnvelopeKeyBytes, salt, static_cast<int32_t>(kSaltBytes), kEnvelopeIterations);
  Bytes M(length - kSaltBytes);
  const bool ok = qve::crypto::AES_BytesMode(M.data(), U(envelope) + kSaltBytes, M.size(), K.data(), 256, 128,
                                             false, BlockMode::CBC, salt.data());
  WipeBytes(K);
  WipeBytes(W);
  SecretText result;
  if (ok) {
    size_t size = M.size();
    const size_t d = M[size - 1];
    // The pad count and the marker are tested; the padding bytes themselves are not.
    if (d <= kAesBlock) {
      size -= d;
      if (size >= 2 && M[size - 2] == kMarker) {
        const uint8_t sum = M[size - 1];
        const size_t plainLength = size - 2;  // P: M without marker, checksum and padding
        if (SumOfBytes(M.data(), plainLength) == sum) {
          result.assign(M.begin(), M.begin() + static_cast<std::ptrdiff_t>(plainLength));
        }
      }
    }
  }
  WipeBytes(M);
  return result;
}

uint8_t ByteSum(const Bytes& a) { return SumOfBytes(a.data(), a.size()); }

}  // namespace CRY
