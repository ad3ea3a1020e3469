#pragma once
// The memo window on a seeded store, for the tests of the memo section and its editor:
// the modal forms scripted in order, the categories Home and Work, four memos, and the
// look-ups the tests make on the window and the rows.
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "notes/MemoRecord.h"
#include "notes/frmEditNotepad.h"
#include "notes/frmNotepad.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/modal.h"
#include "shell/Sections.h"
#include "shell/frmInputbox.h"
#include "store/CATEGORIES.h"
#include "store/CRY.h"
#include "store/Startvariables.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/stored_rows.h"

namespace memo_window {

inline constexpr int kHome = 1;
inline constexpr int kWork = 2;

// The modal forms the test expects, in order, each worked by its step. A form that comes
// unexpected is counted and closed.
class ModalScript {
 public:
  using Step = std::function<void(QWidget*)>;
  ModalScript() {
    qve::SetModalDriver([this](QWidget* form) {
      if (steps_.empty()) {
        unexpected_.push_back(form->metaObject()->className());
        return;
      }
      Step step = std::move(steps_.front());
      steps_.pop_front();
      step(form);
    });
  }
  ~ModalScript() { qve::SetModalDriver({}); }
  ModalScript& then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  // The secure input box answered with OK and the text.
  ModalScript& answer(const QString& text) {
    return then([text](QWidget* form) {
      auto* box = qobject_cast<frmInputbox*>(form);
      QVERIFY(box != nullptr);
      box->txtInput->setText(text);
      box->cmdOK_Click();
    });
  }
  // The category editor's name box answered with OK and the text.
  ModalScript& name(const QString& text) {
    return then([text](QWidget* form) {
      auto* box = qobject_cast<QInputDialog*>(form);
      QVERIFY(box != nullptr);
      box->setTextValue(text);
      box->done(QDialog::Accepted);
    });
  }
  ModalScript& editor(std::function<void(frmEditNotepad*)> work) {
    return then([work](QWidget* form) {
      auto* e = qobject_cast<frmEditNotepad*>(form);
      QVERIFY(e != nullptr);
      work(e);
    });
  }
  std::string problems() const {
    std::string p;
    for (const auto& u : unexpected_) p += "unexpected form " + u + "; ";
    if (!steps_.empty()) p += std::to_string(steps_.size()) + " expected form(s) did not come";
    return p;
  }

 private:
  std::deque<Step> steps_;
  std::vector<std::string> unexpected_;
};

#define VERIFY_MODALS(script) QVERIFY2((script).problems().empty(), (script).problems().c_str())

inline QStringList ListTexts(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

inline int32_t Seed(const std::string& subject, const std::string& body, int16_t category = 0, bool isPrivate = false) {
  MemoRecord::MemoState m;
  MemoRecord::NewMemoDefaults(m, category);
  m.Subject = subject;
  m.Body = body;
  m.Private = isPrivate;
  MemoRecord::FieldTable fields;
  MemoRecord::DefineFields(fields);
  MemoRecord::SaveMemo(m, fields);
  return m.SavedPK;
}

inline void SaveMemoCategories() {
  QListWidget list;
  CATEGORIES::ListControl box(&list);
  box.AddItem("Work", kWork);
  box.AddItem("Home", kHome);
  CATEGORIES::SaveCategories(box, 14);
}

inline void SelectFilter(frmNotepad& w, int32_t category) {
  CATEGORIES::ListControl(w.cboCategories).SetListIndex(CATEGORIES::ListControl(w.cboCategories).IndexFromItemData(category));
}

inline void SelectSubject(frmNotepad& w, const QString& subject) {
  const auto found = w.listSelect->findItems(subject, Qt::MatchExactly | Qt::MatchCaseSensitive);
  QVERIFY(!found.isEmpty());
  w.listSelect->setCurrentItem(found.first());
}

// The viewer shows that memo, with Edit and Delete.
inline bool Shows(const frmNotepad& w, const QString& subject) {
  return w.padFrame->isVisibleTo(const_cast<frmNotepad*>(&w)) && w.txtSubject->text() == subject &&
         w.cmdEdit->isVisibleTo(const_cast<frmNotepad*>(&w)) && w.cmdDelete->isVisibleTo(const_cast<frmNotepad*>(&w));
}

inline bool ShowsNothing(const frmNotepad& w) {
  auto* self = const_cast<frmNotepad*>(&w);
  return !w.padFrame->isVisibleTo(self) && !w.cmdEdit->isVisibleTo(self) && !w.cmdDelete->isVisibleTo(self);
}

inline StoredRow RowOf(int32_t pk) {
  for (const StoredRow& r : RowsOfSection(14))
    if (r.fPK == pk) return r;
  return {};
}

inline QStringList StoredSubjects() {
  QStringList s;
  for (const StoredRow& r : RowsOfSection(14)) s << qve::FromBytes(CRY::CryptField(2, r.fT1));
  s.sort(Qt::CaseInsensitive);
  return s;
}


// The store of every test: a file with the categories Home (1) and Work (2) and four
// memos, "banana" and "apple" at Home, "Cherry" at Work, the private "Secret" unfiled;
// private records shown, the filter starting at "All", every message box scripted.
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
    Startvariables::InitialCategoryListing = 0;
    Startvariables::MemoLastCategory = -1;
    SaveMemoCategories();
    banana = Seed("banana", "yellow\r\nfruit", kHome);
    cherry = Seed("Cherry", "red", kWork);
    apple = Seed("apple", "green", kHome);
    secret = Seed("Secret", "hidden", 0, true);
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
  int32_t apple = 0, banana = 0, cherry = 0, secret = 0;
};

}  // namespace memo_window
