#include "platform/crypto.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <mutex>

#include "platform/rijndael.h"

namespace qve::crypto {
namespace {

// The algorithms fetched once at start-up; fetching costs far more than a cipher call.
struct Algorithms {
  OSSL_PROVIDER* defaultProvider = nullptr;
  OSSL_PROVIDER* legacyProvider = nullptr;
  EVP_CIPHER* blowfishCbc = nullptr;
  EVP_CIPHER* aes256Cbc = nullptr;
  EVP_MD* sha1 = nullptr;
  EVP_MD* sha256 = nullptr;
  EVP_MD* pbkdf2Digest = nullptr;
  std::atomic<bool> loaded{false};
};

Algorithms& Algos() {
  static Algorithms algos;
  return algos;
}

std::mutex& LoadMutex() {
  static std::mutex m;
  return m;
}

// The library's queued errors as one line.
std::string LibraryErrors() {
  std::string text;
  unsigned long code;
  while ((code = ERR_get_error()) != 0) {
    char buf[256];
    ERR_error_string_n(code, buf, sizeof buf);
    if (!text.empty()) text += "; ";
    text += buf;
  }
  return text;
}

bool Fail(std::string* error, const std::string& what) {
  if (error) {
    const std::string detail = LibraryErrors();
    *error = detail.empty() ? what : what + " (" + detail + ")";
  }
  return false;
}

const Algorithms* Loaded() {
  if (!Algos().loaded && !LoadProviders(nullptr)) return nullptr;
  return &Algos();
}

// One reusable context per cipher and thread. Re-keying a context that already holds the
// cipher avoids allocating a new one for every value.
struct CipherContext {
  EVP_CIPHER_CTX* ctx = nullptr;
  ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
  void reset() {
    EVP_CIPHER_CTX_free(ctx);  // the provider clears its key schedule when it is freed
    ctx = nullptr;
  }
};

thread_local CipherContext tBlowfish;
thread_local CipherContext tAes;

EVP_CIPHER_CTX* ContextFor(CipherContext& holder, const EVP_CIPHER* cipher) {
  if (holder.ctx) return holder.ctx;
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx || !EVP_CipherInit_ex2(ctx, cipher, nullptr, nullptr, 1, nullptr) ||
      !EVP_CIPHER_CTX_set_padding(ctx, 0)) {
    EVP_CIPHER_CTX_free(ctx);
    return nullptr;
  }
  holder.ctx = ctx;
  return ctx;
}

bool RunCbc(CipherContext& holder, const EVP_CIPHER* cipher, uint8_t* out, const uint8_t* in, size_t n,
            const uint8_t* key, const uint8_t* iv, bool encipher) {
  if (n > static_cast<size_t>(INT_MAX)) return false;
  EVP_CIPHER_CTX* ctx = ContextFor(holder, cipher);
  if (!ctx) return false;
  const int enc = encipher ? 1 : 0;
  // No cipher given: the context keeps its cipher and provider state and is only re-keyed.
  if (!EVP_CipherInit_ex2(ctx, nullptr, key, iv, enc, nullptr)) {
    holder.reset();
    return false;
  }
  int written = 0;
  int tail = 0;
  const bool ok = EVP_CipherUpdate(ctx, out, &written, in, static_cast<int>(n)) &&
                  EVP_CipherFinal_ex(ctx, out + written, &tail) &&
                  static_cast<size_t>(written + tail) == n;
  if (!ok) holder.reset();
  return ok;
}

bool Digest(const EVP_MD* md, size_t size, uint8_t* digest, const uint8_t* in, size_t n) {
  // Into a buffer of our own first, since the input may be the digest buffer.
  uint8_t buf[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  const bool ok = EVP_Digest(in, n, buf, &len, md, nullptr) && len == size;
  if (ok) std::memcpy(digest, buf, size);
  OPENSSL_cleanse(buf, sizeof buf);
  return ok;
}

}  // namespace

bool LoadProviders(std::string* error) {
  std::lock_guard<std::mutex> lock(LoadMutex());
  Algorithms& a = Algos();
  if (a.loaded) return true;
  ERR_clear_error();
  // Loading any provider by hand stops the default one from loading by itself, so both
  // are named.
  if (!a.defaultProvider) a.defaultProvider = OSSL_PROVIDER_load(nullptr, "default");
  if (!a.defaultProvider) return Fail(error, "OpenSSL's default provider could not be loaded");
  if (!a.legacyProvider) a.legacyProvider = OSSL_PROVIDER_load(nullptr, "legacy");
  if (!a.legacyProvider) {
    return Fail(error, "OpenSSL's legacy provider, which holds Blowfish, could not be loaded");
  }
  if (!a.blowfishCbc) a.blowfishCbc = EVP_CIPHER_fetch(nullptr, "BF-CBC", nullptr);
  if (!a.blowfishCbc) return Fail(error, "Blowfish is not available from OpenSSL's legacy provider");
  if (!a.aes256Cbc) a.aes256Cbc = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
  if (!a.sha1) a.sha1 = EVP_MD_fetch(nullptr, "SHA1", nullptr);
  if (!a.sha256) a.sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  if (!a.pbkdf2Digest) a.pbkdf2Digest = EVP_MD_fetch(nullptr, kPbkdf2Digest, nullptr);
  if (!a.aes256Cbc || !a.sha1 || !a.sha256 || !a.pbkdf2Digest) {
    return Fail(error, "AES, SHA-1 or SHA-256 is not available from OpenSSL's default provider");
  }
  a.loaded = true;
  return true;
}

bool BLF_BytesMode(uint8_t* out, const uint8_t* in, size_t n, const uint8_t* key, size_t keyLength,
                   bool encipher, BlockMode mode, const uint8_t* iv) {
  if (mode != BlockMode::CBC || n % 8 != 0 || keyLength != 16) return false;
  const Algorithms* a = Loaded();
  return a && RunCbc(tBlowfish, a->blowfishCbc, out, in, n, key, iv, encipher);
}

bool AES_BytesMode(uint8_t* out, const uint8_t* in, size_t n, const uint8_t* key, int keyBits,
                   int blockBits, bool encipher, BlockMode mode, const uint8_t* iv) {
  if (mode != BlockMode::CBC || keyBits != 256 || blockBits != 128 || n % 16 != 0) return false;
  const Algorithms* a = Loaded();
  return a && RunCbc(tAes, a->aes256Cbc, out, in, n, key, iv, encipher);
}

bool AES_Bytes(uint8_t* out, const uint8_t* in, size_t n, const uint8_t* key, int keyBits,
               int blockBits, bool encipher) {
  Rijndael cipher;
  if (!cipher.SetKey(key, keyBits, blockBits)) return false;
  const size_t block = cipher.BlockBytes();
  if (n % block != 0) return false;
  for (size_t i = 0; i < n; i += block) {
    if (encipher) {
      cipher.EncryptBlock(in + i, out + i);
    } else {
      cipher.DecryptBlock(in + i, out + i);
    }
  }
  return true;
}

bool SHA1_BytesHash(uint8_t* digest, const uint8_t* in, size_t n) {
  const Algorithms* a = Loaded();
  return a && Digest(a->sha1, kSha1Bytes, digest, in, n);
}

bool SHA2_BytesHash(uint8_t* digest, const uint8_t* in, size_t n) {
  const Algorithms* a = Loaded();
  return a && Digest(a->sha256, kSha256Bytes, digest, in, n);
}

bool PBE_Kdf2(uint8_t* out, size_t keyLength, const uint8_t* password, size_t passwordLength,
              const uint8_t* salt, size_t saltLength, int iterations) {
  if (keyLength > INT_MAX || passwordLength > INT_MAX || saltLength > INT_MAX || iterations < 1) {
    return false;
  }
  const Algorithms* a = Loaded();
  // An empty password still needs a valid pointer.
  static const char kNothing = 0;
  const char* pw = passwordLength ? reinterpret_cast<const char*>(password) : &kNothing;
  const uint8_t* s = saltLength ? salt : reinterpret_cast<const uint8_t*>(&kNothing);
  return a && PKCS5_PBKDF2_HMAC(pw, static_cast<int>(passwordLength), s, static_cast<int>(saltLength),
                                iterations, a->pbkdf2Digest, static_cast<int>(keyLength), out) == 1;
}

bool RNG_KeyGenerate(uint8_t* out, size_t n) {
  return n <= INT_MAX && RAND_bytes(out, static_cast<int>(n)) == 1;
}

bool RNG_Nonce(uint8_t* out, size_t n) {
  return n <= INT_MAX && RAND_bytes(out, static_cast<int>(n)) == 1;
}

void ForgetKeys() {
  tBlowfish.reset();
  tAes.reset();
}

}  // namespace qve::crypto
