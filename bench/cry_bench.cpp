// The field cipher against the raw work it cannot avoid: one Blowfish key setup and the
// CBC pass over the same 48 bytes (a 40-byte value, marker and padding). The last lines
// give the ratio of each direction to the raw cost, measured in this same run.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <string>

#include "store/CRY.h"

#include "ratio_reporter.h"

namespace {

const std::string kValue = "A forty-byte value for the field cipher!";
static_assert(sizeof("A forty-byte value for the field cipher!") == 41);
constexpr int kPaddedBytes = 48;

void LoadPool() {
  const CRY::SecretText pool = CRY::RandomSecret(270);
  CRY::KeyPoolBytes.assign(pool.begin(), pool.end());
}

void BM_CryptFieldEncipher(benchmark::State& state) {
  LoadPool();
  const qve::Variant value(kValue);
  for (auto _ : state) {
    std::string stored = CRY::CryptField(1, value);
    benchmark::DoNotOptimize(stored.data());
  }
}
BENCHMARK(BM_CryptFieldEncipher);

void BM_CryptFieldDecipher(benchmark::State& state) {
  LoadPool();
  const qve::Variant stored(CRY::CryptField(1, kValue));
  for (auto _ : state) {
    std::string text = CRY::CryptField(2, stored);
    benchmark::DoNotOptimize(text.data());
  }
  if (CRY::CryptField(2, stored) != kValue) state.SkipWithError("the value did not come back");
}
BENCHMARK(BM_CryptFieldDecipher);

// Raw OpenSSL: a fetched cipher, one context, a new key every time.
void RawBlowfish(benchmark::State& state, bool encipher) {
  EVP_CIPHER* bf = EVP_CIPHER_fetch(nullptr, "BF-CBC", nullptr);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_CipherInit_ex2(ctx, bf, nullptr, nullptr, encipher ? 1 : 0, nullptr);
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  unsigned char key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  unsigned char iv[8] = {8, 7, 6, 5, 4, 3, 2, 1};
  unsigned char in[kPaddedBytes] = {};
  unsigned char out[kPaddedBytes];
  uint32_t counter = 0;
  for (auto _ : state) {
    ++counter;
    key[0] = static_cast<unsigned char>(counter);
    key[1] = static_cast<unsigned char>(counter >> 8);
    int n = 0;
    int tail = 0;
    EVP_CipherInit_ex2(ctx, nullptr, key, iv, encipher ? 1 : 0, nullptr);
    EVP_CipherUpdate(ctx, out, &n, in, kPaddedBytes);
    EVP_CipherFinal_ex(ctx, out + n, &tail);
    benchmark::DoNotOptimize(out);
  }
  EVP_CIPHER_CTX_free(ctx);
  EVP_CIPHER_free(bf);
}
void BM_RawBlowfishEncipher(benchmark::State& state) { RawBlowfish(state, true); }
void BM_RawBlowfishDecipher(benchmark::State& state) { RawBlowfish(state, false); }
BENCHMARK(BM_RawBlowfishEncipher);
BENCHMARK(BM_RawBlowfishDecipher);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, [](const RatioReporter& r) {
    r.PrintRatio("encipher: field cipher / raw Blowfish", "BM_CryptFieldEncipher", "BM_RawBlowfishEncipher", 1.2);
    r.PrintRatio("decipher: field cipher / raw Blowfish", "BM_CryptFieldDecipher", "BM_RawBlowfishDecipher", 1.2);
  });
}
