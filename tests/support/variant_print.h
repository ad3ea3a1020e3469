#pragma once
// Lets Qt Test tables hold variants and QCOMPARE print them: "Long(42)", "String(abc)",
// "Null", dates as their serial.
#include <QByteArray>
#include <QMetaType>
#include <QtTest>
#include <string>

#include "platform/variant.h"

Q_DECLARE_METATYPE(qve::Variant)

namespace qve {

inline char* toString(const Variant& v) {
  static const char* const kNames[] = {"Empty", "Null", "Boolean", "Byte", "Integer", "Long",
                                       "Currency", "Single", "Double", "Date", "String"};
  QByteArray text = kNames[static_cast<int>(v.type())];
  if (!v.isEmpty() && !v.isNull()) {
    const std::string value = v.isDate() ? std::to_string(v.dateSerial()) : v.toText();
    text += "(" + QByteArray::fromStdString(value) + ")";
  }
  return qstrdup(text.constData());
}

}  // namespace qve
