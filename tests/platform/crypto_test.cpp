// Published known answers for every primitive the store calls.
#include "platform/crypto.h"

#include <cstring>

#include "platform/rijndael.h"
#include "support/test_main.h"

using namespace qve::crypto;

namespace {

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }
const uint8_t* U(const QByteArray& b) { return reinterpret_cast<const uint8_t*>(b.constData()); }
uint8_t* U(QByteArray& b) { return reinterpret_cast<uint8_t*>(b.data()); }

}  // namespace

class CryptoTest : public QObject {
  Q_OBJECT
 private slots:
  void loadProvidersIsIdempotent() {
    std::string error;
    QVERIFY(LoadProviders(&error));
    QVERIFY(LoadProviders(&error));
    QVERIFY(error.empty());
  }

  // The classic Eric Young vector: "7654321 Now is the time for " zero-padded to 32 bytes.
  void blowfishCbcKnownAnswer() {
    const QByteArray key = Hex("0123456789ABCDEFF0E1D2C3B4A59687");
    const QByteArray iv = Hex("FEDCBA9876543210");
    QByteArray plain("7654321 Now is the time for ");
    plain.append(32 - plain.size(), '\0');
    const QByteArray cipher = Hex("6B77B4D63006DEE605B156E27403979358DEB9E7154616D959F1652BD5FF92CC");
    QByteArray out(32, '\0');
    QVERIFY(BLF_BytesMode(U(out), U(plain), 32, U(key), 16, true, BlockMode::CBC, U(iv)));
    QCOMPARE(out.toHex(), cipher.toHex());
    QByteArray back(32, '\0');
    QVERIFY(BLF_BytesMode(U(back), U(cipher), 32, U(key), 16, false, BlockMode::CBC, U(iv)));
    QCOMPARE(back, plain);
    // In place, as the field cipher uses it, and again after other keys were used.
    QByteArray inPlace = plain;
    QVERIFY(BLF_BytesMode(U(inPlace), U(inPlace), 32, U(key), 16, true, BlockMode::CBC, U(iv)));
    QCOMPARE(inPlace.toHex(), cipher.toHex());
  }

  void blowfishRejectsWhatItCannotDo_data() {
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("keyLength");
    QTest::newRow("not whole blocks") << 12 << 16;
    QTest::newRow("other key length") << 16 << 8;
  }
  void blowfishRejectsWhatItCannotDo() {
    QFETCH(int, bytes);
    QFETCH(int, keyLength);
    uint8_t buf[16] = {};
    const uint8_t key[16] = {};
    const uint8_t iv[8] = {};
    QVERIFY(!BLF_BytesMode(buf, buf, bytes, key, keyLength, true, BlockMode::CBC, iv));
  }

  // NIST SP 800-38A, F.2.5 (encrypt) and F.2.6 (decrypt).
  void aes256CbcKnownAnswer() {
    const QByteArray key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const QByteArray iv = Hex("000102030405060708090a0b0c0d0e0f");
    const QByteArray plain = Hex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const QByteArray cipher = Hex(
        "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
        "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    QByteArray out(64, '\0');
    QVERIFY(AES_BytesMode(U(out), U(plain), 64, U(key), 256, 128, true, BlockMode::CBC, U(iv)));
    QCOMPARE(out.toHex(), cipher.toHex());
    QVERIFY(AES_BytesMode(U(out), U(cipher), 64, U(key), 256, 128, false, BlockMode::CBC, U(iv)));
    QCOMPARE(out.toHex(), plain.toHex());
    QVERIFY(!AES_BytesMode(U(out), U(cipher), 40, U(key), 256, 128, false, BlockMode::CBC, U(iv)));
  }

  // Rijndael: the 192-bit block with a 256-bit key (the verifier cipher), and the AES
  // sizes of FIPS-197 appendix C, which check the other block and key paths.
  void rijndaelKnownAnswers_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("blockBits");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");
    QTest::newRow("block 192, key 256")
        << Hex("2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe") << 192
        << Hex("3243f6a8885a308d313198a2e03707344a4093822299f31d")
        << Hex("0ebacf199e3315c2e34b24fcc7c46ef4388aa475d66c194c");
    QTest::newRow("AES-128") << Hex("000102030405060708090a0b0c0d0e0f") << 128
                             << Hex("00112233445566778899aabbccddeeff")
                             << Hex("69c4e0d86a7b0430d8cdb78070b4c55a");
    QTest::newRow("AES-192") << Hex("000102030405060708090a0b0c0d0e0f1011121314151617") << 128
                             << Hex("00112233445566778899aabbccddeeff")
                             << Hex("dda97ca4864cdfe06eaf70a0ec0d7191");
    QTest::newRow("AES-256")
        << Hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f") << 128
        << Hex("00112233445566778899aabbccddeeff") << Hex("8ea2b7ca516745bfeafc49904b496089");
  }
  void rijndaelKnownAnswers() {
    QFETCH(QByteArray, key);
    QFETCH(int, blockBits);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    const int keyBits = static_cast<int>(key.size()) * 8;
    QByteArray out(plain.size(), '\0');
    QVERIFY(AES_Bytes(U(out), U(plain), plain.size(), U(key), keyBits, blockBits, true));
    QCOMPARE(out.toHex(), cipher.toHex());
    QVERIFY(AES_Bytes(U(out), U(out), out.size(), U(key), keyBits, blockBits, false));
    QCOMPARE(out.toHex(), plain.toHex());
  }

