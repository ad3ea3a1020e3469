// The memo section on a seeded store: the list in subject order, the filter, private
// memos, New, Edit, Delete, Delete all, the Ctrl keys, the remembered category and the
// category editor.
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "notes/frmEditNotepad.h"
#include "notes/frmNotepad.h"
#include "platform/msgbox.h"
#include "shell/frmEditCategories.h"
#include "shell/frmInputbox.h"
#include "store/GlobalShared.h"
#include "support/byte_text.h"
#include "support/keyboard.h"
#include "support/memo_window.h"
#include "support/test_main.h"

using namespace memo_window;

class frmNotepad_test : public QObject {
  Q_OBJECT

  Fixture f;

 private slots:
  void init() { f.Setup(); }
  void cleanup() { f.TearDown(); }

  // ---- list and viewer ----

  void loadShowsFirstMemoInSubjectOrder() {
    Seed("Banana", "second banana", kWork);  // equal but for case: both are listed
    Seed(Cp("Éclair"), "", 0);
    frmNotepad w;
    QCOMPARE(w.cboCategories->currentText(), QString("All"));
    // Case is ignored; the two equal subjects are both listed, next to each other.
    QStringList lower;
    for (const QString& t : ListTexts(w.listSelect)) lower << t.toLower();
    QCOMPARE(lower, QStringList({"apple", "banana", "banana", "cherry", QString::fromUtf8("éclair"), "secret"}));
    QVERIFY(ListTexts(w.listSelect).contains("Banana") && ListTexts(w.listSelect).contains("banana"));
    QCOMPARE(w.listSelect->currentRow(), 0);
    QVERIFY(Shows(w, "apple"));
    QCOMPARE(w.txtInput->toPlainText(), QString("green"));
    QCOMPARE(w.txtInputTag(), QString::number(f.apple));
    QCOMPARE(w.ctlDateCreated->text(), QString("Date created: 12/19/2026 10:30:00 AM"));
    QCOMPARE(w.ctlLastModified->text(), QString("Last modified: 12/19/2026 10:30:00 AM"));
    QCOMPARE(w.cboCategory->currentText(), QString("Home"));
    QVERIFY(!w.ctlPrivate->isChecked());
    QCOMPARE(QStringList({w.cboCategory->itemText(0), w.cboCategory->itemText(2)}), QStringList({"Home", "Unfiled"}));

    SelectSubject(w, "banana");
    QVERIFY(Shows(w, "banana"));
    QCOMPARE(w.txtInput->toPlainText(), QString("yellow\nfruit"));  // the stored CR LF shows as one break
  }

