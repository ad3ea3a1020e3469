#include "support/contacts.h"

Address::ContactEditorValues EditorValuesOf(const ContactSpec& spec) {
  Address::ContactEditorValues v;
  v.privateChecked = spec.isPrivate;
  v.text[Address::fFirstName] = spec.first;
  v.text[Address::fLastName] = spec.last;
  for (size_t i = 0; i < spec.coms.size() && i < 9; ++i) {
    v.text[Address::fCom1 + i] = spec.coms[i].first;
    v.comLabel[i] = spec.coms[i].second;
  }
  v.categoryItemData = spec.category;
  if (!spec.fileAs.empty()) {
    v.fileAs = spec.fileAs;
  } else if (!spec.last.empty() && !spec.first.empty()) {
    v.fileAs = spec.last + ", " + spec.first;
  } else {
    v.fileAs = spec.last + spec.first;
  }
  return v;
}

int32_t SaveContact(const ContactSpec& spec) {
  Address::AddressRecord record;
  if (record.SaveRecord(EditorValuesOf(spec)) != Address::SaveOutcome::Stored) return 0;
  return record.CurrentPK;
}
