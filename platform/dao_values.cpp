// Values on their way into the engine: shaped to a column's type by Jet's rules and
// bound to SQLite statements.
#include <cmath>

#include "platform/dao_internal.h"
#include "platform/vb.h"

namespace qve::dao {

Variant Coerce(Variant v, int type) {
  if (v.isEmpty() || v.isNull()) return type == dbBoolean ? Variant(false) : Variant::Null();
  if (jet::IsTextType(type)) return v.isString() ? std::move(v) : Variant(v.toText());
  if (v.isString() && !v.isNumeric()) {
    if (type == dbBoolean && (SameText(v.str(), "True") || SameText(v.str(), "False"))) return Variant(v.toBool());
    Raise(errConversion);
  }
  const double d = v.toDouble();
  auto whole = [&](double lo, double hi) {
    const double r = vb::RoundHalfEven(d);
    if (!(r >= lo && r <= hi)) Raise(errNumericOverflow);
    return r;
  };
  switch (type) {
    case dbBoolean: return Variant(v.toBool());
    case dbByte: return Variant(static_cast<uint8_t>(whole(0, 255)));
    case dbInteger: return Variant(static_cast<int16_t>(whole(-32768, 32767)));
    case dbLong: return Variant(static_cast<int32_t>(whole(-2147483648.0, 2147483647.0)));
    case dbSingle:
      if (std::fabs(d) > 3.402823466e38) Raise(errNumericOverflow);
      return Variant(static_cast<float>(d));
    case dbDouble: return Variant(d);
    case dbDate: return Variant::Date(d);
    default: Raise(errInvalidFieldType);
  }
}

// Binds a value that Coerce has shaped. Texts are bound as BLOBs without a copy: the
// value must live until the statement has run.
void Bind(sqlite3_stmt* s, int i, const Variant& v) {
  switch (v.type()) {
    case VarType::Empty: case VarType::Null: sqlite3_bind_null(s, i); break;
    case VarType::String:
      sqlite3_bind_blob(s, i, v.str().data(), static_cast<int>(v.str().size()), SQLITE_STATIC);
      break;
    case VarType::Single: case VarType::Double: case VarType::Currency: sqlite3_bind_double(s, i, v.toDouble()); break;
    case VarType::Date: sqlite3_bind_double(s, i, v.dateSerial()); break;
    default: sqlite3_bind_int64(s, i, static_cast<int64_t>(v.toDouble())); break;
  }
}

}  // namespace qve::dao
