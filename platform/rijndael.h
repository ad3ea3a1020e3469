#pragma once
// Rijndael block cipher with key and block sizes of 128, 192 or 256 bits each, written
// from the published algorithm. AES is the 128-bit-block subset; the passphrase verifier
// needs the 192-bit block, which common libraries do not offer.
#include <array>
#include <cstddef>
#include <cstdint>

namespace qve::crypto {

class Rijndael {
 public:
  Rijndael() = default;
  ~Rijndael();
  Rijndael(const Rijndael&) = delete;
  Rijndael& operator=(const Rijndael&) = delete;

  // keyBits and blockBits: 128, 192 or 256. False (and no key) for any other size.
  bool SetKey(const uint8_t* key, int keyBits, int blockBits);
  size_t BlockBytes() const { return static_cast<size_t>(4 * nb_); }
  // One block of BlockBytes() bytes; in and out may be the same buffer.
  void EncryptBlock(const uint8_t* in, uint8_t* out) const;
  void DecryptBlock(const uint8_t* in, uint8_t* out) const;

 private:
  static constexpr int kMaxWords = 8 * 15;  // Nb * (Nr + 1) for 256-bit block and key
  int nb_ = 0;  // block length in 32-bit words
  int nr_ = 0;  // number of rounds
  std::array<uint8_t, 4 * kMaxWords> schedule_{};  // round keys, column by column
};

}  // namespace qve::crypto
