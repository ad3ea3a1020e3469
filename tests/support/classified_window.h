#pragma once
// The confidential section on a fresh store, for the tests of its window and editor:
// entries seeded through the save, the modal editor scripted, and the look-ups the tests
// make on the window.
#include <QLabel>
#include <QListWidget>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>

#include "notes/ConfidentialRecord.h"
#include "notes/frmClassified.h"
#include "notes/frmEditConfidential.h"
#include "platform/clock.h"
#include "platform/maskededit.h"
#include "shell/Sections.h"
#include "store/CRY.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "support/memo_window.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/stored_rows.h"

namespace classified_window {

using memo_window::ListTexts;
using memo_window::ModalScript;

// Stores an entry of the kind; returns its fPK.
inline int32_t Seed(int16_t kind, std::array<std::string, 5> fields, const std::string& notes = {},
                    bool isPrivate = false) {
  ConfidentialRecord::FieldTable table;
  ConfidentialRecord::DefineFields(table);
  ConfidentialRecord::Entry e;
  e.Fields = std::move(fields);
  e.Notes = notes;
  e.Private = isPrivate;
  int32_t pk = 0;
  ConfidentialRecord::SaveEntry(table, e, ConfidentialRecord::kNewEntry, kind, pk);
  return pk;
}

// The editor step of a modal script: activates the editor (filling it) and works it.
inline ModalScript::Step Editor(std::function<void(frmEditConfidential*)> work) {
  return [work](QWidget* form) {
    auto* e = qobject_cast<frmEditConfidential*>(form);
    QVERIFY(e != nullptr);
    if (!e->Activated()) e->Form_Activate();
    work(e);
  };
}

// What a pane box shows and what it holds.
inline QString Shown(const frmClassified& w, int i) {
  if (auto* m = w.MaskedBox(i)) return m->text();
  return w.txtCtlText(i);
}

inline bool PaneShown(frmClassified& w) { return w.padFrame->isVisibleTo(&w); }
inline bool ListShown(frmClassified& w) { return w.listSelect->isVisibleTo(&w); }

inline StoredRow RowOf(int32_t pk) {
  for (const StoredRow& r : RowsOfSection(16))
    if (r.fPK == pk) return r;
  return {};
}

// A store with no entries, user 1, private records shown, every message box scripted.
class Fixture {
 public:
  void Setup() {
    file = std::make_unique<StoreFile>();
    QVERIFY(file->created());
    file->openAsMain();
    LoadRandomKeyPool();
    messages = std::make_unique<MsgBoxScript>();
    db::CurrentUser.Number = 1;
    qve::clock::SetFixed(QDateTime(QDate(2026, 12, 19), QTime(10, 30)));
    Sections::ShowPrivate = true;
  }
  void TearDown() {
    const std::string problems = messages->problems();
    messages.reset();
    file.reset();
    CRY::WipeBytes(CRY::KeyPoolBytes);
    qve::clock::UseRealClock();
    Sections::ShowPrivate = false;
    QVERIFY2(problems.empty(), problems.c_str());
  }

  std::unique_ptr<StoreFile> file;
  std::unique_ptr<MsgBoxScript> messages;
};

}  // namespace classified_window
