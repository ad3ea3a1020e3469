// The field cipher, the passphrase hashes, the verifier cipher and the sealed envelopes.
// Expected bytes come from published vectors, from values computed outside this program
// (Python's hashlib, the openssl command) or from the raw library call; round trips alone
// could not catch a wrong layout.
#include "store/CRY.h"

#include <openssl/evp.h>

#include <cstring>

#include "platform/crypto.h"
#include "support/test_main.h"

Q_DECLARE_METATYPE(qve::Variant)

namespace {

using CRY::Bytes;

std::string S(const QByteArray& b) { return std::string(b.constData(), static_cast<size_t>(b.size())); }
std::string Hex(const char* hex) { return S(QByteArray::fromHex(hex)); }
QByteArray ToHex(std::string_view s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())).toHex(); }
QByteArray ToHex(const Bytes& b) {
  return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size())).toHex();
}
const uint8_t* U(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }
uint8_t* U(std::string& s) { return reinterpret_cast<uint8_t*>(s.data()); }
std::string Zero() { return std::string(1, '\0'); }

// A fixed 270-byte pool; the keys below were computed from it outside this program.
Bytes FixturePool() {
  Bytes p(270);
  for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>((i * i * 7 + i * 13 + 5) % 256);
  return p;
}
const char* kKey0 = "2195f1c79d278d313993e50be7a5392f";
const char* kKey269 = "552195f1c79d278d313993e50be7a539";
const char* kKey270 = "95c72731930ba52fd53f45bbcdc37bab";
const char* kKey65535 = "5b73dd0f4bc9fdd555cd5b73dd0f4bc9";

// Blowfish-CBC straight through OpenSSL, bypassing the program's own wrapper.
std::string RawBlowfish(const std::string& key, const std::string& iv, const std::string& data, bool encipher) {
  EVP_CIPHER* bf = EVP_CIPHER_fetch(nullptr, "BF-CBC", nullptr);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  std::string out(data.size(), '\0');
  int n = 0;
  int tail = 0;
  EVP_CipherInit_ex2(ctx, bf, U(key), U(iv), encipher ? 1 : 0, nullptr);
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  EVP_CipherUpdate(ctx, U(out), &n, U(data), static_cast<int>(data.size()));
  EVP_CipherFinal_ex(ctx, U(out) + n, &tail);
  EVP_CIPHER_CTX_free(ctx);
  EVP_CIPHER_free(bf);
  return out;
}

// An EncryptedValue laid out by hand: index, vector, Blowfish-CBC of the padded plaintext.
std::string BuildValue(int k, const char* keyHex, const std::string& iv, const std::string& padded) {
  std::string v;
  v.push_back(static_cast<char>(k / 256));
  v.push_back(static_cast<char>(k % 256));
  return v + iv + RawBlowfish(Hex(keyHex), iv, padded, true);
}

const std::string kIv = Hex("0102030405060708");

std::string Widened(const std::string& hash) {
  std::string k;
  for (char c : hash) k += std::string(1, c) + std::string(3, '\0');
  return k;
}

std::string Rijndael(const std::string& data, const std::string& key, bool encipher) {
  std::string out(data.size(), '\0');
  qve::crypto::AES_Bytes(U(out), U(data), data.size(), U(key), 256, 192, encipher);
  return out;
}

}  // namespace

class CryTest : public QObject {
  Q_OBJECT
 private slots:
  // Before any file is opened there is no key pool.
  void initTestCase() {
    QCOMPARE(CRY::KeyPoolBytes, Bytes{0});
    QCOMPARE(CRY::CurrentValueKey, Bytes{0});
    QVERIFY(!CRY::KeyPoolLoaded());
    QCOMPARE(CRY::CryptField(1, "anything"), std::string());
  }
  void init() { CRY::KeyPoolBytes = FixturePool(); }
  void cleanup() {
    CRY::WipeBytes(CRY::KeyPoolBytes);
    CRY::WipeBytes(CRY::CurrentValueKey);
  }

