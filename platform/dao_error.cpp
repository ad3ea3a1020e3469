#include "platform/dao_error.h"

#include <map>

namespace qve::dao {
namespace {

const std::map<int, const char*>& Texts() {
  static const std::map<int, const char*> texts = {
      {errOverflow, "Overflow"},
      {errDivisionByZero, "Division by zero"},
      {errObjectNotSet, "Object variable or With block variable not set"},
      {errReserved, "Reserved error (|); there is no message for this error."},
      {errInvalidArgument, "Invalid argument."},
      {errTableExists, "Table '|' already exists."},
      {errObjectExists, "Object '|' already exists."},
      {errUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit."},
      {errNoCurrentRecord, "No current record."},
      {errDuplicateValue,
       "The changes you requested to the table were not successful because they would create "
       "duplicate values in the index, primary key, or relationship. Change the data in the field "
       "or fields that contain duplicate data, remove the index, or redefine the index to permit "
       "duplicate entries and try again."},
      {errFileNotFound, "Could not find file '|'."},
      {errDiskFull, "Not enough space on disk."},
      {errReadOnly, "Cannot update. Database or object is read-only."},
      {errNoTransaction, "You tried to commit or rollback a transaction without first beginning a transaction."},
      {errDiskIo, "Disk or network error."},
      {errInvalidPath,
       "'|' is not a valid path. Make sure that the path name is spelled correctly and that you "
       "are connected to the server on which the file resides."},
      {errFileInUse, "Could not use '|'; file already in use."},
      {errNotADatabase,
       "Cannot open database '|'. It may not be a database that your application recognizes, or "
       "the file may be corrupt."},
      {errCannotOpenFile,
       "The database engine cannot open the file '|'. It is already opened exclusively by "
       "another user, or you need permission to view its data."},
      {errTooFewParameters, "Too few parameters. Expected |."},
      {errCannotExecuteSelect, "Cannot execute a select query."},
      {errUnknownFieldInExpression, "The database engine does not recognize '|' as a valid field name or expression."},
      {errQuerySyntax, "Syntax error (missing operator) in query expression '|'."},
      {errExpressionSyntax, "Syntax error (missing operator) in expression."},
      {errTableNotFound,
       "The database engine cannot find the input table or query '|'. Make sure it exists and "
       "that its name is spelled correctly."},
      {errUndefinedFunction, "Undefined function '|' in expression."},
      {errNotInAggregate,
       "You tried to execute a query that does not include the specified expression '|' as part "
       "of an aggregate function."},
      {errInvalidName,
       "'|' is not a valid name. Make sure that it does not include invalid characters or "
       "punctuation and that it is not too long."},
      {errInsertUnknownField,
       "The INSERT INTO statement contains the following unknown field name: '|'. Make sure you "
       "have typed the name correctly, and try the operation again."},
      {errInvalidStatement, "Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'."},
      {errFromSyntax, "Syntax error in FROM clause."},
      {errInsertSyntax, "Syntax error in INSERT INTO statement."},
      {errSelectSyntax,
       "The SELECT statement includes a reserved word or an argument name that is misspelled or "
       "missing, or the punctuation is incorrect."},
      {errTextAfterEnd, "Characters found after end of SQL statement."},
      {errInvalidBookmark, "Not a valid bookmark."},
      {errFieldTooSmall, "The field is too small to accept the amount of data you attempted to add. Try inserting or pasting less data."},
      {errFieldNotUpdatable, "Field cannot be updated."},
      {errRecordDeleted, "Record is deleted."},
      {errFieldTwice, "Cannot define field more than once."},
      {errDatabaseExists, "Database already exists."},
      {errLocked, "Could not update; currently locked."},
      {errInvalidOperation, "Invalid operation."},
      {errNotSupported, "Operation is not supported for this type of object."},
      {errInvalidFieldType, "Invalid field data type."},
      {errNoFieldDefined, "No field defined--cannot append TableDef or Index."},
      {errItemNotFound, "Item not found in this collection."},
      {errUnrecognizedFormat, "Unrecognized database format '|'."},
      {errNumericOverflow, "Numeric field overflow."},
      {errObjectInvalid, "Object invalid or no longer set."},
      {errConversion, "Data type conversion error."},
      {errTypeMismatch, "Data type mismatch in criteria expression."},
  };
  return texts;
}

}  // namespace

std::string ErrorDescription(int number, const std::string& name) {
  const auto it = Texts().find(number);
  std::string text = it != Texts().end() ? it->second : Texts().at(errReserved);
  const std::string fill = it != Texts().end() ? name : std::to_string(number);
  const size_t bar = text.find('|');
  if (bar != std::string::npos) text.replace(bar, 1, fill);
  return text;
}

void Raise(int number, const std::string& name, const std::string& detail) {
  std::string text = ErrorDescription(number, name);
  if (!detail.empty()) text += " " + detail;
  throw EngineError(number, text);
}

}  // namespace qve::dao
