// The confidential section: the sixteen kinds' panes (labels, fields, masks, heights),
// the list in title order, the pane's states, private entries, New, Edit and Delete
// through the editor, the keys, and an entry that is gone.
#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "support/classified_window.h"
#include "platform/msgbox.h"
#include "support/keyboard.h"
#include "support/test_main.h"

using namespace classified_window;

namespace {

const char kLogin[] = "Web Login";

}  // namespace

class frmClassified_test : public QObject {
  Q_OBJECT

  Fixture f;

 private slots:
  void init() { f.Setup(); }
  void cleanup() { f.TearDown(); }

  // ---- the kinds ----

  void kinds_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<int>>("masked");
    QTest::addColumn<int>("rows");
    const QString net = " INTERNET", eco = " ECONOMY", prod = " PRODUCTS", pers = " PERSONAL", misc = " MISCELLANEOUS";
    QTest::newRow("1") << 1 << "Web Login" << net << QStringList{"Name", "URL", "User ID", "Password"} << QList<int>{3} << 1;
    QTest::newRow("2") << 2 << "Email Accounts" << net
                       << QStringList{"Name", "Email Address", "User ID", "Password", "POP/SMTP Server"} << QList<int>{3} << 1;
    QTest::newRow("3") << 3 << "ISP Accounts" << net << QStringList{"Name", "URL", "Login / User ID", "Password"}
                       << QList<int>{3} << 1;
    QTest::newRow("4") << 4 << "FTP Servers" << net << QStringList{"Name", "URL", "User ID", "Password"} << QList<int>{3} << 1;
    QTest::newRow("5") << 5 << "Bank Accounts" << eco
                       << QStringList{"Bank", "Bank Address", "Bank Routing Number", "Account Holder", "Account Number "}
                       << QList<int>{} << 3;
    QTest::newRow("6") << 6 << "Online Banking" << eco << QStringList{"Bank", "URL", "User ID", "Password"} << QList<int>{3} << 1;
    QTest::newRow("7") << 7 << "Credit Cards" << eco
                       << QStringList{"Name/Type", "Number", "Exp. Date", "Security Code", "PIN Code"} << QList<int>{4} << 1;
    QTest::newRow("8") << 8 << "ATM/PIN Cards" << eco << QStringList{"Card Name", "Card Number", "Bank", "ATM/PIN Code"}
                       << QList<int>{3} << 1;
    QTest::newRow("9") << 9 << "Serial Numbers" << prod << QStringList{"Product Name", "Description", "Serial Number", "URL"}
                       << QList<int>{} << 2;
    QTest::newRow("10") << 10 << "Software Keys" << prod
                        << QStringList{"Product Name", "Serial Number", "Licensed To", "Software Key"} << QList<int>{} << 1;
    QTest::newRow("11") << 11 << "Mobile Phone SIM" << prod << QStringList{"Phone Provider", "Phone Number", "PIN", "PUK"}
                        << QList<int>{2} << 1;
    QTest::newRow("12") << 12 << "Documents/Data" << pers
                        << QStringList{"Person", "Document / Type of Data", "Number", "Place/Date Issued"} << QList<int>{} << 1;
    QTest::newRow("13") << 13 << "Membership" << pers << QStringList{"Organization", "Person", "Membership Number", "URL"}
                        << QList<int>{} << 1;
    QTest::newRow("14") << 14 << "Insurance" << misc << QStringList{"Description", "Company", "Police Number", "Contact"}
                        << QList<int>{} << 1;
    QTest::newRow("15") << 15 << "Other" << misc << QStringList{"Name", "Description", "Other Info", "Password/PIN"}
                        << QList<int>{3} << 2;
    QTest::newRow("16") << 16 << "E-Commerce" << prod
                        << QStringList{"Company", "URL", "User ID", "Password", "Customer Number"} << QList<int>{3} << 1;
  }
  // Each kind's pane, chosen after the tallest and widest one so every row must move
  // and hide as its own kind says; its entry shows, the masked fields as the mask only.
  void kinds() {
    QFETCH(int, kind);
    QFETCH(QString, button);
    QFETCH(QString, group);
    QFETCH(QStringList, labels);
    QFETCH(QList<int>, masked);
    QFETCH(int, rows);
    Seed(static_cast<int16_t>(kind), {"t0", "f1", "f2", "f3", "f4"});
    frmClassified w;
    QCOMPARE(w.cat[kind]->text(), button);
    QCOMPARE(w.lblMainCategory[ConfidentialKinds::PlaceOf(kind).Column]->text(), group);
    w.cat_Click(5);
    w.cat_Click(static_cast<int16_t>(kind));
    QCOMPARE(ConfidentialKinds::CurrentConfidentialKind, int16_t(kind));
    QVERIFY(w.cat[kind]->isChecked());
    // The chosen button alone is yellow.
    for (int k = 0; k <= 16; ++k) QCOMPARE(w.cat[k]->styleSheet().contains("#ffff00"), k == kind);
    QVERIFY(PaneShown(w));
    for (int i = 0; i < 5; ++i) {
      const bool used = i < labels.size();
      QCOMPARE(w.lblTxt[i]->isVisibleTo(w.padFrame), used);
      QCOMPARE(w.Box(i)->isVisibleTo(w.padFrame), used);
      if (!used) continue;
      QCOMPARE(w.lblTxt[i]->text(), labels[i]);
      const QString clear = QString(i == 0 ? "t" : "f") + QString::number(i);
      QCOMPARE(w.txtCtlText(i), clear);
      QCOMPARE(Shown(w, i), masked.contains(i) ? QString("??") : clear);
    }
    // Field 1 takes its rows; fields 2 to 4 follow 48 twips below it at the row pitch.
    QCOMPARE(w.BoxTwips(1).height(), 300 * rows);
    for (int j = 2; j < 5; ++j) {
      QCOMPARE(w.BoxTwips(j).y(), 1173 + 300 * rows + 48 + (j - 2) * 348);
      QCOMPARE(w.LabelTwips(j).y(), w.BoxTwips(j).y());
      QCOMPARE(w.BoxTwips(j).height(), 300);
    }
    QCOMPARE(w.BoxTwips(0), QRect(1830, 795, 5895, 330));

    // Show Plain Password shows every field; the next kind keeps that state.
    w.chkPlainPW->setChecked(true);
    w.chkPlainPW_Click();
    for (int i = 0; i < labels.size(); ++i) QCOMPARE(Shown(w, i), w.txtCtlText(i));
    w.cat_Click(1);
    w.cat_Click(static_cast<int16_t>(kind));
    for (int i = 0; i < labels.size(); ++i) QCOMPARE(Shown(w, i), w.txtCtlText(i));
    w.chkPlainPW->setChecked(false);
    w.chkPlainPW_Click();
    for (int i = 0; i < labels.size(); ++i) QCOMPARE(Shown(w, i) == w.txtCtlText(i), !masked.contains(i));
  }

  void maskingRule_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("masked");
    QTest::newRow("Password") << "Password" << true;
    QTest::newRow("any case") << "my pASSWORD" << true;
    QTest::newRow("PIN capitals") << "ATM/PIN Code" << true;
    QTest::newRow("Pin not capitals") << "Pin Code" << false;
    QTest::newRow("PUK") << "PUK" << false;
    QTest::newRow("Security Code") << "Security Code" << false;
  }
  void maskingRule() {
    QFETCH(QString, label);
    QFETCH(bool, masked);
    QCOMPARE(ConfidentialKinds::IsMaskedLabel(label, false), masked);
    QVERIFY(!ConfidentialKinds::IsMaskedLabel(label, true));
  }

  // ---- the list and the pane ----

  void loadShowsOnlyTheStrip() {
    Seed(1, {"a", "", "", "", ""});
    frmClassified w;
    QCOMPARE(ConfidentialKinds::CurrentConfidentialKind, int16_t(0));
    QVERIFY(w.cat[0]->isChecked() && !w.cat[0]->isVisibleTo(&w));
    QVERIFY(!w.cmdAdd->isVisibleTo(&w) && !PaneShown(w) && !ListShown(w));
    w.listSelect_Initialize();  // the show-private switch before any kind: nothing
    QVERIFY(!ListShown(w));
    // A kind without entries: the strip and New Record only.
    w.cat_Click(4);
    QVERIFY(w.cmdAdd->isVisibleTo(&w) && !PaneShown(w) && !ListShown(w));
    w.cat_Click(0);  // nothing
    QCOMPARE(ConfidentialKinds::CurrentConfidentialKind, int16_t(4));
    // Four buttons have tool tips.
    const QMap<int, QString> tips = {
        {1, "access to web sites, e-commerce, discussion groups"},
        {3, "Login parameters to the Internet (Internet Service Providers)"},
        {8, "Cash Cards, Bankomat etc."},
        {12, "Important Document Numbers (ID card, driver's license, etc.), important personal data"}};
    for (int k = 1; k <= 16; ++k) QCOMPARE(w.cat[k]->toolTip(), tips.value(k));
  }

  // Titles list bucket by bucket, inside a bucket in title order, whatever the order
  // they were saved in; only the kind's entries.
  void listInTitleOrder() {
    Seed(1, {"Zulu", "", "", "", ""});
    Seed(1, {"bravo", "", "", "", ""});
    const int32_t alpha = Seed(1, {"Alpha", "url", "me", "pw", ""}, "note\r\ntwo");
    Seed(1, {"Bingo", "", "", "", ""});
    Seed(2, {"Other kind", "", "", "", ""});
    frmClassified w;
    w.cat_Click(1);
    QCOMPARE(ListTexts(w.listSelect), QStringList({"Alpha", "Bingo", "bravo", "Zulu"}));
    QCOMPARE(w.listSelect->currentRow(), 0);
    QCOMPARE(w.txtNotesTag(), QString::number(alpha));
    QCOMPARE(w.txtNotes->toPlainText(), QString("note\ntwo"));
    QCOMPARE(w.lblLastModified->text(), QString("Last modified: 12/19/2026 10:30:00 AM"));
    QVERIFY(!w.ctlPrivate->isChecked() && !w.ctlPrivate->isEnabled());
    w.listSelect->setCurrentRow(3);
    QCOMPARE(w.txtCtlText(0), QString("Zulu"));
    QCOMPARE(w.txtCtlText(3), QString());
  }

  void privateEntries() {
    Seed(1, {"open", "", "", "", ""});
    Seed(1, {"hidden", "", "", "", ""}, "", true);
    Sections::ShowPrivate = false;
    frmClassified w;
    w.cat_Click(1);
    QCOMPARE(ListTexts(w.listSelect), QStringList({"open"}));
    Sections::ShowPrivate = true;
    w.listSelect_Initialize();
    QCOMPARE(ListTexts(w.listSelect), QStringList({"hidden", "open"}));
    QCOMPARE(w.listSelect->currentRow(), 0);
    QVERIFY(w.ctlPrivate->isChecked());
  }

  // An entry removed behind the window's back hides the pane: Edit and Delete cannot
  // reach it.
  void goneEntryHidesPane() {
    const int32_t pk = Seed(1, {"gone", "", "", "", ""});
    frmClassified w;
    w.cat_Click(1);
    QVERIFY(PaneShown(w));
    QVERIFY(ShowActive(&w));
    f.file->deleteRows("fPK=" + std::to_string(pk));
    w.listSelect_Click();
    QVERIFY(!PaneShown(w));
    PressKey(&w, Qt::Key_D, Qt::ControlModifier);  // no question comes
    PressKey(&w, Qt::Key_E, Qt::ControlModifier);  // no editor comes
  }

  // ---- the editor ----

  // The editor copies the pane, masked fields in clear, the tall field 1 in tmpTxt; a
  // changed entry is stored and shown again.
  void editorFillAndOK() {
    const int32_t pk = Seed(5, {"My Bank", "Main St 1\r\nTown", "123", "Me", "DE99"}, "n");
    const int32_t pin = Seed(11, {"Provider", "0171", "4321", "PUK9", ""});
    frmClassified w;
    w.cat_Click(11);
    ModalScript script;
    script.then(Editor([&](frmEditConfidential* e) {
      QCOMPARE(e->lblTxt[2]->text(), QString("PIN"));
      QCOMPARE(e->txtCtl[2]->text(), QString("4321"));  // masked in the pane, clear here
      QCOMPARE(w.MaskedBox(2)->text(), QString("????"));
      QVERIFY(!e->Field1IsTall() && !e->tmpTxt->isVisibleTo(e) && !e->txtCtl[4]->isVisibleTo(e));
      QVERIFY(!e->Changed());
      e->cmdOK_Click();  // nothing changed: nothing stored
    }));
    w.cmdEdit_Click();
    VERIFY_MODALS(script);
    QCOMPARE(LongOf(RowOf(pin).AE), 1);

    w.cat_Click(5);
    script.then(Editor([&](frmEditConfidential* e) {
      QVERIFY(e->Field1IsTall());
      QVERIFY(e->tmpTxt->isVisibleTo(e) && !e->txtCtl[1]->isVisibleTo(e));
      QCOMPARE(e->tmpTxt->toPlainText(), QString("Main St 1\nTown"));
      QCOMPARE(e->lblTxt[4]->text(), QString("Account Number "));
      QCOMPARE(e->txtCtl[4]->text(), QString("DE99"));
      QCOMPARE(e->txtNotes->toPlainText(), QString("n"));
      QCOMPARE(e->tmpTxt->geometry(), w.Box(1)->geometry());
      e->tmpTxt->setPlainText("Main St 2\nTown");
      e->ctlPrivate->click();
      QVERIFY(e->Changed());
      e->cmdOK_Click();
    }));
    qve::clock::SetFixed(QDateTime(QDate(2026, 12, 20), QTime(8, 0)));
    w.cmdEdit_Click();
    VERIFY_MODALS(script);
    QVERIFY(w.editor == nullptr);
    QCOMPARE(LongOf(RowOf(pk).AE), 3);
    QCOMPARE(w.txtCtlText(1), QString("Main St 2\r\nTown"));
    QVERIFY(w.ctlPrivate->isChecked());
    QCOMPARE(w.lblLastModified->text(), QString("Last modified: 12/20/2026 8:00:00 AM"));
    QVERIFY(!w.recordChanged->isChecked());
  }

  // A field longer than a line edit's default limit reaches the editor whole.
  void longFieldReachesEditor() {
    const std::string longText(40000, 'k');
    Seed(10, {"Suite", "", "", longText, ""});
    frmClassified w;
    w.cat_Click(10);
    QCOMPARE(w.txtCtlText(3).size(), qsizetype(40000));
    ModalScript script;
    script.then(Editor([](frmEditConfidential* e) {
      QCOMPARE(e->txtCtl[3]->text().size(), qsizetype(40000));
      e->cmdEsc_Click();
    }));
    w.cmdEdit_Click();
    VERIFY_MODALS(script);
  }

  // Esc without a change closes at once; after one it asks, and No keeps the editor.
  void editorEsc() {
    const int32_t pk = Seed(1, {"site", "", "", "", ""});
    frmClassified w;
    w.cat_Click(1);
    ModalScript script;
    script.then(Editor([](frmEditConfidential* e) {
      e->cmdEsc_Click();
      QVERIFY(!e->isVisible());
    }));
    w.cmdEdit_Click();
    script.then(Editor([&](frmEditConfidential* e) {
      e->txtCtl[3]->setText("secret");
      f.messages->expect("Discard changes?", qve::vbNo);
      e->cmdEsc_Click();
      QVERIFY(e->isVisible());
      f.messages->expect("Discard changes?", qve::vbYes);
      QTest::keyClick(e->txtCtl[3], Qt::Key_Escape);
      QVERIFY(!e->isVisible());
    }));
    w.cmdEdit_Click();
    VERIFY_MODALS(script);
    QCOMPARE(LongOf(RowOf(pk).AE), 1);
    QCOMPARE(w.txtCtlText(3), QString());
  }

  // Enter moves from field to field, to tmpTxt from box 0 when field 1 is tall, and to
  // the notes after the last visible field; Ctrl+Enter is OK.
  void editorKeys() {
    Seed(5, {"b", "", "", "", ""});
    Seed(1, {"w", "", "", "", ""});
    frmClassified w;
    w.cat_Click(5);
    ModalScript script;
    script.then(Editor([](frmEditConfidential* e) {
      QVERIFY(ShowActive(e));
      e->txtCtl[0]->setFocus();
      PressKey(e, Qt::Key_Return);
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->tmpTxt));
      e->txtCtl[4]->setFocus();
      PressKey(e, Qt::Key_Return);
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->txtNotes));
      PressKey(e, Qt::Key_Return, Qt::ControlModifier);
      QVERIFY(!e->isVisible());
    }));
    w.cmdEdit_Click();
    w.cat_Click(1);
    script.then(Editor([](frmEditConfidential* e) {
      QVERIFY(ShowActive(e));
      e->txtCtl[0]->setFocus();
      PressKey(e, Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->txtCtl[1]));
      e->txtCtl[3]->setFocus();
      PressKey(e, Qt::Key_Return);  // field 4 is not used by this kind
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->txtNotes));
      e->cmdEsc_Click();
    }));
    w.cmdEdit_Click();
    VERIFY_MODALS(script);
  }

  // New Record: the pane emptied under the kind's caption; the stored entry is listed
  // and selected. Esc leaves nothing selected, or no list at all for an empty kind.
  void newRecord() {
    frmClassified w;
    w.cat_Click(7);
    ModalScript script;
    script.then(Editor([&](frmEditConfidential* e) {
      QCOMPARE(w.lblCategory->text(), QString("Category:  CREDIT CARDS"));
      QCOMPARE(e->lblCategory->text(), QString("Category:  CREDIT CARDS"));
      QCOMPARE(w.txtNotesTag(), QString("-1"));
      e->cmdEsc_Click();
    }));
    w.cmdAdd_Click();
    QVERIFY(!PaneShown(w) && !ListShown(w));
    QVERIFY(RowsOfSection(16).empty());

    script.then(Editor([](frmEditConfidential* e) {
      e->txtCtl[0]->setText("Visa");
      e->txtCtl[4]->setText("1234");
      e->cmdOK_Click();
    }));
    w.cmdAdd_Click();
    script.then(Editor([](frmEditConfidential* e) {
      e->txtCtl[0]->setText("Amex");
      e->cmdOK_Click();
    }));
    w.cmdAdd_Click();
    VERIFY_MODALS(script);
    QCOMPARE(ListTexts(w.listSelect), QStringList({"Amex", "Visa"}));
    QCOMPARE(w.listSelect->currentItem()->text(), QString("Amex"));
    QVERIFY(PaneShown(w));
    const StoredRow row = RowOf(w.txtNotesTag().toInt());
    QCOMPARE(LongOf(row.fG1), 7);
    QCOMPARE(LongOf(row.AE), 1);

    script.then(Editor([](frmEditConfidential* e) { e->cmdEsc_Click(); }));
    w.cmdAdd_Click();
    VERIFY_MODALS(script);
    QVERIFY(!PaneShown(w) && ListShown(w));
    QCOMPARE(w.listSelect->currentRow(), -1);
  }

  // In front, the editor types the keys itself (secure typing); they reach the field.
  void secureTypingInEditor() {
    frmClassified w;
    w.cat_Click(1);
    ModalScript script;
    script.then(Editor([](frmEditConfidential* e) {
      QVERIFY(ShowActive(e));
      e->TimerHook_Timer();
      QVERIFY(e->secureTyping.Handle() != 0);
      e->txtCtl[0]->setFocus();
      TypeText(e, "Mail Box");
      PressKey(e, Qt::Key_Return);
      TypeText(e, "www.x.org");
      QCOMPARE(e->txtCtl[1]->text(), QString("www.x.org"));
      e->cmdOK_Click();
      QCOMPARE(e->secureTyping.Handle(), qve::HHOOK(0));
    }));
    w.cmdAdd_Click();
    VERIFY_MODALS(script);
    QCOMPARE(ListTexts(w.listSelect), QStringList({"Mail Box"}));
    QCOMPARE(w.txtCtlText(1), QString("www.x.org"));
  }

  // A changed title moves the entry in the list and keeps it selected.
  void titleChangeReloads() {
    const int32_t a = Seed(1, {"Alpha", "", "", "", ""});
    Seed(1, {"Mike", "", "", "", ""});
    frmClassified w;
    w.cat_Click(1);
    ModalScript script;
    script.then(Editor([](frmEditConfidential* e) {
      e->txtCtl[0]->setText("Zed");
      e->cmdOK_Click();
    }));
    w.cmdEdit_Click();
    VERIFY_MODALS(script);
    QCOMPARE(ListTexts(w.listSelect), QStringList({"Mike", "Zed"}));
    QCOMPARE(w.listSelect->currentRow(), 1);
    QCOMPARE(w.txtNotesTag(), QString::number(a));
  }

  // ---- deleting ----

  void deleteEntries() {
    const int32_t a = Seed(1, {"Alpha", "", "", "", ""});
    const int32_t b = Seed(1, {"Beta", "", "", "", ""});
    frmClassified w;
    w.cat_Click(1);
    f.messages->expect("Confirm deletion of record:\r\n\r\n   Alpha", qve::vbCancel);
    w.cmdDelete_Click();
    QCOMPARE(RowsOfSection(16).size(), size_t(2));
    f.messages->expect("Confirm deletion of record:\r\n\r\n   Alpha", qve::vbOK);
    w.cmdDelete_Click();
    QCOMPARE(RowOf(a).fPK, 0);
    QCOMPARE(ListTexts(w.listSelect), QStringList({"Beta"}));
    QCOMPARE(w.txtNotesTag(), QString::number(b));
    QVERIFY(PaneShown(w));
    f.messages->expect("Beta", qve::vbOK);
    QVERIFY(ShowActive(&w));
    PressKey(&w, Qt::Key_D, Qt::ControlModifier);
    QVERIFY(RowsOfSection(16).empty());
    QVERIFY(!PaneShown(w) && !ListShown(w));
    QVERIFY(w.cmdAdd->isVisibleTo(&w));
  }

  // ---- keys ----

  void keys() {
    Seed(1, {"first", "", "", "", ""});
    frmClassified w;
    QVERIFY(ShowActive(&w));
    PressKey(&w, Qt::Key_Return);
    QCOMPARE(ConfidentialKinds::CurrentConfidentialKind, int16_t(1));
    QVERIFY(w.cat[1]->isChecked());
    QCOMPARE(w.cat[1]->text(), QString(kLogin));
    // Shift with Ctrl: nothing.
    for (Qt::Key k : {Qt::Key_N, Qt::Key_E, Qt::Key_D}) PressKey(&w, k, Qt::ControlModifier | Qt::ShiftModifier);
    ModalScript script;
    script.then(Editor([](frmEditConfidential* e) { e->cmdEsc_Click(); }));
    PressKey(&w, Qt::Key_E, Qt::ControlModifier);
    script.then(Editor([](frmEditConfidential* e) { e->cmdEsc_Click(); }));
    PressKey(&w, Qt::Key_N, Qt::ControlModifier);
    VERIFY_MODALS(script);
  }
};

QVE_TEST_MAIN(frmClassified_test)
#include "frmClassified_test.moc"
