#include "support/contacts.h"

Address::ContactEditorValues EditorValuesOf(const ContactInput& input) {
  Address::ContactEditorValues v;
  v.privateChecked = input.isPrivate;
  v.text[Address::fFirstName] = input.first;
  v.text[Address::fLastName] = input.last;
  for (size_t i = 0; i < input.coms.size() && i < 9; ++i) {
    v.text[Address::fCom1 + i] = input.coms[i].first;
    v.comLabel[i] = input.coms[i].second;
  }
  v.categoryItemData = input.category;
  if (!input.fileAs.empty()) {
    v.fileAs = input.fileAs;
  } else if (!input.last.empty() && !input.first.empty()) {
    v.fileAs = input.last + ", " + input.first;
  } else {
    v.fileAs = input.last + input.first;
  }
  return v;
}

int32_t SaveContact(const ContactInput& input) {
  Address::AddressRecord record;
  if (record.SaveRecord(EditorValuesOf(input)) != Address::SaveOutcome::Stored) return 0;
  return record.CurrentPK;
}