  // ---- Field cipher ----

  void encipheredLength_data() {
    QTest::addColumn<qve::Variant>("value");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("6 bytes: 1 padding byte") << qve::Variant("abcdef") << 18 << QByteArray("abcdef");
    QTest::newRow("7 bytes: a full padding block") << qve::Variant("abcdefg") << 26 << QByteArray("abcdefg");
    QTest::newRow("15 bytes") << qve::Variant(std::string(15, 'x')) << 34 << QByteArray(15, 'x');
    QTest::newRow("16 bytes") << qve::Variant(std::string(16, 'x')) << 34 << QByteArray(16, 'x');
    QTest::newRow("byte 0 and high bytes") << qve::Variant(std::string("a\0\x80\xff", 4)) << 18
                                           << QByteArray("a\0\x80\xff", 4);
    QTest::newRow("Long as its text") << qve::Variant(int32_t(1234567)) << 26 << QByteArray("1234567");
    QTest::newRow("Double as its text") << qve::Variant(2.5) << 18 << QByteArray("2.5");
    QTest::newRow("Boolean as its text") << qve::Variant(true) << 18 << QByteArray("True");
  }
  void encipheredLength() {
    QFETCH(qve::Variant, value);
    QFETCH(int, length);
    QFETCH(QByteArray, text);
    const std::string stored = CRY::CryptField(1, value);
    QCOMPARE(int(stored.size()), length);
    QCOMPARE(CRY::CryptField(2, stored), S(text));
  }

  // "" and null become 0..12 spaces: 18 characters for 0..6, 26 for 7..12; both read "".
  void blankValues_data() {
    QTest::addColumn<qve::Variant>("value");
    QTest::newRow("empty text") << qve::Variant("");
    QTest::newRow("null") << qve::Variant::Null();
  }
  void blankValues() {
    QFETCH(qve::Variant, value);
    QSet<int> lengths;
    for (int i = 0; i < 300; ++i) {
      const std::string stored = CRY::CryptField(1, value);
      lengths.insert(int(stored.size()));
      QCOMPARE(CRY::CryptField(2, stored), std::string());
      const Bytes& spaces = CRY::DecipheredBytes;
      QVERIFY(spaces.size() <= 12);
      QVERIFY(std::all_of(spaces.begin(), spaces.end(), [](uint8_t b) { return b == ' '; }));
      QCOMPARE(stored.size() == 18, spaces.size() <= 6);
    }
    QCOMPARE(lengths, (QSet<int>{18, 26}));
  }

  void noValueGivesEmpty() {
    QCOMPARE(CRY::CryptField(1, qve::Variant()), std::string());
    QCOMPARE(CRY::CryptField(2, qve::Variant()), std::string());
  }

  void sameValueEnciphersDifferently() {
    const std::string a = CRY::CryptField(1, "same value");
    const std::string b = CRY::CryptField(1, "same value");
    QVERIFY(a != b);
    QVERIFY(a.substr(2, 8) != b.substr(2, 8));  // a new vector each time
    QCOMPARE(CRY::CryptField(2, a), std::string("same value"));
    QCOMPARE(CRY::CryptField(2, b), std::string("same value"));
  }

