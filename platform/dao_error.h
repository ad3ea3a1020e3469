#pragma once
// Errors of the database engine: the number the program tests (3049 for a file that is
// not a database, 3021 for no current record, ...) and a description for the user.
// Descriptions are Windows-1252 byte texts (they may hold a file path).
#include <stdexcept>
#include <string>

namespace qve::dao {

class EngineError : public std::runtime_error {
 public:
  EngineError(int number, std::string description)
      : std::runtime_error(description), number(number), description(std::move(description)) {}
  int number;
  std::string description;
};

// The engine's numbers that callers name.
enum ErrorNumber : int {
  errOverflow = 6,
  errDivisionByZero = 11,
  errObjectNotSet = 91,
  errReserved = 3000,
  errInvalidArgument = 3001,
  errTableExists = 3010,
  errObjectExists = 3012,
  errUpdateWithoutEdit = 3020,
  errNoCurrentRecord = 3021,
  errDuplicateValue = 3022,
  errFileNotFound = 3024,
  errDiskFull = 3026,
  errReadOnly = 3027,
  errNoTransaction = 3034,
  errDiskIo = 3043,
  errInvalidPath = 3044,
  errFileInUse = 3045,
  errNotADatabase = 3049,
  errCannotOpenFile = 3051,
  errTooFewParameters = 3061,
  errCannotExecuteSelect = 3065,
  errUnknownFieldInExpression = 3070,
  errQuerySyntax = 3075,
  errExpressionSyntax = 3077,
  errTableNotFound = 3078,
  errUndefinedFunction = 3085,
  errNotInAggregate = 3122,
  errInvalidName = 3125,
  errInsertUnknownField = 3127,
  errInvalidStatement = 3129,
  errFromSyntax = 3131,
  errInsertSyntax = 3134,
  errSelectSyntax = 3141,
  errTextAfterEnd = 3142,
  errInvalidBookmark = 3159,
  errFieldTooSmall = 3163,
  errFieldNotUpdatable = 3164,
  errRecordDeleted = 3167,
  errFieldTwice = 3191,
  errDatabaseExists = 3204,
  errLocked = 3218,
  errInvalidOperation = 3219,
  errNotSupported = 3251,
  errInvalidFieldType = 3259,
  errNoFieldDefined = 3264,
  errItemNotFound = 3265,
  errUnrecognizedFormat = 3343,
  errNumericOverflow = 3349,
  errObjectInvalid = 3420,
  errConversion = 3421,
  errTypeMismatch = 3464,
};

// The standard description of an error number; a "|" in it stands for the name the
// error is about and is replaced by `name`. Unknown numbers give the reserved-error text.
std::string ErrorDescription(int number, const std::string& name = "");

// Throws EngineError with the standard description; `detail`, when given, is appended
// after a blank so that a developer sees what was refused.
[[noreturn]] void Raise(int number, const std::string& name = "", const std::string& detail = "");

}  // namespace qve::dao