  void filter_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("All") << -1 << QStringList({"apple", "banana", "Cherry", "Secret"});
    QTest::newRow("Home") << kHome << QStringList({"apple", "banana"});
    QTest::newRow("Work") << kWork << QStringList({"Cherry"});
    QTest::newRow("Unfiled") << 0 << QStringList({"Secret"});
  }
  void filter() {
    QFETCH(int, category);
    QFETCH(QStringList, listed);
    frmNotepad w;
    SelectFilter(w, category);
    QCOMPARE(ListTexts(w.listSelect), listed);
    QVERIFY(Shows(w, listed.first()));
    QCOMPARE(w.listSelect->currentRow(), 0);
  }

  // The memo chosen before a filter change stays chosen when the new list holds it.
  void filterChangeKeepsTheChosenMemo() {
    frmNotepad w;
    SelectSubject(w, "banana");
    SelectFilter(w, kHome);
    QCOMPARE(w.listSelect->currentItem()->text(), QString("banana"));
    QVERIFY(Shows(w, "banana"));
    SelectFilter(w, kWork);
    QVERIFY(Shows(w, "Cherry"));
  }

  void emptyCategoryHidesListAndViewer() {
    Seed("Other", "", 0);
    f.file->deleteRows("fSec=14 And fG1=2");
    frmNotepad w;
    SelectFilter(w, kWork);
    QCOMPARE(w.listSelect->count(), 0);
    QVERIFY(!w.listSelect->isVisibleTo(&w));
    QVERIFY(ShowsNothing(w));
  }

  // ---- private memos ----

  void privateMemosHidden() {
    Sections::ShowPrivate = false;
    frmNotepad w;
    QCOMPARE(ListTexts(w.listSelect), QStringList({"apple", "banana", "Cherry"}));
    // A category of private memos only: the list is empty and hidden, so is the viewer.
    SelectFilter(w, 0);
    QCOMPARE(w.listSelect->count(), 0);
    QVERIFY(!w.listSelect->isVisibleTo(&w));
    QVERIFY(ShowsNothing(w));
  }

  // Hiding private records while a private memo is shown lists the others and shows the
  // first; when none is left, nothing can reach the hidden memo.
  void hidingPrivateWhileShown() {
    frmNotepad w;
    SelectSubject(w, "Secret");
    QVERIFY(Shows(w, "Secret"));
    QVERIFY(w.ctlPrivate->isChecked());
    Sections::ShowPrivate = false;
    w.listSelect_Initialize();
    QCOMPARE(ListTexts(w.listSelect), QStringList({"apple", "banana", "Cherry"}));
    QVERIFY(Shows(w, "apple"));

    Sections::ShowPrivate = true;
    SelectFilter(w, 0);
    QVERIFY(Shows(w, "Secret"));
    Sections::ShowPrivate = false;
    w.listSelect_Initialize();  // the switch's reload: the list stays visible, empty
    QCOMPARE(w.listSelect->count(), 0);
    QVERIFY(w.listSelect->isVisibleTo(&w));
    QVERIFY(ShowsNothing(w));
    MsgBoxScript& messages = *f.messages;  // no question may come
    ModalScript modals;     // and no editor
    w.cmdEdit_Click();
    w.cmdDelete_Click();
    QTest::keyClick(w.listSelect, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(w.listSelect, Qt::Key_D, Qt::ControlModifier);
    QVE_VERIFY_SCRIPT(messages);
    VERIFY_MODALS(modals);
    QVERIFY(f.file->exists("fPK=" + std::to_string(f.secret)));
  }

  // A record without a private flag is hidden with the private ones, and shows ticked.
  void missingPrivateFlagCountsAsPrivate() {
    const std::string record = Bytes({0, 2, 1, 2, 25, 0, 0, 0, 0, 3, 25, 0, 0, 0, 0, 4, 10, 4}) + "Flag";
    const int32_t pk = PlantRow(14, 0, CRY::CryptField(1, qve::Variant(record)), 1, 0);
    f.file->editRows("fPK=" + std::to_string(pk), [](qve::dao::Recordset& rs) {
      rs.Fields("fT1") = qve::Variant(CRY::CryptField(1, qve::Variant(std::string("Flag"))));
    });
    Sections::ShowPrivate = false;
    {
      frmNotepad w;
      QVERIFY(!ListTexts(w.listSelect).contains("Flag"));
    }
    Sections::ShowPrivate = true;
    frmNotepad w;
    SelectSubject(w, "Flag");
    QVERIFY(Shows(w, "Flag"));
    QVERIFY(w.ctlPrivate->isChecked());
    ModalScript modals;
    modals.editor([](frmEditNotepad* e) {
      QVERIFY(e->ctlPrivate->isChecked());
      e->cmdEsc_Click();
    });
    w.cmdEdit_Click();
    VERIFY_MODALS(modals);
  }

  // A memo whose record does not decipher shows empty, with unknown dates.
  void unreadableMemoShowsEmpty() {
    const int32_t pk = PlantRow(14, 0, "garbage", 1, kWork);
    f.file->editRows("fPK=" + std::to_string(pk), [](qve::dao::Recordset& rs) {
      rs.Fields("fT1") = qve::Variant(CRY::CryptField(1, qve::Variant(std::string("Broken"))));
    });
    frmNotepad w;
    SelectSubject(w, "Broken");
    QVERIFY(Shows(w, "Broken"));
    QCOMPARE(w.txtInput->toPlainText(), QString());
    QCOMPARE(w.ctlDateCreated->text(), QString("Date created: "));
    QCOMPARE(w.ctlLastModified->text(), QString("Last modified: "));
    QCOMPARE(w.cboCategory->currentText(), QString("Work"));
  }

  // A memo filed under a category that was removed shows, and edits, as "Unfiled".
  void goneCategoryFallsBackToUnfiled() {
    const int32_t pk = Seed("Orphan", "", 77);
    frmNotepad w;
    SelectSubject(w, "Orphan");
    QCOMPARE(w.cboCategory->currentText(), QString("Unfiled"));
    ModalScript modals;
    modals.editor([](frmEditNotepad* e) {
      QCOMPARE(e->ctlCategory->currentText(), QString("Unfiled"));
      e->ctlNote->setPlainText("now filed");
      e->cmdOK_Click();
    });
    w.cmdEdit_Click();
    VERIFY_MODALS(modals);
    QCOMPARE(LongOf(RowOf(pk).fG1), 0);
  }

  // ---- New ----

  void newMemo() {
    frmNotepad w;
    ModalScript modals;
    modals.answer("Date").editor([](frmEditNotepad* e) {
      QCOMPARE(e->windowTitle(), QString("Memo"));
      QCOMPARE(e->ctlSubject->text(), QString("Date"));
      QCOMPARE(e->ctlCategory->currentText(), QString("Unfiled"));  // the filter is "All"
      e->ctlNote->setPlainText(QString::fromUtf8("sweet\nbrown"));
      e->cmdOK_Click();
    });
    w.cmdAdd_Click();
    VERIFY_MODALS(modals);
    QCOMPARE(StoredSubjects(), QStringList({"apple", "banana", "Cherry", "Date", "Secret"}));
    QCOMPARE(w.cboCategories->currentText(), QString("All"));
    QCOMPARE(w.listSelect->currentItem()->text(), QString("Date"));
    QVERIFY(Shows(w, "Date"));
    QCOMPARE(w.txtInput->toPlainText(), QString("sweet\nbrown"));
    const StoredRow row = RowOf(w.txtInputTag().toInt());
    QCOMPARE(LongOf(row.AE), 1);
    QCOMPARE(w.MemoState.Body, std::string("sweet\r\nbrown"));
  }

  // An empty or cancelled subject ends New before the editor.
  void newMemoWithoutSubject() {
    frmNotepad w;
    ModalScript modals;
    modals.answer("").then([](QWidget* form) { qobject_cast<frmInputbox*>(form)->cmdCancel_Click(); });
    w.cmdAdd_Click();
    w.cmdAdd_Click();
    VERIFY_MODALS(modals);
    QCOMPARE(RowsOfSection(14).size(), size_t(4));
    QVERIFY(Shows(w, "apple"));
  }

  // OK without a change stores the new memo; Esc stores nothing and shows the memo again.
  void newMemoOkOrEsc() {
    frmNotepad w;
    SelectSubject(w, "banana");
    ModalScript modals;
    modals.answer("Cancelled").editor([&w](frmEditNotepad* e) {
      QVERIFY(!w.padFrame->isVisibleTo(&w));  // hidden while the editor is open
      e->cmdEsc_Click();
    });
    w.cmdAdd_Click();
    VERIFY_MODALS(modals);
    QCOMPARE(RowsOfSection(14).size(), size_t(4));
    QVERIFY(Shows(w, "banana"));

    modals.answer("Kept").editor([](frmEditNotepad* e) { e->cmdOK_Click(); });
    w.cmdAdd_Click();
    VERIFY_MODALS(modals);
    QVERIFY(StoredSubjects().contains("Kept"));
    QVERIFY(Shows(w, "Kept"));
  }

  // With a specific filter, a new memo filed elsewhere moves the filter along; with "All"
  // the filter stays.
  void newMemoMovesTheFilter_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("after");
    QTest::newRow("Home") << kHome << "Work";
    QTest::newRow("All") << -1 << "All";
  }
  void newMemoMovesTheFilter() {
    QFETCH(int, filter);
    QFETCH(QString, after);
    frmNotepad w;
    SelectFilter(w, filter);
    ModalScript modals;
    modals.answer("Elsewhere").editor([](frmEditNotepad* e) {
      e->ctlCategory->setCurrentIndex(e->ctlCategory->findText("Work"));
      e->cmdOK_Click();
    });
    w.cmdAdd_Click();
    VERIFY_MODALS(modals);
    QCOMPARE(w.cboCategories->currentText(), after);
    QVERIFY(Shows(w, "Elsewhere"));
    QCOMPARE(w.cboCategory->currentText(), QString("Work"));
  }

  // A new private memo saved while private memos are hidden is stored, the first memo shown.
  void newPrivateMemoWhileHidden() {
    Sections::ShowPrivate = false;
    frmNotepad w;
    ModalScript modals;
    modals.answer("Hush").editor([](frmEditNotepad* e) {
      e->ctlPrivate->click();
      e->cmdOK_Click();
    });
    w.cmdAdd_Click();
    VERIFY_MODALS(modals);
    QVERIFY(StoredSubjects().contains("Hush"));
    QVERIFY(!ListTexts(w.listSelect).contains("Hush"));
    QVERIFY(Shows(w, "apple"));
  }

  // ---- Edit ----

  void editStoresChanges() {
    frmNotepad w;
    SelectSubject(w, "banana");
    ModalScript modals;
    modals.editor([](frmEditNotepad* e) {
      QCOMPARE(e->ctlSubject->text(), QString("banana"));
      QCOMPARE(e->ctlNote->toPlainText(), QString("yellow\nfruit"));
      QCOMPARE(e->ctlCategory->currentText(), QString("Home"));
      e->ctlSubject->setText("Banana split");
      e->cmdOK_Click();
    });
    w.cmdEdit_Click();
    VERIFY_MODALS(modals);
    QVERIFY(Shows(w, "Banana split"));
    QCOMPARE(w.listSelect->currentItem()->text(), QString("Banana split"));
    QCOMPARE(LongOf(RowOf(f.banana).AE), 3);
    QCOMPARE(Deciphered(RowOf(f.banana).fEtx).substr(0, 3), Bytes({0, 2, 1}));
  }

  // OK without a change stores nothing: the row keeps its mark and its cipher texts.
  void editWithoutChangeStoresNothing() {
    const StoredRow before = RowOf(f.apple);
    frmNotepad w;
    ModalScript modals;
    modals.editor([](frmEditNotepad* e) { e->cmdOK_Click(); });
    w.cmdEdit_Click();
    VERIFY_MODALS(modals);
    QCOMPARE(LongOf(RowOf(f.apple).AE), 1);
    QCOMPARE(RowOf(f.apple).fEtx, before.fEtx);
    QVERIFY(Shows(w, "apple"));
  }

  // Moving the shown memo out of a specific filter moves the filter with it.
  void editMovesTheFilter() {
    frmNotepad w;
    SelectFilter(w, kHome);
    SelectSubject(w, "banana");
    ModalScript modals;
    modals.editor([](frmEditNotepad* e) {
      e->ctlCategory->setCurrentIndex(e->ctlCategory->findText("Work"));
      e->cmdOK_Click();
    });
    w.cmdEdit_Click();
    VERIFY_MODALS(modals);
    QCOMPARE(w.cboCategories->currentText(), QString("Work"));
    QCOMPARE(ListTexts(w.listSelect), QStringList({"banana", "Cherry"}));
    QVERIFY(Shows(w, "banana"));
  }

  // ---- Delete ----

  void deleteMemo() {
    frmNotepad w;
    SelectSubject(w, "banana");
    MsgBoxScript& messages = *f.messages;
    messages.expect("Confirm deletion of memo: \r\n\r\n   banana", qve::vbCancel);
    w.cmdDelete_Click();
    QVERIFY(f.file->exists("fPK=" + std::to_string(f.banana)));
    QVERIFY(Shows(w, "banana"));
    messages.expect("Confirm deletion of memo:", qve::vbOK);
    QTest::keyClick(w.listSelect, Qt::Key_D, Qt::ControlModifier);
    QVE_VERIFY_SCRIPT(messages);
    QCOMPARE(messages.buttons(), std::vector<int>(2, qve::vbOKCancel + qve::vbExclamation + qve::vbDefaultButton2));
    QVERIFY(!f.file->exists("fPK=" + std::to_string(f.banana)));
    QCOMPARE(ListTexts(w.listSelect), QStringList({"apple", "Cherry", "Secret"}));
    QVERIFY(Shows(w, "apple"));
  }

  void deleteLastMemoOfCategory() {
    frmNotepad w;
    SelectFilter(w, kWork);
    MsgBoxScript& messages = *f.messages;
    messages.expect("Cherry", qve::vbOK);
    w.cmdDelete_Click();
    QVE_VERIFY_SCRIPT(messages);
    QCOMPARE(w.listSelect->count(), 0);
    QVERIFY(ShowsNothing(w));
  }

  void deleteAll_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("onlyCategory");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("category") << kHome << true << "Confirm deletion of ALL records in this CATEGORY!"
                              << QStringList({"Cherry", "Secret"});
    // Private memos go as well, even while hidden.
    QTest::newRow("all") << kHome << false << "Confirm deletion of ALL records!" << QStringList();
    QTest::newRow("category with All") << -1 << true << "Confirm deletion of ALL records!" << QStringList();
  }
  void deleteAll() {
    QFETCH(int, filter);
    QFETCH(bool, onlyCategory);
    QFETCH(QString, question);
    QFETCH(QStringList, left);
    Sections::ShowPrivate = false;
    const int32_t contact = PlantRow(11, 0, "contact", 1, kHome);
    frmNotepad w;
    SelectFilter(w, filter);
    MsgBoxScript& messages = *f.messages;
    messages.expect(qve::ToBytes(question), qve::vbOK).expect("Are you sure?", qve::vbCancel);
    bool only = onlyCategory;
    w.mnuMemoDeleteAll(only);
    QCOMPARE(RowsOfSection(14).size(), size_t(4));  // Cancel at the second question
    messages.expect(qve::ToBytes(question), qve::vbOK).expect("Are you sure?", qve::vbOK);
    only = onlyCategory;
    w.mnuMemoDeleteAll(only);
    QVE_VERIFY_SCRIPT(messages);
    QCOMPARE(StoredSubjects(), left);
    QVERIFY(f.file->exists("fPK=" + std::to_string(contact)));
    QCOMPARE(w.listSelect->count(), 0);
    QVERIFY(ShowsNothing(w));
  }

  void deleteCategoryOfEmptyListDoesNothing() {
    f.file->deleteRows("fSec=14 And fG1=2");
    frmNotepad w;
    SelectFilter(w, kWork);
    MsgBoxScript& messages = *f.messages;
    bool only = true;
    w.mnuMemoDeleteAll(only);
    QVE_VERIFY_SCRIPT(messages);
    QCOMPARE(RowsOfSection(14).size(), size_t(3));
  }

  // ---- keys ----

  void ctrlKeys() {
    f.file->deleteRows("fSec=14");
    frmNotepad w;
    QVERIFY(ShowsNothing(w));
    ModalScript modals;
    MsgBoxScript& messages = *f.messages;
    QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);  // nothing shown: no editor
    QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);  // not exactly Ctrl
    VERIFY_MODALS(modals);
    modals.answer("Via keys").editor([](frmEditNotepad* e) { e->cmdOK_Click(); });
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);  // works on an empty, hidden list
    VERIFY_MODALS(modals);
    QVERIFY(Shows(w, "Via keys"));
    modals.editor([](frmEditNotepad* e) { e->cmdEsc_Click(); });
    QTest::keyClick(w.listSelect, Qt::Key_E, Qt::ControlModifier);
    VERIFY_MODALS(modals);
    QVE_VERIFY_SCRIPT(messages);
  }

  // ---- categories of the window ----

  void rememberedCategory_data() {
    QTest::addColumn<int>("listing");
    QTest::addColumn<int>("remembered");
    QTest::addColumn<QString>("shown");
    QTest::newRow("last used") << 1 << kWork << "Work";
    QTest::newRow("last used, gone") << 1 << 55 << "All";
    QTest::newRow("always All") << 0 << kWork << "All";
  }
  void rememberedCategory() {
    QFETCH(int, listing);
    QFETCH(int, remembered);
    QFETCH(QString, shown);
    Startvariables::InitialCategoryListing = static_cast<uint8_t>(listing);
    Startvariables::MemoLastCategory = static_cast<int16_t>(remembered);
    auto w = std::make_unique<frmNotepad>();
    QCOMPARE(w->cboCategories->currentText(), shown);
    SelectFilter(*w, kHome);
    w->close();
    QCOMPARE(Startvariables::MemoLastCategory, int16_t(kHome));
  }

  void categoryButton() {
    frmNotepad w;
    SelectFilter(w, kWork);
    ModalScript modals;
    modals.then([](QWidget* form) { qobject_cast<frmEditCategories*>(form)->cmdEsc_Click(); });
    w.cmdEditCat_Click();
    QCOMPARE(w.cboCategories->currentText(), QString("Unfiled"));
    QVERIFY(Shows(w, "Secret"));
    modals.then([&modals](QWidget* form) {
      auto* editor = qobject_cast<frmEditCategories*>(form);
      modals.name("Travel");
      editor->cmdNew_Click();
      editor->cmdOK_Click();
    });
    w.cmdEditCat_Click();
    VERIFY_MODALS(modals);
    QCOMPARE(w.cboCategories->currentText(), QString("Travel"));
    QCOMPARE(w.listSelect->count(), 0);
    QVERIFY(ShowsNothing(w));
  }
};

QVE_TEST_MAIN(frmNotepad_test)
#include "frmNotepad_test.moc"