  // The key of an index against keys computed outside the program from the same pool.
  void deriveValueKey_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("0") << 0 << QByteArray(kKey0);
    QTest::newRow("269: r 269, q 0") << 269 << QByteArray(kKey269);
    QTest::newRow("270: r 0, q 1") << 270 << QByteArray(kKey270);
    QTest::newRow("65535: r 195, q 242") << 65535 << QByteArray(kKey65535);
  }
  void deriveValueKey() {
    QFETCH(int, index);
    QFETCH(QByteArray, key);
    CRY::DeriveValueKey(index);
    QCOMPARE(ToHex(CRY::CurrentValueKey), key);
  }

  // The extreme indices are stored as 0,0 and 255,255, and the enciphered bytes are the
  // raw Blowfish-CBC of value, marker and padding under the independently known key.
  void keyIndexExtremes_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("0") << 0 << QByteArray(kKey0);
    QTest::newRow("65535") << 65535 << QByteArray(kKey65535);
  }
  void keyIndexExtremes() {
    QFETCH(int, index);
    QFETCH(QByteArray, key);
    CRY::DeriveValueKey(index);
    const std::string tail = CRY::EncryptBlowfish("Edge of the index");  // 17 bytes, p = 6
    std::string stored;
    stored.push_back(static_cast<char>(index / 256));
    stored.push_back(static_cast<char>(index % 256));
    stored += tail;
    QCOMPARE(uint8_t(stored[0]), uint8_t(index / 256));
    QCOMPARE(uint8_t(stored[1]), uint8_t(index % 256));
    QCOMPARE(stored.size(), size_t(2 + 8 + 24));
    const std::string iv = tail.substr(0, 8);
    const std::string expected = RawBlowfish(Hex(key.constData()), iv, "Edge of the index\x03" + std::string(6, '\x06'), true);
    QCOMPARE(ToHex(tail.substr(8)), ToHex(expected));
    CRY::DeriveValueKey(12345);  // deciphering must derive the key from the stored index
    QCOMPARE(CRY::CryptField(2, stored), std::string("Edge of the index"));
  }

  // The whole of mode 1 against the raw library: with a pool of equal bytes every index
  // derives the key of sixteen such bytes, so the expected ciphertext is known.
  void encipherKnownAnswer() {
    CRY::KeyPoolBytes.assign(270, 7);
    const std::string stored = CRY::CryptField(1, "Secret 7");  // 8 bytes, p = 7
    QCOMPARE(stored.size(), size_t(2 + 8 + 16));
    const std::string iv = stored.substr(2, 8);
    const std::string expected = RawBlowfish(std::string(16, '\x07'), iv, "Secret 7\x03" + std::string(7, '\x07'), true);
    QCOMPARE(ToHex(stored.substr(10)), ToHex(expected));
    QCOMPARE(CRY::CurrentValueKey, Bytes(16, 7));
  }

  // Values laid out by hand under the key of index 270.
  void decipherKnownAnswer_data() {
    QTest::addColumn<QByteArray>("padded");
    QTest::addColumn<QByteArray>("deciphered");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("text") << QByteArray("hello\x03\x02\x02") << QByteArray("hello") << QByteArray("hello");
    QTest::newRow("spaces at both ends are lost") << QByteArray(" hi a \x03\x01") << QByteArray(" hi a ")
                                                  << QByteArray("hi a");
    QTest::newRow("tabs are kept") << QByteArray("\tx\t\x03\x04\x04\x04\x04") << QByteArray("\tx\t")
                                   << QByteArray("\tx\t");
    QTest::newRow("empty plaintext") << QByteArray("\x03\x07\x07\x07\x07\x07\x07\x07") << QByteArray()
                                     << QByteArray();
    QTest::newRow("padding bytes not examined") << QByteArray("abcd\x03\x09\x09\x03") << QByteArray("abcd")
                                                << QByteArray("abcd");
    QTest::newRow("two blocks") << QByteArray("abcdefg\x03\x08\x08\x08\x08\x08\x08\x08\x08")
                                << QByteArray("abcdefg") << QByteArray("abcdefg");
  }
  void decipherKnownAnswer() {
    QFETCH(QByteArray, padded);
    QFETCH(QByteArray, deciphered);
    QFETCH(QByteArray, field);
    const std::string stored = BuildValue(270, kKey270, kIv, S(padded));
    CRY::DecryptIndexedText(stored);
    QCOMPARE(ToHex(CRY::DecipheredBytes), deciphered.toHex());
    QCOMPARE(CRY::CryptField(2, stored), S(field));
  }

  void refusedValues_data() {
    QTest::addColumn<QByteArray>("stored");
    auto built = [](const char* padded, size_t n) {
      const std::string v = BuildValue(270, kKey270, kIv, std::string(padded, n));
      return QByteArray(v.data(), qsizetype(v.size()));
    };
    auto random = [](int n) {
      const std::string r = CRY::RandomBytes(n);
      return QByteArray(r.data(), n);
    };
    QTest::newRow("decoy of 8") << random(8);
    QTest::newRow("decoy of 16") << random(16);
    QTest::newRow("decoy of 24") << random(24);
    QTest::newRow("11 characters") << random(11);
    QTest::newRow("exactly 10 characters: no cipher block") << random(10);
    QTest::newRow("2 characters") << random(2);
    QTest::newRow("empty text") << QByteArray();
    QTest::newRow("last byte 0") << built("abcdefg\x00", 8);
    QTest::newRow("pad count beyond the ciphertext") << built("abcdef\x03\x09", 8);
    QTest::newRow("pad count leaves no room for the marker") << built("\x03\x08\x08\x08\x08\x08\x08\x08", 8);
    QTest::newRow("marker not 0x03") << built("abcdef\x04\x01", 8);
    QByteArray otherIndex = built("abcdefg\x03\x08\x08\x08\x08\x08\x08\x08\x08", 16);
    otherIndex[1] = char(13);  // index 269: another key
    QTest::newRow("index changed") << otherIndex;
  }
  void refusedValues() {
    QFETCH(QByteArray, stored);
    QCOMPARE(CRY::CryptField(2, S(stored)), Zero());
    QCOMPARE(CRY::DecipheredBytes, Bytes{0});
  }

  void nullIsRefused() {
    QCOMPARE(CRY::CryptField(2, qve::Variant::Null()), Zero());
    QCOMPARE(CRY::DecipheredBytes, Bytes{0});
  }

  void decryptBlowfishStatus() {
    CRY::DeriveValueKey(270);
    const std::string good = BuildValue(270, kKey270, kIv, "abc\x03\x04\x04\x04\x04").substr(2);
    QCOMPARE(CRY::DecryptBlowfish(good), std::string());
    QCOMPARE(ToHex(CRY::DecipheredBytes), QByteArray("616263"));
    QCOMPARE(CRY::DecryptBlowfish(good.substr(0, 15)), std::string("Error"));
    const std::string badMarker = BuildValue(270, kKey270, kIv, "abc\x05\x04\x04\x04\x04").substr(2);
    QCOMPARE(CRY::DecryptBlowfish(badMarker), std::string("-bad password-"));
  }

  // Closing the file wipes the pool: nothing is enciphered, nothing deciphers.
  void noKeyPool() {
    const std::string stored = CRY::CryptField(1, "written while open");
    CRY::WipeBytes(CRY::KeyPoolBytes);
    QCOMPARE(CRY::CryptField(1, "x"), std::string());
    QCOMPARE(CRY::CryptField(1, qve::Variant::Null()), std::string());
    QCOMPARE(CRY::CryptField(2, stored), Zero());
    CRY::KeyPoolBytes = FixturePool();
    QCOMPARE(CRY::CryptField(2, stored), std::string("written while open"));
  }

  // After the value key is wiped the low-level routines have no key to work under.
  void noValueKey() {
    CRY::DeriveValueKey(270);
    const std::string good = BuildValue(270, kKey270, kIv, "abc\x03\x04\x04\x04\x04").substr(2);
    CRY::WipeBytes(CRY::CurrentValueKey);
    QCOMPARE(CRY::EncryptBlowfish("abc"), std::string());
    QCOMPARE(CRY::DecryptBlowfish(good), std::string("Error"));
  }

  void wipeBytes() {
    Bytes pool = FixturePool();
    CRY::WipeBytes(pool);
    QCOMPARE(pool, Bytes{0});
  }

  void wipeString_data() {
    QTest::addColumn<int>("length");
    QTest::newRow("six characters") << 6;
    QTest::newRow("forty characters") << 40;
  }
  void wipeString() {
    QFETCH(int, length);
    std::string secret(static_cast<size_t>(length), 'S');
    const char* buffer = secret.data();
    CRY::WipeString(secret);
    QCOMPARE(secret, std::string());
    QVERIFY(secret.data() == buffer);  // the same buffer, now cleared
    for (int i = 0; i < length; ++i) QCOMPARE(int(buffer[i]), 0);
  }

  void randomBytes() {
    QCOMPARE(CRY::RandomBytes(0), std::string());
    const std::string a = CRY::RandomBytes(16);
    QCOMPARE(a.size(), size_t(16));
    QVERIFY(a != CRY::RandomBytes(16));
  }

  // ---- Hashes ----

  // Expected values from Python's hashlib.
  void hashes_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("sha256x80");
    QTest::addColumn<QByteArray>("sha1x47");
    QTest::newRow("plain") << QByteArray("correct horse battery")
                           << QByteArray("41bdf46008c7bdfa7b5e2ae9c36ad20fc41985e96fff037f7e61f5ad32112010")
                           << QByteArray("216cbe66ced537c5c3e13047df99b3878d6ca224");
    QTest::newRow("high bytes") << QByteArray("Pa\xdfwort\x80\x9f!")
                                << QByteArray("8016f9c8bc2f0eb5d8353a90275dcd79ab990f4766073213cb25d1f6b161f7e0")
                                << QByteArray("2a5d1a75ed6fa8f1e2c6c711261fe73f69a09af4");
  }
  void hashes() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, sha256x80);
    QFETCH(QByteArray, sha1x47);
    QCOMPARE(ToHex(CRY::HashPassphrase(S(text))), sha256x80);
    QCOMPARE(ToHex(CRY::HashSHA1x47(S(text))), sha1x47);
  }

  // The SHA-1 chain re-hashes only the first 19 bytes of each digest; re-hashing all 20
  // gives another value.
  void sha1ChainUsesNineteenBytes() {
    const std::string text = "correct horse battery";
    uint8_t d19[20];
    uint8_t d20[20];
    qve::crypto::SHA1_BytesHash(d19, U(text), text.size());
    std::memcpy(d20, d19, 20);
    for (int i = 0; i < 46; ++i) {
      qve::crypto::SHA1_BytesHash(d19, d19, 19);
      qve::crypto::SHA1_BytesHash(d20, d20, 20);
    }
    const std::string result{qve::View(CRY::HashSHA1x47(text))};
    QCOMPARE(ToHex(result), ToHex(std::string(reinterpret_cast<char*>(d19), 20)));
    QVERIFY(result != std::string(reinterpret_cast<char*>(d20), 20));
  }

  void sha256ChainStepByStep() {
    const std::string text = "correct horse battery";
    uint8_t d[32];
    qve::crypto::SHA2_BytesHash(d, U(text), text.size());
    for (int i = 0; i < 79; ++i) qve::crypto::SHA2_BytesHash(d, d, 32);
    QCOMPARE(ToHex(CRY::HashPassphrase(text)), ToHex(std::string(reinterpret_cast<char*>(d), 32)));
  }

  // ---- Verifier cipher ----

  void expandVerifierKey_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<QByteArray>("four");
    QTest::newRow("A") << 0x41 << QByteArray("41000000");
    QTest::newRow("euro sign") << 0x80 << QByteArray("ac002000");
    QTest::newRow("undefined 81") << 0x81 << QByteArray("81000000");
    QTest::newRow("f with hook: both halves map") << 0x83 << QByteArray("19200100");
    QTest::newRow("OE") << 0x8C << QByteArray("52000100");
    QTest::newRow("undefined 8D") << 0x8D << QByteArray("8d000000");
    QTest::newRow("right quote") << 0x92 << QByteArray("19002000");
    QTest::newRow("trade mark") << 0x99 << QByteArray("22002100");
    QTest::newRow("Y diaeresis") << 0x9F << QByteArray("78000100");
    QTest::newRow("nbsp") << 0xA0 << QByteArray("a0000000");
    QTest::newRow("y diaeresis") << 0xFF << QByteArray("ff000000");
  }
  void expandVerifierKey() {
    QFETCH(int, byte);
    QFETCH(QByteArray, four);
    QCOMPARE(ToHex(CRY::ExpandVerifierKey(std::string(1, char(byte)))), four);
  }

  // "verifier key 7" hashes to 84 8E D6 83 55 EC 68 92 ...: four of the first eight bytes
  // lie in 0x80..0x9F, so its key differs from simply widening each byte.
  void verifierKeyOfHighBytes() {
    const std::string hash{qve::View(CRY::HashPassphrase("verifier key 7"))};
    QCOMPARE(ToHex(hash.substr(0, 8)), QByteArray("848ed68355ec6892"));
    const Bytes expanded = CRY::ExpandVerifierKey(hash);
    QCOMPARE(expanded.size(), size_t(128));
    const std::string key(expanded.begin(), expanded.begin() + 32);
    QCOMPARE(ToHex(key), QByteArray("1e0020007d000100d60000001920010055000000ec0000006800000019002000"));
    const std::string widened = Widened(hash).substr(0, 32);
    QVERIFY(key != widened);
    const std::string digest{qve::View(CRY::HashSHA1x47("a passphrase"))};
    const std::string block = digest + "\x03\x18\x18\x18";
    const std::string verifier = CRY::AesEcbText(digest, "verifier key 7", true, 192, 256);
    QCOMPARE(ToHex(verifier), ToHex(Rijndael(block, key, true)));
    QVERIFY(verifier != Rijndael(block, widened, true));
  }

  void verifierPadding_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("enciphered");
    QTest::newRow("empty: marker and 23 pad bytes") << 0 << 24;
    QTest::newRow("20-byte digest: one block") << 20 << 24;
    QTest::newRow("23: marker fills the block") << 23 << 24;
    QTest::newRow("24: a second block") << 24 << 48;
    QTest::newRow("47") << 47 << 48;
  }
  void verifierPadding() {
    QFETCH(int, length);
    QFETCH(int, enciphered);
    const std::string key = "a key text";
    std::string text;
    for (int i = 0; i < length; ++i) text.push_back(char('a' + i % 26));
    const std::string verifier = CRY::AesEcbText(text, key, true, 192, 256);
    QCOMPARE(int(verifier.size()), enciphered);
    // The layout: text, marker, bytes of value 24.
    const Bytes expanded = CRY::ExpandVerifierKey(CRY::HashPassphrase(key));
    const std::string plain = Rijndael(verifier, std::string(expanded.begin(), expanded.begin() + 32), false);
    QCOMPARE(ToHex(plain), ToHex(text + "\x03" + std::string(size_t(enciphered - length - 1), '\x18')));
    QCOMPARE(CRY::AesEcbText(verifier, key, false, 192, 256), text);
  }

  // The user row appends 0 to 5 random bytes to its verifier; they are ignored.
  void verifierTail_data() {
    QTest::addColumn<int>("extra");
    QTest::addColumn<bool>("opens");
    QTest::newRow("23 characters") << -1 << false;
    for (int i = 0; i <= 5; ++i) QTest::addRow("%d characters", 24 + i) << i << true;
  }
  void verifierTail() {
    QFETCH(int, extra);
    QFETCH(bool, opens);
    const std::string digest{qve::View(CRY::HashSHA1x47("a passphrase"))};
    std::string stored = CRY::AesEcbText(digest, "key", true, 192, 256);
    if (extra < 0) {
      stored.resize(stored.size() - 1);
    } else {
      stored += CRY::RandomBytes(extra);
    }
    QCOMPARE(CRY::AesEcbText(stored, "key", false, 192, 256), opens ? digest : std::string());
  }

  // Deciphering's marker search on blocks laid out by hand.
  void verifierMarkerSearch_data() {
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("result");
    const QByteArray pad24(24, '\x18');
    QTest::newRow("marker then pad") << QByteArray("abc\x03") + QByteArray(20, '\x18') << QByteArray("abc");
    QTest::newRow("marker last") << QByteArray(23, 'z') + "\x03" << QByteArray(23, 'z');
    QTest::newRow("no marker") << QByteArray("abc\x04") + QByteArray(20, '\x18') << QByteArray();
    QTest::newRow("a whole block of pad bytes") << pad24 << pad24;
    QTest::newRow("two blocks, the last all pad bytes") << QByteArray(24, 'q') + pad24 << QByteArray(24, 'q') + pad24;
  }
  void verifierMarkerSearch() {
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, result);
    const Bytes expanded = CRY::ExpandVerifierKey(CRY::HashPassphrase("key"));
    const std::string stored = Rijndael(S(plain), std::string(expanded.begin(), expanded.begin() + 32), true);
    QCOMPARE(ToHex(CRY::AesEcbText(stored, "key", false, 192, 256)), result.toHex());
  }

  // ---- Sealed envelopes ----

  void byteSum_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("sum");
    QTest::newRow("abc") << QByteArray("abc") << 0x26;
    QTest::newRow("nothing") << QByteArray() << 0;
    QTest::newRow("wraps") << QByteArray("\xff\x02") << 1;
    QTest::newRow("256 times FF") << QByteArray(256, '\xff') << 0;
  }
  void byteSum() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, sum);
    QCOMPARE(int(CRY::ByteSum(Bytes(bytes.begin(), bytes.end()))), sum);
  }

  // PBKDF2 with the envelope's parameters, from Python's hashlib.pbkdf2_hmac("sha1", ...).
  void envelopeKeyDerivation() {
    const Bytes password{'p', 'w', '-', 'Q', 'u', 'o', 'r', 'v', 'a', 'n', 'e', ' ', '1'};
    Bytes salt(16);
    for (int i = 0; i < 16; ++i) salt[i] = uint8_t(i);
    QCOMPARE(ToHex(CRY::DeriveKeyPBKDF2(password, 32, salt, 16, 2048)),
             QByteArray("8b697c2e574eff1689d23220636d64f6e37eb58fc01a30da247edff005b717ed"));
  }

  // Envelopes made with the openssl command from that key and salt 00..0F.
  void envelopeKnownAnswer_data() {
    QTest::addColumn<QByteArray>("envelope");
    QTest::addColumn<QByteArray>("plain");
    QByteArray p43;
    for (int i = 0; i < 43; ++i) p43.append(char((i * 29 + 3) % 256));
    QTest::newRow("abc: one block") << QByteArray("000102030405060708090a0b0c0d0e0fd597151c4ebdd32528ba91f923824cb0")
                                    << QByteArray("abc");
    QTest::newRow("43 bytes: three blocks")
        << QByteArray("000102030405060708090a0b0c0d0e0f0350ac9e91fdd669c18c3cfb2d9242a265b9d549d5ac0093"
                      "c63598afc7dd4634f982a1a52157b5880dea72f38a9614f5")
        << p43;
  }
  void envelopeKnownAnswer() {
    QFETCH(QByteArray, envelope);
    QFETCH(QByteArray, plain);
    QCOMPARE(CRY::DecryptAesPbe(Hex(envelope.constData()), "pw-Quorvane 1"), S(plain));
  }

  // The layout of a fresh envelope: salt, then AES-256-CBC of P, 03, sum, padding.
  void envelopeLayout() {
    const std::string password = "pw-Quorvane 1";
    const std::string envelope = CRY::EncryptAesPbe("abc", password);
    QCOMPARE(envelope.size(), size_t(32));
    const Bytes salt(envelope.begin(), envelope.begin() + 16);
    const Bytes key = CRY::DeriveKeyPBKDF2(Bytes(password.begin(), password.end()), 32, salt, 16, 2048);
    std::string m(16, '\0');
    qve::crypto::AES_BytesMode(U(m), U(envelope) + 16, 16, key.data(), 256, 128, false,
                               qve::crypto::BlockMode::CBC, salt.data());
    QCOMPARE(ToHex(m), QByteArray("61626303260b0b0b0b0b0b0b0b0b0b0b"));
  }

  void envelopeLength_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("sealed");
    QTest::newRow("empty") << 0 << 32;
    QTest::newRow("13: one block") << 13 << 32;
    QTest::newRow("14: a full block of padding") << 14 << 48;
    QTest::newRow("master secret 43") << 43 << 64;
    QTest::newRow("key pool 270") << 270 << 304;
    QTest::newRow("sealed key pool 304") << 304 << 336;
  }
  void envelopeLength() {
    QFETCH(int, length);
    QFETCH(int, sealed);
    const std::string plain = CRY::RandomBytes(length);
    const std::string envelope = CRY::EncryptAesPbe(plain, "password 1");
    QCOMPARE(int(envelope.size()), sealed);
    QCOMPARE(CRY::DecryptAesPbe(envelope, "password 1"), plain);
  }

  void envelopesDiffer() {
    const std::string a = CRY::EncryptAesPbe("master secret", "password 1");
    const std::string b = CRY::EncryptAesPbe("master secret", "password 1");
    QVERIFY(a.substr(0, 16) != b.substr(0, 16));
    QVERIFY(a != b);
  }

  // A known envelope damaged in each way; every one stays shut.
  void envelopeDoesNotOpen_data() {
    QTest::addColumn<QByteArray>("envelope");
    QTest::addColumn<QByteArray>("password");
    const QByteArray good = QByteArray::fromHex(
        "000102030405060708090a0b0c0d0e0f0350ac9e91fdd669c18c3cfb2d9242a265b9d549d5ac0093"
        "c63598afc7dd4634f982a1a52157b5880dea72f38a9614f5");
    const QByteArray pw("pw-Quorvane 1");
    QByteArray salt0 = good;
    salt0[0] = char(salt0[0] ^ 1);
    QByteArray salt15 = good;
    salt15[15] = char(salt15[15] ^ 0x80);
    QByteArray lastCipherByte = good;
    lastCipherByte[63] = char(lastCipherByte[63] ^ 0x40);
    QTest::newRow("wrong password") << good << QByteArray("pw-Quorvane 2");
    QTest::newRow("empty password") << good << QByteArray();
    QTest::newRow("salt byte 0 changed") << salt0 << pw;
    QTest::newRow("salt byte 15 changed") << salt15 << pw;
    QTest::newRow("last byte changed") << lastCipherByte << pw;
    QTest::newRow("last block cut off") << good.left(48) << pw;
    QTest::newRow("salt only") << good.left(16) << pw;
    QTest::newRow("31 bytes") << good.left(31) << pw;
    QTest::newRow("33 bytes") << good.left(33) << pw;
    QTest::newRow("one byte more") << good + "x" << pw;
    QTest::newRow("nothing") << QByteArray() << pw;
  }
  void envelopeDoesNotOpen() {
    QFETCH(QByteArray, envelope);
    QFETCH(QByteArray, password);
    QCOMPARE(CRY::DecryptAesPbe(S(envelope), S(password)), std::string());
  }
};

QVE_TEST_MAIN(CryTest)
#include "CRY_test.moc"
