// The contact editor filled by the address window: the File-as candidates and the kind
// they keep, the address group a fill shows, the label boxes' defaults, the change
// flags, OK with message 15, Esc with and without typing, Ctrl+Enter, the birthday
// check, and a New and an Edit whose stored records are compared byte for byte.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "address/frmAddress.h"
#include "address/frmEditAddress.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "shell/Sections.h"
#include "store/CATEGORIES.h"
#include "store/CRY.h"
#include "store/GlobalShared.h"
#include "store/Startvariables.h"
#include "store/db.h"
#include "store/dbKeys.h"
#include "platform/dao.h"
#include "support/byte_text.h"
#include "support/contacts.h"
#include "support/keyboard.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"
#include "support/stored_rows.h"
#include "support/test_main.h"

namespace {

constexpr int16_t kFriends = 2;

std::string FromHex(const std::string& hex) { return QByteArray::fromHex(QByteArray::fromStdString(hex)).toStdString(); }

QStringList Entries(const QComboBox* box) {
  QStringList entries;
  for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
  return entries;
}

QList<int> LabelCodes(const frmEditAddress* e) {
  QList<int> codes;
  for (const QComboBox* box : e->ctlComLabel) codes << box->currentData().toInt();
  return codes;
}

StoredRow RowOf(int32_t pk) {
  for (const StoredRow& row : RowsOfSection(11)) {
    if (row.fPK == pk) return row;
  }
  return {};
}

// Runs the driver with the editor shown and active.
void WhileShown(std::function<void(frmEditAddress*)> drive) {
  qve::SetModalDriver([drive](QWidget* form) {
    auto* e = qobject_cast<frmEditAddress*>(form);
    QVERIFY(e != nullptr);
    QVERIFY(ShowActive(e));
    drive(e);
  });
}

}  // namespace

class frmEditAddress_test : public QObject {
  Q_OBJECT

  std::unique_ptr<StoreFile> file_;
  std::unique_ptr<MsgBoxScript> messages_;
  int32_t doe_ = 0;

