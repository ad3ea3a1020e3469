// The text-box context menu: which items a selection offers, and what its commands hand
// to the clipboard, the input box and the desktop's opener.
#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>
#include <optional>
#include <vector>

#include "platform/inputbox.h"
#include "platform/modal.h"
#include "platform/shellopen.h"
#include "shell/ControlClipboard.h"
#include "shell/Menus.h"
#include "shell/frmMDI.h"
#include "store/GlobalShared.h"
#include "support/msgbox_script.h"
#include "support/test_main.h"

namespace {

// What the input box showed, and the answer the test gives (none: Cancel).
struct InputBoxSeen {
  QString prompt, title, defaultText;
};

}  // namespace

class Menus_test : public QObject {
  Q_OBJECT

  std::unique_ptr<frmMDI> mdi;
  QLineEdit* box = nullptr;
  std::vector<QByteArray> opened;
  std::vector<InputBoxSeen> inputBoxes;
  std::optional<QString> answer;

  void FocusBox(QWidget* widget) {
    widget->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), widget);
  }

  // The optional items in the order of the menu: no spaces, mail, dial, web.
  QList<bool> OptionalItems() const {
    return {mdi->mnuAddressBoxRCStripped->isVisible(), mdi->mnuAddressBoxRCSendMail->isVisible(),
            mdi->mnuAddressBoxRCDialPhone->isVisible(), mdi->mnuAddressBoxRCwww->isVisible()};
  }

  QByteArray Result() const { return QByteArray::fromStdString(Global::DialogResult.toText()); }

 private slots:
  void init() {
    mdi = std::make_unique<frmMDI>();
    box = new QLineEdit(mdi->pBox);
    mdi->pBox->layout()->addWidget(box);
    mdi->show();
    QApplication::setActiveWindow(mdi.get());
    QVERIFY(QTest::qWaitForWindowActive(mdi.get()));
    FocusBox(box);
    QApplication::clipboard()->setText("earlier text");
    mdi->timerClipboard->stop();
    Global::DialogResult = qve::Variant();
    opened.clear();
    qve::SetOpenUrlHandler([this](const QUrl& url) {
      opened.push_back(url.toEncoded());
      return true;
    });
    inputBoxes.clear();
    answer.reset();
    qve::SetModalDriver([this](QWidget* form) {
      auto* input = qobject_cast<QInputDialog*>(form);
      QVERIFY(input != nullptr);
      QCOMPARE(input->objectName(), QString(qve::kInputBoxName));
      inputBoxes.push_back({input->labelText(), input->windowTitle(), input->textValue()});
      if (!answer) {
        input->reject();
        return;
      }
      input->setTextValue(*answer);
      input->accept();
    });
  }
  void cleanup() {
    qve::SetOpenUrlHandler(nullptr);
    qve::SetModalDriver(nullptr);
    mdi.reset();
  }

  void popupOffersWhatFits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QList<bool>>("items");  // no spaces, mail, dial, web
    QTest::newRow("grouped number between commas")
        << "Tel,  030 1234 5678, x" << 11 << QByteArray("030 1234 5678") << QList<bool>{true, false, true, false};
    QTest::newRow("word before the number")
        << "Phone 030 1234 5678" << 10 << QByteArray("Phone 030 1234 5678") << QList<bool>{true, false, true, false};
    QTest::newRow("digits without blanks") << "x,0301234" << 4 << QByteArray("0301234")
                                           << QList<bool>{false, false, true, false};
    QTest::newRow("leading plus and blanks") << "+49 30 1234" << 3 << QByteArray("+49 30 1234")
                                             << QList<bool>{true, false, true, false};
    QTest::newRow("brackets and dashes") << "(030) 123-45" << 3 << QByteArray("(030) 123-45")
                                         << QList<bool>{false, false, true, false};
    QTest::newRow("mail address") << "x; ann.lee@example.com" << 9 << QByteArray("ann.lee@example.com")
                                  << QList<bool>{false, true, false, false};
    QTest::newRow("web address") << "Web: , www.example.com" << 12 << QByteArray("www.example.com")
                                 << QList<bool>{false, false, false, true};
    QTest::newRow("words") << "Ann Lee" << 2 << QByteArray("Ann Lee") << QList<bool>{true, false, true, false};
    QTest::newRow("a word") << "Ann" << 2 << QByteArray("Ann") << QList<bool>{false, false, true, false};
  }
  void popupOffersWhatFits() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QByteArray, result);
    QFETCH(QList<bool>, items);
    box->setText(text);
    box->setCursorPosition(caret);
    Menus::AddressBoxPopup(box);
    QCOMPARE(Result(), result);
    QCOMPARE(box->selectedText().toUtf8(), result);
    QCOMPARE(OptionalItems(), items);
    QVERIFY(mdi->mnuAddressBoxRCcopy->isVisible());
    QVERIFY(mdi->mnuAddressBoxRC->isVisible());
    mdi->mnuAddressBoxRC->hide();
  }

  void twoLinesOfferOnlyCopy() {
    auto* notes = new QPlainTextEdit(mdi->pBox);
    mdi->pBox->layout()->addWidget(notes);
    notes->setPlainText("030 1234\nwww.example.com\n");
    notes->selectAll();
    FocusBox(notes);
    Menus::AddressBoxPopup(notes);
    QCOMPARE(OptionalItems(), (QList<bool>{false, false, false, false}));
    QVERIFY(mdi->mnuAddressBoxRC->isVisible());
    mdi->mnuAddressBoxRC->hide();
    // Copy puts the selection, less the final line break, on the clipboard.
    mdi->mnuAddressBoxRCcopy->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("030 1234\nwww.example.com"));
    QVERIFY(mdi->timerClipboard->isActive());
  }

  void nothingToActOnOpensNoMenu_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::newRow("empty box") << "" << 0;
    QTest::newRow("between two commas") << "a,,b" << 2;
    QTest::newRow("only blanks") << "a,   ;b" << 3;
  }
  void nothingToActOnOpensNoMenu() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    Global::DialogResult = qve::Variant("earlier");
    box->setText(text);
    box->setCursorPosition(caret);
    Menus::AddressBoxPopup(box);
    QCOMPARE(Result(), QByteArray());
    QVERIFY(!mdi->mnuAddressBoxRC->isVisible());
  }

  // The items call the commands with the text the menu was opened for.
  void itemsRunTheCommands() {
    box->setText("ann.lee@example.com, www.example.com, 030 1234 5678");
    box->setCursorPosition(3);
    Menus::AddressBoxPopup(box);
    mdi->mnuAddressBoxRC->hide();
    mdi->mnuAddressBoxRCSendMail->trigger();

    box->setCursorPosition(25);
    Menus::AddressBoxPopup(box);
    mdi->mnuAddressBoxRC->hide();
    mdi->mnuAddressBoxRCwww->trigger();
    QCOMPARE(opened, (std::vector<QByteArray>{"mailto:ann.lee@example.com", "http://www.example.com"}));

    box->setCursorPosition(45);
    Menus::AddressBoxPopup(box);
    mdi->mnuAddressBoxRC->hide();
    mdi->mnuAddressBoxRCStripped->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("03012345678"));
    QVERIFY(ControlClipboard::ClipboardHoldsOwnText());
    QVERIFY(mdi->timerClipboard->isActive());
    // The wipe takes it away again.
    mdi->timerClipboard->stop();
    ControlClipboard::timerClipboard_Timer();
    QVERIFY(QApplication::clipboard()->text().isEmpty());

    answer = QString("030 1234 5678");
    mdi->mnuAddressBoxRCDialPhone->trigger();
    QCOMPARE(inputBoxes.size(), size_t(1));
    QCOMPARE(inputBoxes[0].defaultText, QString("030 1234 5678"));
    QCOMPARE(opened.back(), QByteArray("tel:03012345678"));
  }

  void copyWithoutSpacesOfNothing() {
    Menus::CopyWithoutSpaces("");
    QCOMPARE(QApplication::clipboard()->text(), QString("earlier text"));
    QVERIFY(!mdi->timerClipboard->isActive());
  }

  void dialPrompt_data() {
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<QString>("typed");  // "<cancel>": Cancel
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QByteArray>("url");  // empty: nothing dialled
    QTest::addColumn<bool>("noNumberMessage");
    const QString plain = "Phone number ";
    const QString noPlus = "Phone number (no leading \"+\")";
    QTest::newRow("number as offered") << QByteArray("030 1234") << "030 1234" << plain << QByteArray("tel:0301234")
                                       << false;
    QTest::newRow("leading plus") << QByteArray("+49 30 1234") << "+49 30 1234" << noPlus
                                  << QByteArray("tel:49301234") << false;
    QTest::newRow("brackets, dashes, slashes") << QByteArray("030") << "(030) 123-45/6" << plain
                                               << QByteArray("tel:030123456") << false;
    QTest::newRow("shell characters stay inside the address")
        << QByteArray("030") << "0301234\"; rm -rf ~ & x`id`$HOME" << plain
        << QByteArray("tel:0301234%22%3Brmrf~%26x%60id%60%24HOME") << false;
    QTest::newRow("only brackets and dashes") << QByteArray("030") << "( ) --" << plain << QByteArray() << true;
    QTest::newRow("cancelled") << QByteArray("030") << "<cancel>" << plain << QByteArray() << false;
    QTest::newRow("emptied") << QByteArray("030") << "" << plain << QByteArray() << false;
  }
  void dialPrompt() {
    QFETCH(QByteArray, number);
    QFETCH(QString, typed);
    QFETCH(QString, prompt);
    QFETCH(QByteArray, url);
    QFETCH(bool, noNumberMessage);
    if (typed != "<cancel>") answer = typed;
    MsgBoxScript script;
    if (noNumberMessage) script.expect("No phone number entered!");
    Menus::DialPrompt(number.toStdString(), "Ann Lee");
    QCOMPARE(inputBoxes.size(), size_t(1));
    QCOMPARE(inputBoxes[0].prompt, prompt);
    QCOMPARE(inputBoxes[0].title, QString("Dial"));
    QCOMPARE(inputBoxes[0].defaultText.toUtf8(), number);
    QCOMPARE(opened, url.isEmpty() ? std::vector<QByteArray>{} : std::vector<QByteArray>{url});
    QVE_VERIFY_SCRIPT(script);
    if (noNumberMessage) QCOMPARE(script.buttons(), std::vector<int>{0});
  }

  void dialPromptWithoutNumberAsksNothing() {
    Menus::DialPrompt("", "Ann Lee");
    QVERIFY(inputBoxes.empty());
    QVERIFY(opened.empty());
  }

  void sendMail_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("url");  // empty: message 164
    QTest::newRow("address") << QByteArray("ann.lee@example.com") << QByteArray("mailto:ann.lee@example.com");
    QTest::newRow("blanks around") << QByteArray(" ann@example.com ") << QByteArray("mailto:ann@example.com");
    QTest::newRow("no domain") << QByteArray("ann@") << QByteArray();
    QTest::newRow("quotes and a command") << QByteArray("ann@example.com\" & xterm") << QByteArray();
    QTest::newRow("empty") << QByteArray("") << QByteArray();
  }
  void sendMail() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, url);
    MsgBoxScript script;
    if (url.isEmpty()) script.expect("No correct email address!");
    Menus::SendMail(text.toStdString());
    QCOMPARE(opened, url.isEmpty() ? std::vector<QByteArray>{} : std::vector<QByteArray>{url});
    QVE_VERIFY_SCRIPT(script);
  }

  void openWebsite_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("url");  // empty: nothing opened
    QTest::newRow("web address") << QByteArray("www.example.com") << QByteArray("http://www.example.com");
    QTest::newRow("with a path") << QByteArray("www.example.com/help/index.html")
                                 << QByteArray("http://www.example.com/help/index.html");
    QTest::newRow("quotes and blanks in the path") << QByteArray("www.example.com/a b\"c")
                                                   << QByteArray("http://www.example.com/a%20b%22c");
    QTest::newRow("a command after the address") << QByteArray("www.example.com\" & xterm") << QByteArray();
    QTest::newRow("blank in the host") << QByteArray("www.exa mple.com") << QByteArray();
    QTest::newRow("another scheme smuggled in") << QByteArray("@javascript:alert(1)") << QByteArray();
    QTest::newRow("empty") << QByteArray("") << QByteArray();
  }
  void openWebsite() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, url);
    Menus::OpenWebsite(text.toStdString());
    QCOMPARE(opened, url.isEmpty() ? std::vector<QByteArray>{} : std::vector<QByteArray>{url});
  }
};

QVE_TEST_MAIN(Menus_test)
#include "Menus_test.moc"
