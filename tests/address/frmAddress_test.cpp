// The address window on a seeded file: the list's names, order and hidden private rows,
// the category filter and the selection across filter changes, New, Edit, Delete and
// Delete All with their messages, failures of the file, buttons and Ctrl keys, the list's
// right button, the contact view of the selected row and the main window's menus.
#include <sqlite3.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "address/frmAddress.h"
#include "address/PalmImportHook.h"
#include "address/frmEditAddress.h"
#include "platform/dao.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "shell/ShellWindows.h"
#include "shell/frmEditCategories.h"
#include "shell/frmMDI.h"
#include "store/CATEGORIES.h"
#include "store/CRY.h"
#include "store/GlobalShared.h"
#include "store/Startvariables.h"
#include "store/TimeOut.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "support/contacts.h"
#include "support/fake_store.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

namespace {

constexpr int16_t kFriends = 2;
constexpr int16_t kWork = 5;

QStringList Names(const frmAddress& w) {
  QStringList names;
  for (int i = 0; i < w.ListSelect->topLevelItemCount(); ++i) names << w.ListSelect->topLevelItem(i)->text(0);
  return names;
}

QString Selected(const frmAddress& w) {
  const QTreeWidgetItem* row = w.SelectedRow();
  return row ? row->text(0) : QString();
}

// Chooses the filter entry of that category, as a click does.
void ChooseFilter(frmAddress& w, int32_t category) {
  w.cboCategories->setCurrentIndex(w.cboCategories->findData(category));
}

// The editor, driven while shown: fills the boxes it is given and presses OK, or Esc.
struct EditorInput {
  QString first, last, com1;
  int categoryItemData = -2;  // -2: leave the box
  bool isPrivate = false;
  bool ok = true;
};

void DriveEditor(const EditorInput& in) {
  qve::SetModalDriver([in](QWidget* form) {
    auto* e = qobject_cast<frmEditAddress*>(form);
    QVERIFY(e != nullptr);
    if (!in.first.isNull()) e->ctlFirstName->setText(in.first);
    if (!in.last.isNull()) {
      e->ctlLastName->setText(in.last);
      e->FillFileAs();  // as leaving the box does
    }
    if (!in.com1.isNull()) e->ctlCom[0]->setText(in.com1);
    if (in.categoryItemData != -2) e->ctlCategory->setCurrentIndex(e->ctlCategory->findData(in.categoryItemData));
    if (in.isPrivate) e->ctlPrivate->setChecked(true);
    if (in.ok) e->cmdOK_Click(); else e->cmdEsc_Click();
  });
}

void AddTrigger(const std::string& path, const char* sql) {
  sqlite3* c = nullptr;
  QCOMPARE(sqlite3_open(path.c_str(), &c), SQLITE_OK);
  QCOMPARE(sqlite3_exec(c, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(c);
}

}  // namespace

class frmAddress_test : public QObject {
  Q_OBJECT

  std::unique_ptr<StoreFile> file_;
  std::unique_ptr<MsgBoxScript> messages_;
  int32_t doe_ = 0, adams_ = 0, bee_ = 0, zed_ = 0;

  std::unique_ptr<frmAddress> Load() { return std::make_unique<frmAddress>(); }

 private slots:
  void init() {
    file_ = std::make_unique<StoreFile>();
    QVERIFY(file_->created());
    file_->openAsMain();
    LoadRandomKeyPool();
    db::CurrentUser.Number = 0;
    Sections::ShowPrivate = false;
    Startvariables::InitialCategoryListing = 0;
    Startvariables::AddressLastCategory = -1;
    {
      QListWidget list;
      CATEGORIES::ListControl box(&list);
      box.AddItem("Friends", kFriends);
      box.AddItem("Work", kWork);
      QVERIFY(CATEGORIES::SaveCategories(box, 11));
    }
    doe_ = SaveContact({"John", "Doe", {{"555-1234", 8}}, false, 0, ""});
    adams_ = SaveContact({"amy", "adams", {{"amy@example.com", 5}}, false, kFriends, ""});
    bee_ = SaveContact({"Ann", "Bee", {{"555-0000", 1}}, true, 0, ""});
    zed_ = SaveContact({"", "Zed", {}, false, kFriends, ""});
    messages_ = std::make_unique<MsgBoxScript>();
  }
  void cleanup() {
    QVE_VERIFY_SCRIPT(*messages_);
    messages_.reset();
    qve::SetModalDriver(nullptr);
    file_.reset();
    CRY::WipeBytes(CRY::KeyPoolBytes);
  }

  // The Palm import is the one the program installed; it runs under the busy state and
  // reloads the window through the hand-over it is given.
  void palmImportRunsTheInstalledImport() {
    auto w = Load();
    w->ImportPalmAddressbook();  // none installed: nothing happens
    bool busyDuring = false;
    Address::SetPalmAddressImport([&](const std::function<void()>& reloadWindow) {
      busyDuring = TimeOut::ModalBusy;
      SaveContact({"Bo", "Able", {}, false, 0, ""});
      reloadWindow();
    });
    w->ImportPalmAddressbook();
    Address::SetPalmAddressImport(nullptr);
    QVERIFY(busyDuring);
    QVERIFY(!TimeOut::ModalBusy);
    QCOMPARE(Names(*w), (QStringList{"Able, Bo", "adams, amy", "Doe, John", "Zed"}));
    QVERIFY(!w->cmdAdd->isHidden());
    QVERIFY(w->cmdEdit->isHidden());
    QVERIFY(w->cmdDelete->isHidden());
  }

  // The Outlook import runs the same way; its reload shows the first contact again with
  // its Edit and Delete buttons.
  void outlookImportRunsTheInstalledImport() {
    auto w = Load();
    w->ImportOutlookAddressbook();  // none installed: nothing happens
    bool busyDuring = false;
    Address::SetOutlookAddressImport([&](const std::function<void()>& reloadWindow) {
      busyDuring = TimeOut::ModalBusy;
      SaveContact({"Bo", "Able", {}, false, 0, ""});
      reloadWindow();
    });
    w->ImportOutlookAddressbook();
    Address::SetOutlookAddressImport(nullptr);
    QVERIFY(busyDuring);
    QVERIFY(!TimeOut::ModalBusy);
    QCOMPARE(Names(*w), (QStringList{"Able, Bo", "adams, amy", "Doe, John", "Zed"}));
    QCOMPARE(Selected(*w), QString("Able, Bo"));
    QVERIFY(!w->cmdEdit->isHidden() && !w->cmdDelete->isHidden() && !w->cmdAdd->isHidden());
  }

  void loadListsByNameWithoutPrivate() {
    auto w = Load();
    QCOMPARE(w->cboCategories->itemText(0), QString("All"));
    QCOMPARE(w->cboCategories->itemText(w->cboCategories->count() - 1), QString("Unfiled"));
    QCOMPARE(Names(*w), (QStringList{"adams, amy", "Doe, John", "Zed"}));
    QCOMPARE(w->ListSelect->topLevelItem(1)->text(1), QString("555-1234 (M)"));
    QCOMPARE(w->ListSelect->topLevelItem(1)->data(0, Qt::UserRole).toString(), QString::number(doe_));
    QCOMPARE(w->ListSelect->headerItem()->text(0), QString("Name"));
    QCOMPARE(w->ListSelect->headerItem()->text(1), QString("Contact"));
    // Row 1 is shown.
    QCOMPARE(Selected(*w), QString("adams, amy"));
    QCOMPARE(w->showName->text(), QString("adams, amy"));
    QCOMPARE(w->record.CurrentPK, adams_);
    QVERIFY(!w->cmdEdit->isHidden() && !w->cmdDelete->isHidden() && !w->cmdAdd->isHidden());

    Sections::ShowPrivate = true;
    w->showListitems();
    QCOMPARE(Names(*w), (QStringList{"adams, amy", "Bee, Ann", "Doe, John", "Zed"}));
  }

  // A value that does not decipher shows as empty: a contact line as an empty column,
  // a name as no row at all.
  void undecipheredValuesShownEmpty() {
    file_->editRows("fPK=" + std::to_string(doe_), [](qve::dao::Recordset& rs) { rs.Fields("fT2") = qve::Variant("garbage"); });
    file_->editRows("fPK=" + std::to_string(zed_), [](qve::dao::Recordset& rs) { rs.Fields("fT1") = qve::Variant("garbage"); });
    auto w = Load();
    QCOMPARE(Names(*w), (QStringList{"adams, amy", "Doe, John"}));
    QCOMPARE(w->ListSelect->topLevelItem(1)->text(1), QString());
  }

  void filters_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("Friends") << int(kFriends) << QStringList{"adams, amy", "Zed"};
    QTest::newRow("Work") << int(kWork) << QStringList{};
    QTest::newRow("Unfiled") << 0 << QStringList{"Doe, John"};
    QTest::newRow("All") << -1 << QStringList{"adams, amy", "Doe, John", "Zed"};
  }
  void filters() {
    QFETCH(int, category);
    QFETCH(QStringList, names);
    auto w = Load();
    ChooseFilter(*w, kWork);  // start from another entry, so every choice is a change
    ChooseFilter(*w, category);
    QCOMPARE(Names(*w), names);
    QCOMPARE(w->FilterValue(), category);
    QCOMPARE(w->cmdEdit->isHidden(), names.isEmpty());
    QCOMPARE(w->cmdDelete->isHidden(), names.isEmpty());
    QVERIFY(!w->cmdAdd->isHidden());
    if (names.isEmpty()) {
      QVERIFY(w->showName->text().isEmpty());
      QVERIFY(w->showContact->toPlainText().isEmpty());
    }
  }

  void selectionKeptAcrossFilters() {
    auto w = Load();
    w->ListSelect->setCurrentItem(w->ListSelect->topLevelItem(2));  // Zed, as a click does
    QCOMPARE(w->showName->text(), QString("Zed"));
    ChooseFilter(*w, kFriends);
    QCOMPARE(Selected(*w), QString("Zed"));
    QCOMPARE(w->record.CurrentPK, zed_);
    ChooseFilter(*w, 0);  // Zed is not Unfiled: row 1 is shown
    QCOMPARE(Selected(*w), QString("Doe, John"));
    QCOMPARE(w->showName->text(), QString("Doe, John"));
  }

  void hidingPrivateEmptiesView() {
    Sections::ShowPrivate = true;
    auto w = Load();
    ChooseFilter(*w, 0);
    file_->deleteRows("fPK=" + std::to_string(doe_));
    w->showListitems();
    QCOMPARE(w->showName->text(), QString("Bee, Ann"));
    Sections::ShowPrivate = false;
    w->showListitems();
    QCOMPARE(Names(*w), QStringList{});
    QVERIFY(w->showName->text().isEmpty());
    QVERIFY(w->showContact->toPlainText().isEmpty());
    QVERIFY(w->cmdEdit->isHidden());
  }

  void deleteAsksAndRemoves() {
    auto w = Load();
    w->ListSelect->setCurrentItem(w->ListSelect->topLevelItem(1));
    messages_->expect("Confirm deletion of Doe, John", qve::vbCancel);
    w->cmdDelete_Click();
    QVERIFY(file_->exists("fPK=" + std::to_string(doe_)));
    QCOMPARE(Names(*w).size(), 3);
    QCOMPARE(messages_->buttons().back(), qve::vbOKCancel | qve::vbDefaultButton2);
    messages_->expect("Confirm deletion of Doe, John", qve::vbOK);
    w->cmdDelete_Click();
    QVERIFY(!file_->exists("fPK=" + std::to_string(doe_)));
    QCOMPARE(Names(*w), (QStringList{"adams, amy", "Zed"}));
    QCOMPARE(Selected(*w), QString("adams, amy"));
  }

  void deleteLastRowHidesButtons() {
    auto w = Load();
    ChooseFilter(*w, 0);
    messages_->expect("Confirm deletion of Doe, John", qve::vbOK);
    QTest::keyClick(w->ListSelect, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(Names(*w), QStringList{});
    QVERIFY(w->cmdEdit->isHidden() && w->cmdDelete->isHidden());
    QVERIFY(w->showName->text().isEmpty() && w->showContact->toPlainText().isEmpty());
    // Ctrl+D and Ctrl+E do nothing now; Ctrl+N still opens the editor.
    QTest::keyClick(w->ListSelect, Qt::Key_D, Qt::ControlModifier);
    int shown = 0;
    qve::SetModalDriver([&shown](QWidget* form) {
      ++shown;
      static_cast<frmEditAddress*>(form)->cmdEsc_Click();
    });
    QTest::keyClick(w->ListSelect, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(shown, 0);
    QTest::keyClick(w->cboCategories, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(shown, 1);
    QTest::keyClick(w->ListSelect, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(shown, 1);
  }

  void deleteAll_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("onlyCategory");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("secondAnswer");
    QTest::addColumn<int>("left");  // contact rows left in the file
    QTest::newRow("all") << -1 << false << "Confirm deletion of ALL records!" << int(qve::vbOK) << 0;
    QTest::newRow("all, cancelled") << -1 << false << "Confirm deletion of ALL records!" << int(qve::vbCancel) << 4;
    QTest::newRow("category") << int(kFriends) << true << "in this CATEGORY" << int(qve::vbOK) << 2;
    QTest::newRow("category on All") << -1 << true << "Confirm deletion of ALL records!" << int(qve::vbOK) << 0;
    QTest::newRow("all from a category") << int(kFriends) << false << "Confirm deletion of ALL records!" << int(qve::vbOK) << 0;
  }
  void deleteAll() {
    QFETCH(int, filter);
    QFETCH(bool, onlyCategory);
    QFETCH(QString, first);
    QFETCH(int, secondAnswer);
    QFETCH(int, left);
    auto w = Load();
    ChooseFilter(*w, filter);
    messages_->expect(first.toStdString(), qve::vbOK).expect("Are you sure?", secondAnswer);
    bool only = onlyCategory;
    w->mnuAddressDeleteAll(only);
    QCOMPARE(only, onlyCategory && filter != -1);
    QCOMPARE(messages_->buttons().back(), qve::vbOKCancel | qve::vbDefaultButton2 | qve::vbExclamation);
    QCOMPARE(int(RowsOfSection(11).size()), left);  // the private contact goes too
    QCOMPARE(Names(*w).isEmpty(), left == 0 || filter == kFriends);
  }

  // A deletion the file refuses is reported, and the list shows what the file holds.
  void failedDeleteReported() {
    AddTrigger(file_->path(), "CREATE TRIGGER keep BEFORE DELETE ON tt BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    auto w = Load();
    messages_->expect("Confirm deletion of adams, amy", qve::vbOK).expect("Error!");
    w->cmdDelete_Click();
    // The engine's description follows on a line of its own.
    QVERIFY(messages_->shown().back().rfind("Error!\r\n", 0) == 0);
    QVERIFY(messages_->shown().back().size() > 8);
    QCOMPARE(Names(*w), (QStringList{"adams, amy", "Doe, John", "Zed"}));
    messages_->expect("ALL records!", qve::vbOK).expect("Are you sure?", qve::vbOK).expect("Error!");
    bool only = false;
    w->mnuAddressDeleteAll(only);
    QCOMPARE(Names(*w).size(), 3);
  }

  void failedSaveReported() {
    auto w = Load();
    const QStringList before = Names(*w);
    AddTrigger(file_->path(), "CREATE TRIGGER keep BEFORE INSERT ON tt BEGIN SELECT RAISE(ABORT, 'full'); END;");
    DriveEditor({"Carl", "Cole", "555-7"});
    messages_->expect("Update impossible");
    w->cmdAdd_Click();
    QCOMPARE(Names(*w), before);
    QCOMPARE(RowsOfSection(11).size(), size_t{4});
    QCOMPARE(Selected(*w), QString("adams, amy"));
  }

  void newContactListedAndShown() {
    auto w = Load();
    DriveEditor({"Carl", "Cole", "555-7"});
    w->cmdAdd_Click();
    QCOMPARE(Names(*w), (QStringList{"adams, amy", "Cole, Carl", "Doe, John", "Zed"}));
    QCOMPARE(Selected(*w), QString("Cole, Carl"));
    QCOMPARE(w->ListSelect->topLevelItem(1)->text(1), QString("555-7 (W)"));
    QCOMPARE(w->showName->text(), QString("Cole, Carl"));
    QVERIFY(Global::RecordIsNew);
    QCOMPARE(w->FilterValue(), -1);
  }

  // Filed under another category than the filter's, the new contact brings its filter.
  void newContactSwitchesFilter() {
    auto w = Load();
    ChooseFilter(*w, kFriends);
    DriveEditor({"Carl", "Cole", "", int(kWork)});
    w->cmdAdd_Click();
    QCOMPARE(w->FilterValue(), int(kWork));
    QCOMPARE(Names(*w), QStringList{"Cole, Carl"});
    QCOMPARE(Selected(*w), QString("Cole, Carl"));
  }

  void newCancelledStoresNothing() {
    auto w = Load();
    DriveEditor({"Carl", "Cole", "", -2, false, false});
    w->cmdAdd_Click();
    QCOMPARE(RowsOfSection(11).size(), size_t{4});
    QCOMPARE(Selected(*w), QString());
    QVERIFY(w->EditAddressForm() == nullptr || !w->EditAddressForm()->isVisible());
  }

  // A private contact that the list may not show leaves row 1 selected.
  void newPrivateContactHidden() {
    auto w = Load();
    DriveEditor({"Carl", "Cole", "", -2, true});
    w->cmdAdd_Click();
    QCOMPARE(RowsOfSection(11).size(), size_t{5});
    QCOMPARE(Names(*w), (QStringList{"adams, amy", "Doe, John", "Zed"}));
    QCOMPARE(Selected(*w), QString("adams, amy"));
  }

  void editRenamesAndKeepsSelection() {
    auto w = Load();
    w->ListSelect->setCurrentItem(w->ListSelect->topLevelItem(1));  // Doe, John
    DriveEditor({QString(), "Able"});
    w->cmdEdit_Click();
    QCOMPARE(Names(*w), (QStringList{"Able, John", "adams, amy", "Zed"}));
    QCOMPARE(Selected(*w), QString("Able, John"));
    QCOMPARE(w->record.CurrentPK, doe_);
    QCOMPARE(w->showName->text(), QString("Able, John"));
  }

  // An edit that leaves the row as listed only redraws the view: the rows stay.
  void editWithoutListChangeRedraws() {
    auto w = Load();
    w->ListSelect->setCurrentItem(w->ListSelect->topLevelItem(1));
    QTreeWidgetItem* row = w->SelectedRow();
    DriveEditor({"John", QString(), QString(), int(kFriends)});  // another category only
    w->cmdEdit_Click();
    QCOMPARE(w->SelectedRow(), row);
    QCOMPARE(LongOf(file_->value("fPK=" + std::to_string(doe_), "fG1")), int(kFriends));
    QCOMPARE(LongOf(file_->value("fPK=" + std::to_string(doe_), "AE")), 3);
  }

  void editUnchangedStoresNothing() {
    auto w = Load();
    const std::string before = file_->value("fPK=" + std::to_string(adams_), "fEtx").toText();
    DriveEditor({});
    QTest::keyClick(w->ListSelect, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(file_->value("fPK=" + std::to_string(adams_), "fEtx").toText(), before);
  }

  void rightButtonSelectsRow() {
    auto w = Load();
    w->resize(800, 600);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QRect third = w->ListSelect->visualItemRect(w->ListSelect->topLevelItem(2));
    QTest::mousePress(w->ListSelect->viewport(), Qt::RightButton, {}, third.center());
    QCOMPARE(Selected(*w), QString("Zed"));
    QCOMPARE(w->showName->text(), QString("Zed"));
    const QPoint below(5, w->ListSelect->viewport()->height() - 3);
    QTest::mousePress(w->ListSelect->viewport(), Qt::RightButton, {}, below);
    QCOMPARE(Selected(*w), QString());
  }

  void contactViewOfRow() {
    auto w = Load();
    w->ListSelect->setCurrentItem(w->ListSelect->topLevelItem(1));
    QCOMPARE(w->ContactTextShown(), std::string("Mobile:         \t555-1234\r\n\r\n\r\n"));
    QVERIFY(w->showContact->toPlainText().startsWith("Mobile:"));
  }

  void unloadRemembersFilter() {
    auto w = Load();
    ChooseFilter(*w, kFriends);
    w->close();
    QCOMPARE(int(Startvariables::AddressLastCategory), int(kFriends));
    Startvariables::InitialCategoryListing = 1;
    auto again = Load();
    QCOMPARE(again->FilterValue(), int(kFriends));
    QCOMPARE(Names(*again), (QStringList{"adams, amy", "Zed"}));
  }

  // After the category editor, the filter shows the new category, else "Unfiled".
  void categoryEditor() {
    auto w = Load();
    qve::SetModalDriver([](QWidget* form) {
      auto* e = qobject_cast<frmEditCategories*>(form);
      QVERIFY(e != nullptr);
      e->cmdEsc_Click();
    });
    w->cmdEditCat_Click();
    QCOMPARE(w->FilterValue(), 0);
    QCOMPARE(Names(*w), QStringList{"Doe, John"});
  }

  // A click in the contact text selects the value under the caret; the right button
  // offers the commands that fit it. The name line offers its own selection.
  void contactViewContextMenu() {
    FakeStore store;
    store.databaseOpen = true;
    ShellWindows shell;
    SetShell(&shell);
    {
      frmMDI mdi;
      auto w = Load();
      w->ListSelect->setCurrentItem(w->ListSelect->topLevelItem(1));  // Doe, John
      QTextCursor caret(w->showContact->document());
      caret.setPosition(w->showContact->toPlainText().indexOf("1234"));
      w->showContact->setTextCursor(caret);
      w->showContact_Click();
      QCOMPARE(w->showContact->textCursor().selectedText(), QString("555-1234"));
      w->showContact_MouseDown();
      QCOMPARE(Global::DialogResult.toText(), std::string("555-1234"));
      QVERIFY(mdi.mnuAddressBoxRCDialPhone->isVisible());
      QVERIFY(!mdi.mnuAddressBoxRCSendMail->isVisible());
      mdi.mnuAddressBoxRC->hide();
      // Without a selection the name line opens nothing.
      Global::DialogResult = qve::Variant(std::string("kept"));
      w->showName_MouseDown();
      QCOMPARE(Global::DialogResult.toText(), std::string("kept"));
      w->showName->setSelection(0, 3);
      w->showName_MouseDown();
      QCOMPARE(Global::DialogResult.toText(), std::string("Doe"));
      mdi.mnuAddressBoxRC->hide();
    }
    SetShell(nullptr);
  }

  // The main window's Records menu follows the window's buttons.
  void mainWindowMenus() {
    FakeStore store;
    store.databaseOpen = true;
    ShellWindows shell;
    SetShell(&shell);
    {
      frmMDI mdi;
      auto w = Load();
      QVERIFY(mdi.mnuAddress->menuAction()->isVisible());
      QVERIFY(mdi.mnuAddressEdit->isEnabled() && mdi.mnuAddressDelete->menuAction()->isEnabled());
      ChooseFilter(*w, kWork);
      QVERIFY(mdi.mnuAddressAdd->isEnabled());
      QVERIFY(!mdi.mnuAddressEdit->isEnabled() && !mdi.mnuAddressDelete->menuAction()->isEnabled());
      QVERIFY(mdi.pBox->isEnabled());
    }
    SetShell(nullptr);
  }
};

QVE_TEST_MAIN(frmAddress_test)
#include "frmAddress_test.moc"