  frmEditAddress* NewContactEditor(frmAddress& w) {
    w.FillEditForm(std::nullopt);
    return w.EditAddressForm();
  }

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
      QVERIFY(CATEGORIES::SaveCategories(box, 11));
    }
    doe_ = SaveContact({"John", "Doe", {{"555-1234", 8}}, false, 0, ""});
    messages_ = std::make_unique<MsgBoxScript>();
  }
  void cleanup() {
    QVE_VERIFY_SCRIPT(*messages_);
    messages_.reset();
    qve::SetModalDriver(nullptr);
    file_.reset();
    CRY::WipeBytes(CRY::KeyPoolBytes);
  }

  // The candidates offered for the names, in kind order, and the one shown.
  void fileAsCandidates_data() {
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("shown");
    QTest::newRow("all four") << "Doe" << "John" << "Acme" << "Paris"
                              << QStringList{"Doe, John", "John Doe", "Acme", "Acme, John Doe", "Doe John, Acme",
                                             "Doe John, Paris"}
                              << "Doe, John";
    QTest::newRow("names only") << "Doe" << "John" << "" << "" << QStringList{"Doe, John", "John Doe"} << "Doe, John";
    QTest::newRow("names and city") << "Doe" << "John" << "" << "Paris"
                                    << QStringList{"Doe, John", "John Doe", "Doe John, Paris"} << "Doe, John";
    QTest::newRow("last name only") << "Doe" << "" << "" << "" << QStringList{"Doe"} << "Doe";
    QTest::newRow("no first name") << "Doe" << "" << "Acme" << "Paris"
                                   << QStringList{"Doe", "Acme", "Acme, Doe", "Doe, Acme", "Doe, Paris"} << "Doe";
    QTest::newRow("company only") << "" << "" << "Acme" << "" << QStringList{"Acme"} << "Acme";
    QTest::newRow("company and city") << "" << "" << "Acme" << "Paris" << QStringList{"Acme"} << "Acme";
    QTest::newRow("first name and company") << "" << "John" << "Acme" << "" << QStringList{"John", "Acme"} << "Acme";
    QTest::newRow("first name and city") << "" << "John" << "" << "Paris" << QStringList{"John"} << "John";
    QTest::newRow("city alone") << "" << "" << "" << "Paris" << QStringList{} << "";
  }
  void fileAsCandidates() {
    QFETCH(QString, last);
    QFETCH(QString, first);
    QFETCH(QString, company);
    QFETCH(QString, city);
    QFETCH(QStringList, entries);
    QFETCH(QString, shown);
    frmAddress w;
    frmEditAddress* e = NewContactEditor(w);
    e->ctlLastName->setText(last);
    e->ctlFirstName->setText(first);
    e->ctlCompanyName->setText(company);
    e->ctlHomeAddressCity->setText(city);
    e->FillFileAs();
    QCOMPARE(Entries(e->ctlFileAs), entries);
    QCOMPARE(e->ctlFileAs->currentText(), shown);
    for (int i = 0; i < e->ctlFileAs->count(); ++i) {
      QVERIFY(e->ctlFileAs->itemData(i).toInt() >= 10 && e->ctlFileAs->itemData(i).toInt() <= 15);
    }
  }

  // A chosen kind survives a change of the names while it can be formed.
  void chosenKindKept() {
    frmAddress w;
    frmEditAddress* e = NewContactEditor(w);
    e->ctlLastName->setText("Doe");
    e->ctlFirstName->setText("John");
    e->FillFileAs();
    e->ctlFileAs->setCurrentIndex(1);  // "John Doe"
    QCOMPARE(e->ctlFileAs->itemData(1).toInt(), 11);
    e->ctlFirstName->setText("Jim");
    e->FillFileAs();
    QCOMPARE(e->ctlFileAs->currentText(), QString("Jim Doe"));
    e->ctlFirstName->clear();
    e->FillFileAs();
    QCOMPARE(e->ctlFileAs->currentText(), QString("Doe"));
  }

  // After a fill the stored File-as decides the kind, a File-as of the user's own stays
  // while the names do not change, and opening and confirming changes nothing.
  void storedFileAsKeptOnFill_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("newFirst");  // null: the names stay
    QTest::addColumn<QString>("after");
    QTest::newRow("kind 11, unchanged") << "John Doe" << QString() << "John Doe";
    QTest::newRow("kind 11, first name edited") << "John Doe" << "Jim" << "Jim Doe";
    QTest::newRow("kind 10, first name edited") << "Doe, John" << "Jim" << "Doe, Jim";
    QTest::newRow("own text, unchanged") << "Johnny" << QString() << "Johnny";
    QTest::newRow("own text, first name edited") << "Johnny" << "Jim" << "Doe, Jim";
  }
  void storedFileAsKeptOnFill() {
    QFETCH(QString, stored);
    QFETCH(QString, newFirst);
    QFETCH(QString, after);
    const int32_t pk = SaveContact({"John", "Doe", {{"555-1234", 8}}, false, 0, stored.toStdString()});
    QVERIFY(pk != 0);
    db::MainDatabase.Execute("DELETE * FROM tt WHERE fPK=" + std::to_string(doe_) + ";");
    frmAddress w;
    QCOMPARE(w.record.CurrentPK, pk);
    frmEditAddress* e = w.EditAddressForm();
    QCOMPARE(e->ctlFileAs->currentText(), stored);
    QVERIFY(!w.EditFormChanged());
    WhileShown([&](frmEditAddress* e) {
      if (!newFirst.isNull()) e->ctlFirstName->setText(newFirst);
      // Leaving the first name rebuilds the File-as; Ctrl+Enter in the last name is OK.
      e->ctlFirstName->setFocus();
      e->ctlLastName->setFocus();
      PressKey(e, Qt::Key_Return, Qt::ControlModifier);
    });
    w.cmdEdit_Click();
    QCOMPARE(w.ListSelect->topLevelItem(0)->text(0), after);
    QCOMPARE(Plainly(RowOf(pk).fT1), after.toStdString());
    if (newFirst.isNull()) QCOMPARE(RowOf(pk).AE.toText(), std::string("1"));  // not written
  }

  // New with nothing to file it under: message 15, and the editor stays open.
  void nameMissing() {
    frmAddress w;
    messages_->expect("Either LAST NAME, FIRST NAME or COMPANY have to be specified");
    bool stillShown = false;
    WhileShown([&](frmEditAddress* e) {
      e->ctlHomeAddressCity->setText("Paris");
      e->cmdOK->click();
      stillShown = e->isVisible();
      e->ctlCompanyName->setText("Acme");
      e->cmdOK->click();
    });
    w.cmdAdd_Click();
    QVERIFY(stillShown);
    QCOMPARE(w.ListSelect->topLevelItemCount(), 2);
    QCOMPARE(w.SelectedRow()->text(0), QString("Acme"));
  }

  // Esc asks message 20 only after a character was typed; No keeps the editor open.
  void escapeAfterTyping() {
    frmAddress w;
    messages_->expect("Discard changes?", qve::vbNo).expect("Discard changes?", qve::vbYes);
    bool openAfterNo = false;
    WhileShown([&](frmEditAddress* e) {
      e->ctlFirstName->setFocus();
      TypeText(e, "Ann");
      QVERIFY(e->KeyTyped);
      PressKey(e, Qt::Key_Escape);
      openAfterNo = e->isVisible();
      QCOMPARE(e->ctlFirstName->text(), QString("Ann"));
      PressKey(e, Qt::Key_Escape);
    });
    w.cmdAdd_Click();
    QVERIFY(openAfterNo);
    QVERIFY(!w.recordChanged->isChecked());
    QCOMPARE(RowsOfSection(11).size(), size_t(1));
  }

  // Clicks alone (a display option, the private box, a label) close without a question
  // and store nothing.
  void escapeAfterClicksOnly() {
    frmAddress w;
    WhileShown([&](frmEditAddress* e) {
      QTest::mouseClick(e->DisplayCom[2], Qt::LeftButton);
      QTest::mouseClick(e->ctlPrivate, Qt::LeftButton);
      QTest::mouseClick(e->ctlAddress[1], Qt::LeftButton);
      e->ctlComLabel[0]->setCurrentIndex(3);
      QVERIFY(e->ctlPrivate->isChecked());
      QVERIFY(!e->ctlBusinessAddressCity->isHidden());
      QVERIFY(!e->KeyTyped);
      PressKey(e, Qt::Key_Escape);
    });
    w.cmdEdit_Click();
    QVERIFY(!w.recordChanged->isChecked());
    QCOMPARE(RowOf(doe_).AE.toText(), std::string("1"));
  }

  // Ctrl+Enter in any box is OK; a birthday that is no date keeps the editor open.
  void ctrlEnterAndBirthday() {
    frmAddress w;
    messages_->expect("Please insert a date in this field.");
    bool openWithBadDate = false;
    WhileShown([&](frmEditAddress* e) {
      e->ctlBirthday->setText("31/31/1980");
      e->ctlNotes->setFocus();
      PressKey(e, Qt::Key_Return, Qt::ControlModifier);
      openWithBadDate = e->isVisible();
      e->ctlBirthday->setText("3/5/1980");
      e->ctlSpouse->setFocus();
      PressKey(e, Qt::Key_Return, Qt::ControlModifier);
    });
    w.cmdEdit_Click();
    QVERIFY(openWithBadDate);
    QVERIFY(w.recordChanged->isChecked());
    QCOMPARE(w.record.FieldValues[Address::fBirthday].toText(), std::string("3/5/1980"));
  }

  // The change flags: none after a fill, set by text, labels, the category, the private
  // box and a display option chosen while the editor is shown.
  void changeDetection_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("nothing") << "";
    QTest::newRow("a text") << "text";
    QTest::newRow("the notes") << "notes";
    QTest::newRow("a label") << "label";
    QTest::newRow("the category") << "category";
    QTest::newRow("private") << "private";
    QTest::newRow("display option") << "display";
    QTest::newRow("the File-as") << "fileas";
  }
  void changeDetection() {
    QFETCH(QString, what);
    frmAddress w;
    frmEditAddress* e = w.EditAddressForm();
    QVERIFY(!w.EditFormChanged());
    // Choosing a display option while the editor is hidden does nothing.
    e->DisplayCom_Click(3);
    QVERIFY(!w.EditFormChanged());
    if (what == "text") e->ctlUser[3]->setText("x");
    if (what == "notes") e->ctlNotes->setPlainText("x");
    if (what == "label") e->ctlComLabel[8]->setCurrentIndex(0);
    if (what == "category") e->ctlCategory->setCurrentIndex(e->ctlCategory->findData(kFriends));
    if (what == "private") e->ctlPrivate->setChecked(true);
    if (what == "fileas") e->ctlFileAs->setEditText("Doe J.");
    if (what == "display") {
      e->show();
      QTest::mouseClick(e->DisplayCom[3], Qt::LeftButton);
      QCOMPARE(e->ctlComDisplay->text(), QString("3"));
      e->hide();
    }
    QCOMPARE(w.EditFormChanged(), !what.isEmpty());
  }

  // A new contact's label boxes start on Work, Home, Mobile, Main, Fax, Email, Email,
  // Website, Other; a stored contact keeps its codes, an unknown code shows Work and an
  // empty one the slot's default.
  void labelDefaults() {
    frmAddress w;
    frmEditAddress* e = w.EditAddressForm();
    QCOMPARE(LabelCodes(e), (QList<int>{8, 2, 8, 6, 3, 5, 5, 9, 4}));
    w.record.FieldValues[Address::fComLabel1 + 1] = qve::Variant(uint8_t{0});
    w.record.FieldValues[Address::fComLabel1 + 2] = qve::Variant(uint8_t{7});
    w.FillEditForm(doe_);
    QCOMPARE(LabelCodes(e), (QList<int>{8, 1, 7, 6, 3, 5, 5, 9, 4}));
    e = NewContactEditor(w);
    QCOMPARE(LabelCodes(e), (QList<int>{1, 2, 8, 6, 3, 5, 5, 9, 4}));
    QStringList offered;
    for (int i = 0; i < e->ctlComLabel[0]->count(); ++i) offered << e->ctlComLabel[0]->itemText(i);
    QCOMPARE(offered, (QStringList{"Work", "Home", "Mobile", "Fax", "Email", "Website", "Main", "Pager", "Other"}));
  }

  // The fill shows the first address group that holds anything, else "Other"; the
  // group's boxes take the home boxes' places. A new contact opens on "Home".
  void addressGroupOnFill_data() {
    QTest::addColumn<QList<int>>("filled");  // fields given a value
    QTest::addColumn<int>("group");
    QTest::newRow("none") << QList<int>{} << 2;
    QTest::newRow("home") << QList<int>{Address::fHomeAddressStreet + 4} << 0;
    QTest::newRow("business") << QList<int>{Address::fBusinessAddressStreet + 1} << 1;
    QTest::newRow("other") << QList<int>{Address::fOtherAddressStreet} << 2;
    QTest::newRow("business and home") << QList<int>{Address::fBusinessAddressStreet, Address::fHomeAddressStreet + 1} << 0;
    QTest::newRow("business and other") << QList<int>{Address::fOtherAddressStreet + 3, Address::fBusinessAddressStreet + 2}
                                        << 1;
  }
  void addressGroupOnFill() {
    QFETCH(QList<int>, filled);
    QFETCH(int, group);
    frmAddress w;
    for (int f : filled) w.record.FieldValues[size_t(f)] = qve::Variant(std::string("x"));
    w.FillEditForm(doe_);
    frmEditAddress* e = w.EditAddressForm();
    QVERIFY(e->ctlAddress[size_t(group)]->isChecked());
    const std::array<int, 3> firsts = {Address::fHomeAddressStreet, Address::fBusinessAddressStreet,
                                       Address::fOtherAddressStreet};
    for (int g = 0; g < 3; ++g) {
      for (int part = 0; part < 5; ++part) {
        QWidget* box = e->FieldBox(firsts[size_t(g)] + part);
        QCOMPARE(box->isHidden(), g != group);
        QCOMPARE(box->geometry(), e->FieldBox(Address::fHomeAddressStreet + part)->geometry());
      }
    }
    for (int f : filled) QCOMPARE(e->FieldText(f), QString("x"));
    NewContactEditor(w);
    QVERIFY(e->ctlAddress[0]->isChecked());
    QVERIFY(!e->ctlHomeAddressCity->isHidden() && e->ctlOtherAddressCity->isHidden());
  }

  // The user-defined labels come from the address book's labels.
  void userLabels() {
    frmAddress w;  // loads the stored labels
    Startvariables::UserFieldLabels = {"Shoe size", "Pet", "Car", "Club"};
    w.FillEditForm(std::nullopt);
    frmEditAddress e(w.recordChanged, w.cboCategories);
    QCOMPARE(e.lblUserDef[0]->text(), QString("Shoe size"));
    QCOMPARE(e.lblUserDef[3]->text(), QString("Club"));
  }

  // The category button: afterwards the category box shows "Unfiled" when no category
  // was made, the window's filter shows "All" without a reload, and the editor's
  // activation after the dialog forgets the typing, so Esc asks nothing.
  void categoryButton() {
    frmAddress w;
    w.cboCategories->setCurrentIndex(w.cboCategories->findData(0));  // "Unfiled"
    const int listed = w.ListSelect->topLevelItemCount();
    frmEditAddress* shown = nullptr;
    bool dialogSeen = false;
    qve::SetModalDriver([&](QWidget* form) {
      if (form->inherits("frmEditCategories")) {
        dialogSeen = true;
        form->hide();
        return;
      }
      shown = qobject_cast<frmEditAddress*>(form);
      QVERIFY(shown != nullptr);
      QVERIFY(ShowActive(shown));
      shown->ctlCategory->setCurrentIndex(shown->ctlCategory->findData(kFriends));
      shown->ctlFirstName->setFocus();
      TypeText(shown, "Jo");
      QVERIFY(shown->KeyTyped);
      shown->cmdEditCat->click();
      QVERIFY(ShowActive(shown));
      QCOMPARE(shown->ctlCategory->currentText(), QString("Unfiled"));
      QCOMPARE(shown->ctlCategory->itemText(0), QString("Friends"));  // no "All"
      QVERIFY(!shown->KeyTyped);
      PressKey(shown, Qt::Key_Escape);
    });
    w.cmdEdit_Click();
    QVERIFY(dialogSeen);
    QCOMPARE(Global::CategorySection, int32_t(11));
    QCOMPARE(w.cboCategories->currentText(), QString("All"));
    QCOMPARE(w.ListSelect->topLevelItemCount(), listed);
    QVERIFY(!w.recordChanged->isChecked());
  }

  // A contact typed in from New and then edited, stored byte for byte.
  void newThenEditStored() {
    db::MainDatabase.Execute("DELETE * FROM tt WHERE fPK=" + std::to_string(doe_) + ";");
    frmAddress w;
    WhileShown([](frmEditAddress* e) {
      e->ctlFirstName->setFocus();
      TypeText(e, "Ann");
      e->ctlLastName->setFocus();
      TypeText(e, "Bee");
      e->ctlCom[0]->setFocus();  // leaving the last name files her
      TypeText(e, "555-0101");
      e->ctlComLabel[0]->setCurrentIndex(2);  // Mobile
      PressKey(e, Qt::Key_Return, Qt::ControlModifier);
    });
    w.cmdAdd_Click();
    QCOMPARE(w.SelectedRow()->text(0), QString("Bee, Ann"));
    const int32_t pk = w.record.CurrentPK;
    QCOMPARE(Hex(Deciphered(RowOf(pk).fEtx)),
             Hex(FromHex("00 02 00  01 01 00  04 0A 03 41 6E 6E  06 0A 03 42 65 65"
                         "  29 0A 08 35 35 35 2D 30 31 30 31  32 02 08  3B 02 00")));
    QCOMPARE(Plainly(RowOf(pk).fT2), std::string("555-0101 (M)"));

    WhileShown([](frmEditAddress* e) {
      e->ctlCom[1]->setFocus();
      TypeText(e, "ann@bee.example");
      e->ctlComLabel[1]->setCurrentIndex(4);  // Email
      QTest::mouseClick(e->DisplayCom[1], Qt::LeftButton);
      e->ctlTitle->setFocus();
      TypeText(e, "Dr");
      e->cmdOK->click();
    });
    w.cmdEdit_Click();
    QCOMPARE(w.record.CurrentPK, pk);
    QCOMPARE(Hex(Deciphered(RowOf(pk).fEtx)),
             Hex(FromHex("00 02 00  01 01 00  03 0A 02 44 72  04 0A 03 41 6E 6E  06 0A 03 42 65 65"
                         "  29 0A 08 35 35 35 2D 30 31 30 31"
                         "  2A 0A 0F 61 6E 6E 40 62 65 65 2E 65 78 61 6D 70 6C 65"
                         "  32 02 08  33 02 05  3B 02 01")));
    QCOMPARE(Plainly(RowOf(pk).fT2), std::string("ann@bee.example"));
    QCOMPARE(Plainly(RowOf(pk).fT1), std::string("Bee, Ann"));
  }

  // With QVE_SCREENSHOT_DIR set, the filled editor is saved there as "contact_editor.png"
  // (and with the business group shown as "contact_editor_business.png").
  void screenshot() {
    const QByteArray shots = qgetenv("QVE_SCREENSHOT_DIR");
    if (shots.isEmpty()) QSKIP("no QVE_SCREENSHOT_DIR");
    frmAddress w;
    frmEditAddress* e = w.EditAddressForm();
    e->ctlTitle->setText("Dr");
    e->ctlSuffix->setText("Jr");
    e->ctlJobTitle->setText("Sales Manager");
    e->ctlCompanyName->setText("Acme Tools");
    e->ctlHomeAddressStreet->setPlainText("12 Elm Street\nApt 3");
    e->ctlHomeAddressCity->setText("Springfield");
    e->ctlHomeAddressPostalCode->setText("12345");
    e->ctlHomeAddressState->setText("IL");
    e->ctlHomeAddressCountry->setText("USA");
    e->ctlCom[1]->setText("john.doe@acme.example");
    e->ctlCom[2]->setText("555-9876");
    e->ctlNotes->setPlainText("Prefers calls after 5 pm.\nBirthday card in March.");
    e->ctlGovernmentIDNumber->setText("078-05-1120");
    e->ctlSpouse->setText("Jane");
    e->ctlChildren->setText("Tom, Sue");
    e->ctlBirthday->setText("3/5/1980");
    e->ctlUser[0]->setText("44");
    e->FillFileAs();
    e->ShowAddressFields(0);
    QVERIFY(ShowActive(e));
    QTest::qWait(300);
    QVERIFY(e->grab().save(QString::fromLocal8Bit(shots) + "/contact_editor.png"));
    e->ctlBusinessAddressCity->setText("Chicago");
    QTest::mouseClick(e->ctlAddress[1], Qt::LeftButton);
    QTest::qWait(100);
    QVERIFY(e->grab().save(QString::fromLocal8Bit(shots) + "/contact_editor_business.png"));
    e->hide();
  }

 private:
  static std::string Plainly(const qve::Variant& encrypted) { return CRY::CryptField(2, encrypted); }
};

QVE_TEST_MAIN(frmEditAddress_test)
#include "frmEditAddress_test.moc"
