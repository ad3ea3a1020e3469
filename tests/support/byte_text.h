#pragma once
// Byte texts in tests: built from byte values or from readable text (UTF-8 source turned
// into Windows-1252), and shown as hex so a failed comparison prints both sides.
#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/cp1252.h"

// The bytes given, as a byte text.
inline std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// The Windows-1252 bytes of a UTF-8 source text ("Müller").
inline std::string Cp(const char* utf8) { return qve::ToBytes(QString::fromUtf8(utf8)); }

// "01 fe ff" for comparisons that print their values.
inline QByteArray Hex(std::string_view s) { return QByteArray(s.data(), qsizetype(s.size())).toHex(' '); }