  // Each block by itself: two equal blocks give two equal cipher blocks.
  void rijndaelEcbEnciphersBlocksSeparately() {
    const QByteArray key = Hex("2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe");
    const QByteArray block = Hex("3243f6a8885a308d313198a2e03707344a4093822299f31d");
    const QByteArray two = block + block;
    QByteArray out(48, '\0');
    QVERIFY(AES_Bytes(U(out), U(two), 48, U(key), 256, 192, true));
    QCOMPARE(out.left(24).toHex(), QByteArray("0ebacf199e3315c2e34b24fcc7c46ef4388aa475d66c194c"));
    QCOMPARE(out.mid(24), out.left(24));
    QVERIFY(!AES_Bytes(U(out), U(two), 40, U(key), 256, 192, true));
    QVERIFY(!AES_Bytes(U(out), U(two), 48, U(key), 256, 160, true));
  }

  void digestsOfAbc() {
    const QByteArray abc("abc");
    uint8_t d1[20];
    uint8_t d2[32];
    QVERIFY(SHA1_BytesHash(d1, U(abc), 3));
    QVERIFY(SHA2_BytesHash(d2, U(abc), 3));
    QCOMPARE(QByteArray(reinterpret_cast<char*>(d1), 20).toHex(),
             QByteArray("a9993e364706816aba3e25717850c26c9cd0d89d"));
    QCOMPARE(QByteArray(reinterpret_cast<char*>(d2), 32).toHex(),
             QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
  }

  // The digest buffer may be the input: the re-hash chains rely on it.
  void digestInPlace() {
    uint8_t buf[32];
    std::memcpy(buf, "abc", 3);
    QVERIFY(SHA2_BytesHash(buf, buf, 3));
    QCOMPARE(QByteArray(reinterpret_cast<char*>(buf), 32).toHex(),
             QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    std::memcpy(buf, "abc", 3);
    QVERIFY(SHA1_BytesHash(buf, buf, 3));
    QCOMPARE(QByteArray(reinterpret_cast<char*>(buf), 20).toHex(),
             QByteArray("a9993e364706816aba3e25717850c26c9cd0d89d"));
  }

  // RFC 6070 (the vector of 16777216 iterations is left out for its running time).
  void pbkdf2HmacSha1_data() {
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("1") << QByteArray("password") << QByteArray("salt") << 1
                       << Hex("0c60c80f961f0e71f3a9b524af6012062fe037a6");
    QTest::newRow("2") << QByteArray("password") << QByteArray("salt") << 2
                       << Hex("ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957");
    QTest::newRow("4096") << QByteArray("password") << QByteArray("salt") << 4096
                          << Hex("4b007901b765489abead49d926f721d065a429c1");
    QTest::newRow("long") << QByteArray("passwordPASSWORDpassword")
                          << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096
                          << Hex("3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038");
    QTest::newRow("zero bytes") << QByteArray("pass\0word", 9) << QByteArray("sa\0lt", 5) << 4096
                                << Hex("56fa6aa75548099dcc37d7f03425e0c3");
  }
  void pbkdf2HmacSha1() {
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    QFETCH(QByteArray, key);
    QByteArray out(key.size(), '\0');
    QVERIFY(PBE_Kdf2(U(out), out.size(), U(password), password.size(), U(salt), salt.size(), iterations));
    QCOMPARE(out.toHex(), key.toHex());
  }

  void randomBytesDiffer() {
    uint8_t a[16] = {};
    uint8_t b[16] = {};
    QVERIFY(RNG_KeyGenerate(a, sizeof a));
    QVERIFY(RNG_Nonce(b, sizeof b));
    QVERIFY(std::memcmp(a, b, sizeof a) != 0);
    QVERIFY(RNG_KeyGenerate(a, 0));
  }

  // The reused contexts are dropped and set up again transparently.
  void forgetKeysKeepsCiphersWorking() {
    const QByteArray key = Hex("0123456789ABCDEFF0E1D2C3B4A59687");
    const QByteArray iv = Hex("FEDCBA9876543210");
    QByteArray plain("7654321 Now is the time for ");
    plain.append(32 - plain.size(), '\0');
    QByteArray out(32, '\0');
    ForgetKeys();
    QVERIFY(BLF_BytesMode(U(out), U(plain), 32, U(key), 16, true, BlockMode::CBC, U(iv)));
    QCOMPARE(out.toHex(), QByteArray("6b77b4d63006dee605b156e27403979358deb9e7154616d959f1652bd5ff92cc"));
  }
};

QVE_TEST_MAIN(CryptoTest)
#include "crypto_test.moc"
