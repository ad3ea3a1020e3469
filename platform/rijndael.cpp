#include "platform/rijndael.h"

#include <openssl/crypto.h>

#include <algorithm>

namespace qve::crypto {
namespace {

// Arithmetic in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr uint8_t XTime(uint8_t a) { return static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0)); }

constexpr uint8_t Mul(uint8_t a, uint8_t b) {
  uint8_t r = 0;
  while (b) {
    if (b & 1) r ^= a;
    a = XTime(a);
    b >>= 1;
  }
  return r;
}

// a^254 is the multiplicative inverse (0 maps to 0), by square-and-multiply so the
// compile-time tables stay within every compiler's evaluation limits.
constexpr uint8_t Inverse(uint8_t a) {
  uint8_t r = 1;
  uint8_t base = a;
  for (int e = 254; e; e >>= 1) {
    if (e & 1) r = Mul(r, base);
    base = Mul(base, base);
  }
  return a ? r : 0;
}

constexpr uint8_t RotL8(uint8_t b, int n) { return static_cast<uint8_t>((b << n) | (b >> (8 - n))); }

struct Boxes {
  std::array<uint8_t, 256> sbox{};
  std::array<uint8_t, 256> inverse{};
};

// The S-box is the affine map of the field inverse; computed at compile time rather than
// typed in, so no entry can be mistyped.
constexpr Boxes MakeBoxes() {
  Boxes b;
  for (int x = 0; x < 256; ++x) {
    const uint8_t v = Inverse(static_cast<uint8_t>(x));
    const uint8_t s = v ^ RotL8(v, 1) ^ RotL8(v, 2) ^ RotL8(v, 3) ^ RotL8(v, 4) ^ 0x63;
    b.sbox[x] = s;
    b.inverse[s] = static_cast<uint8_t>(x);
  }
  return b;
}

constexpr Boxes kBoxes = MakeBoxes();
static_assert(kBoxes.sbox[0x00] == 0x63 && kBoxes.sbox[0x53] == 0xED && kBoxes.sbox[0xFF] == 0x16);

// Row r of the state moves left by this many columns; the offsets depend on the block length.
constexpr int ShiftOffset(int nb, int row) {
  if (nb == 8) return row == 0 ? 0 : row == 1 ? 1 : row == 2 ? 3 : 4;
  return row;
}

bool ValidBits(int bits) { return bits == 128 || bits == 192 || bits == 256; }

using State = std::array<uint8_t, 32>;  // byte r + 4 c holds row r, column c

void AddRoundKey(State& s, const uint8_t* roundKey, int nb) {
  for (int i = 0; i < 4 * nb; ++i) s[i] ^= roundKey[i];
}

void SubBytes(State& s, int nb, const std::array<uint8_t, 256>& box) {
  for (int i = 0; i < 4 * nb; ++i) s[i] = box[s[i]];
}

void ShiftRows(State& s, int nb, bool inverse) {
  for (int r = 1; r < 4; ++r) {
    uint8_t row[8];
    const int shift = ShiftOffset(nb, r);
    for (int c = 0; c < nb; ++c) {
      const int from = inverse ? (c - shift + nb) % nb : (c + shift) % nb;
      row[c] = s[r + 4 * from];
    }
    for (int c = 0; c < nb; ++c) s[r + 4 * c] = row[c];
  }
}

void MixColumns(State& s, int nb) {
  for (int c = 0; c < nb; ++c) {
    uint8_t* a = &s[4 * c];
    const uint8_t a0 = a[0], a1 = a[1], a2 = a[2], a3 = a[3];
    a[0] = Mul(a0, 2) ^ Mul(a1, 3) ^ a2 ^ a3;
    a[1] = a0 ^ Mul(a1, 2) ^ Mul(a2, 3) ^ a3;
    a[2] = a0 ^ a1 ^ Mul(a2, 2) ^ Mul(a3, 3);
    a[3] = Mul(a0, 3) ^ a1 ^ a2 ^ Mul(a3, 2);
  }
}

void InvMixColumns(State& s, int nb) {
  for (int c = 0; c < nb; ++c) {
    uint8_t* a = &s[4 * c];
    const uint8_t a0 = a[0], a1 = a[1], a2 = a[2], a3 = a[3];
    a[0] = Mul(a0, 14) ^ Mul(a1, 11) ^ Mul(a2, 13) ^ Mul(a3, 9);
    a[1] = Mul(a0, 9) ^ Mul(a1, 14) ^ Mul(a2, 11) ^ Mul(a3, 13);
    a[2] = Mul(a0, 13) ^ Mul(a1, 9) ^ Mul(a2, 14) ^ Mul(a3, 11);
    a[3] = Mul(a0, 11) ^ Mul(a1, 13) ^ Mul(a2, 9) ^ Mul(a3, 14);
  }
}

}  // namespace

Rijndael::~Rijndael() { OPENSSL_cleanse(schedule_.data(), schedule_.size()); }

bool Rijndael::SetKey(const uint8_t* key, int keyBits, int blockBits) {
  OPENSSL_cleanse(schedule_.data(), schedule_.size());
  nb_ = nr_ = 0;
  if (!ValidBits(keyBits) || !ValidBits(blockBits)) return false;
  const int nk = keyBits / 32;
  const int nb = blockBits / 32;
  const int nr = std::max(nk, nb) + 6;
  const int words = nb * (nr + 1);
  uint8_t* w = schedule_.data();
  std::copy(key, key + 4 * nk, w);
  uint8_t rcon = 1;
  for (int i = nk; i < words; ++i) {
    uint8_t t[4] = {w[4 * (i - 1)], w[4 * (i - 1) + 1], w[4 * (i - 1) + 2], w[4 * (i - 1) + 3]};
    if (i % nk == 0) {
      const uint8_t first = t[0];  // RotWord, SubWord, then the round constant
      t[0] = kBoxes.sbox[t[1]] ^ rcon;
      t[1] = kBoxes.sbox[t[2]];
      t[2] = kBoxes.sbox[t[3]];
      t[3] = kBoxes.sbox[first];
      rcon = XTime(rcon);
    } else if (nk > 6 && i % nk == 4) {
      for (uint8_t& b : t) b = kBoxes.sbox[b];
    }
    for (int j = 0; j < 4; ++j) w[4 * i + j] = w[4 * (i - nk) + j] ^ t[j];
  }
  OPENSSL_cleanse(&rcon, sizeof rcon);
  nb_ = nb;
  nr_ = nr;
  return true;
}

void Rijndael::EncryptBlock(const uint8_t* in, uint8_t* out) const {
  const int bytes = 4 * nb_;
  State s{};
  std::copy(in, in + bytes, s.begin());
  AddRoundKey(s, schedule_.data(), nb_);
  for (int round = 1; round <= nr_; ++round) {
    SubBytes(s, nb_, kBoxes.sbox);
    ShiftRows(s, nb_, false);
    if (round != nr_) MixColumns(s, nb_);
    AddRoundKey(s, schedule_.data() + round * bytes, nb_);
  }
  std::copy(s.begin(), s.begin() + bytes, out);
  OPENSSL_cleanse(s.data(), s.size());
}

void Rijndael::DecryptBlock(const uint8_t* in, uint8_t* out) const {
  const int bytes = 4 * nb_;
  State s{};
  std::copy(in, in + bytes, s.begin());
  AddRoundKey(s, schedule_.data() + nr_ * bytes, nb_);
  for (int round = nr_ - 1; round >= 0; --round) {
    ShiftRows(s, nb_, true);
    SubBytes(s, nb_, kBoxes.inverse);
    AddRoundKey(s, schedule_.data() + round * bytes, nb_);
    if (round != 0) InvMixColumns(s, nb_);
  }
  std::copy(s.begin(), s.begin() + bytes, out);
  OPENSSL_cleanse(s.data(), s.size());
}

}  // namespace qve::crypto
