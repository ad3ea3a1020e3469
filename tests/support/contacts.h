#pragma once
// Contacts for the address book's tests: the editor's values of a contact in a few words,
// and contacts stored in db::MainDatabase through the address book's own save.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "address/AddressRecord.h"

// A contact as the editor would hand it over: the given File-as name (or "Last, First"
// when empty), a category, and communication values with their label codes, the first
// shown in the list.
struct ContactInput {
  std::string first;
  std::string last;
  std::vector<std::pair<std::string, int32_t>> coms;  // value, ComLabelCode
  bool isPrivate = false;
  int16_t category = 0;
  std::string fileAs;
};

Address::ContactEditorValues EditorValuesOf(const ContactInput& input);

// Saves a new contact; returns its fPK (0 when the save did not store it).
int32_t SaveContact(const ContactInput& input);
