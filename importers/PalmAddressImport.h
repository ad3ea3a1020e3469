#pragma once
// The import of a Palm Desktop address file as contacts: each record of the file becomes
// a new contact row of the address book, in the layout of the address book's own save.
// Nothing stored is compared or replaced, so a file imported twice is stored twice.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "importers/PalmHead.h"
#include "importers/PalmReader.h"
#include "platform/variant.h"

namespace ImportPalm {

// Fills the 61 contact values (emptied by the caller) from the record, and gives the
// section category and the status byte for AE. A category the head does not list, a
// status above 255, or a label or display slot that the record cannot store raise
// PalmReadError.
void MapAddressRecord(std::vector<qve::Variant>& values, const PalmAddressRecord& record, int16_t& category,
                      uint8_t& status);

// The contact's File-as name: "Last, First", Last, else the company, else First.
std::string SortNameOf(const std::vector<qve::Variant>& values);

// The four user field labels: the first four lines of the head's table string, each
// ended by a line feed (a carriage return before it stays). nullopt with fewer than four.
std::optional<std::array<std::string, 4>> ParseUserLabels(const std::string& tableString);

// Imports the file at path (UTF-8) after the head check; all its contacts are written in
// one transaction, so a failure leaves none of them. reloadWindow runs before the closing
// message of a successful import. Shows message 9, 17, or 103 with the count imported.
void ImportAddressFile(const std::string& path, const std::function<void()>& reloadWindow);

// The menu command: asks for the file, then imports it.
void ImportPalmAddressbook(const std::function<void()>& reloadWindow);

}  // namespace ImportPalm
