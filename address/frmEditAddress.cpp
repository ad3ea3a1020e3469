#include "address/frmEditAddress.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

#include "platform/cp1252.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "shell/FormLayout.h"
#include "shell/frmEditCategories.h"
#include "store/CATEGORIES.h"
#include "store/CONTROLS.h"
#include "store/GlobalShared.h"
#include "store/LanguageUS.h"
#include "store/Startvariables.h"

namespace {

using namespace Address;

constexpr int kMsgNameMissing = 15;
constexpr int kMsgDiscard = 20;

// The label boxes' entries in the order they are offered, as ComLabelCodes.
constexpr std::array<int, 9> kLabelOrder = {1, 2, 8, 3, 5, 9, 6, 7, 4};
// The codes a new contact's slots 1 to 9 start with.
constexpr std::array<int, 9> kDefaultLabels = {1, 2, 8, 6, 3, 5, 5, 9, 4};

// The editor whose secure typing hook is held; the hook tells it that a key was typed.
QPointer<frmEditAddress> g_typingEditor;

// Secure typing writes the typed characters into the box itself, so no key press reaches
// the editor: the procedure counts them as typed keys.
int32_t EditorKeyboardProc(int32_t code, uintptr_t message, intptr_t event) {
  const int32_t result = LowLevelKeys::SecureKeyboardProc(code, message, event);
  if (result == -1 && message == qve::WM_KEYDOWN && g_typingEditor) g_typingEditor->KeyTyped = true;
  return result;
}

QString Text(const std::string& bytes) { return qve::FromBytes(bytes); }
std::string Bytes(const QString& text) { return qve::ToBytes(text); }

// Places a control at exact twips; its height grows to what its font needs, its width
// stays (the boxes sit side by side).
void Place(QWidget* w, int left, int top, int width, int height) {
  const int minHeight = w->fontMetrics().height() + 6;
  w->setGeometry(qve::TwipsToPixels(left), qve::TwipsToPixels(top), qve::TwipsToPixels(width),
                 std::max(qve::TwipsToPixels(height), minHeight));
}

// A caption of its text's width, vertically centred on a box of 285 twips at top.
QLabel* Caption(QWidget* parent, const QString& text, int left, int top) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(qve::TwipsToPixels(left), qve::TwipsToPixels(top), l->sizeHint().width(),
                 std::max(qve::TwipsToPixels(285), l->sizeHint().height()));
  return l;
}

QFrame* Frame(QWidget* parent, const char* name, const QString& caption, const char* family, int left, int top,
              int width, int height) {
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  f->setFrameShape(caption.isEmpty() ? QFrame::NoFrame : QFrame::StyledPanel);
  QFont font(family);
  font.setPointSizeF(9.75);
  f->setFont(font);
  f->setGeometry(qve::TwipsToPixels(left), qve::TwipsToPixels(top), qve::TwipsToPixels(width),
                 qve::TwipsToPixels(height));
  if (!caption.isEmpty()) {
    auto* c = new QLabel(caption, f);
    c->setObjectName(QString(name) + "Caption");
    QFont bold = font;
    bold.setBold(true);
    c->setFont(bold);
    QPalette p = c->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    c->setPalette(p);
    c->move(qve::TwipsToPixels(90), 1);
    c->resize(c->sizeHint());
  }
  return f;
}

QLineEdit* Box(QWidget* parent, const char* name, int left, int top, int width, int height = 285) {
  auto* b = new QLineEdit(parent);
  b->setObjectName(name);
  Place(b, left, top, width, height);
  return b;
}

QPlainTextEdit* StreetBox(QWidget* parent, const char* name) {
  auto* b = new QPlainTextEdit(parent);
  b->setObjectName(name);
  b->setTabChangesFocus(true);
  b->setLineWrapMode(QPlainTextEdit::NoWrap);
  return b;
}

QString TextOf(const QWidget* w) {
  if (const auto* line = qobject_cast<const QLineEdit*>(w)) return line->text();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return plain->toPlainText();
  return QString();
}

}  // namespace

frmEditAddress::frmEditAddress(QCheckBox* recordChanged, QComboBox* windowFilter, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      secureTyping(this, &EditorKeyboardProc),
      recordChanged_(recordChanged),
      windowFilter_(windowFilter) {
  setObjectName("frmEditAddress");
  setWindowTitle("Edit Address");
  BuildControls();
  WatchChanges();
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  Form_Load();
}

frmEditAddress::~frmEditAddress() {
  secureTyping.Remove();
  if (g_typingEditor == this) g_typingEditor = nullptr;
}

// ---------------------------------------------------------------------------------------
// Building the window

void frmEditAddress::BuildControls() {
  setFixedSize(qve::TwipsToPixels(10920), qve::TwipsToPixels(6240));
  fraMain = new QFrame(this);
  fraMain->setObjectName("fraMain");
  fraMain->setFrameShape(QFrame::NoFrame);
  fraMain->setGeometry(rect());
  BuildName();
  BuildAddress();
  BuildCom();
  BuildNote();
  BuildPersonal();
  BuildUser();
  BuildBottom();
  // The tab order starts in the first name, where the editor opens.
  ctlFirstName->setFocus();
}

void frmEditAddress::BuildName() {
  fraName = Frame(fraMain, "fraName", "Name", "Verdana", 45, 105, 3555, 2355);
  ctlFirstName = Box(fraName, "ctlFirstName", 1005, 255, 2415);
  ctlLastName = Box(fraName, "ctlLastName", 1005, 585, 2415);
  ctlTitle = Box(fraName, "ctlTitle", 1005, 915, 1110);
  ctlSuffix = Box(fraName, "ctlSuffix", 2955, 915, 465);
  ctlJobTitle = Box(fraName, "ctlJobTitle", 1005, 1275, 2415);
  ctlCompanyName = Box(fraName, "ctlCompanyName", 1005, 1590, 2415);
  ctlFileAs = new QComboBox(fraName);
  ctlFileAs->setObjectName("ctlFileAs");
  ctlFileAs->setEditable(true);
  ctlFileAs->setInsertPolicy(QComboBox::NoInsert);
  Place(ctlFileAs, 855, 1920, 2565, 315);
  Caption(fraName, "First", 90, 255);
  Caption(fraName, "Last", 90, 585);
  Caption(fraName, "Title", 90, 915);
  Caption(fraName, "Suffix", 2200, 915);
  Caption(fraName, "Job Title:", 90, 1275);
  Caption(fraName, "Company", 90, 1590);
  Caption(fraName, "File as:", 90, 1935);
}

void frmEditAddress::BuildAddress() {
  fraAddress = Frame(fraMain, "fraAddress", "Address", "MS Sans Serif", 45, 2460, 3555, 2475);
  const std::array<const char*, 3> options = {"Home", "Business", "Other"};
  const std::array<int, 3> lefts = {150, 1140, 2340};
  for (int i = 0; i < 3; ++i) {
    ctlAddress[size_t(i)] = new QRadioButton(options[size_t(i)], fraAddress);
    ctlAddress[size_t(i)]->setObjectName(QString("ctlAddress%1").arg(i));
    ctlAddress[size_t(i)]->move(qve::TwipsToPixels(lefts[size_t(i)]), qve::TwipsToPixels(330));
    ctlAddress[size_t(i)]->resize(ctlAddress[size_t(i)]->sizeHint());
    connect(ctlAddress[size_t(i)], &QRadioButton::clicked, this, [this, i] { ctlAddress_Click(i); });
  }
  ctlAddress[0]->setChecked(true);
  ctlHomeAddressStreet = StreetBox(fraAddress, "ctlHomeAddressStreet");
  Place(ctlHomeAddressStreet, 840, 795, 2490, 465);
  ctlHomeAddressCity = Box(fraAddress, "ctlHomeAddressCity", 840, 1305, 2490);
  ctlHomeAddressPostalCode = Box(fraAddress, "ctlHomeAddressPostalCode", 840, 1635, 975);
  ctlHomeAddressState = Box(fraAddress, "ctlHomeAddressState", 2880, 1635, 450);
  ctlHomeAddressCountry = Box(fraAddress, "ctlHomeAddressCountry", 840, 1965, 2490);
  // The other groups are hidden and small until ShowAddressFields lays them out.
  ctlBusinessAddressStreet = StreetBox(fraAddress, "ctlBusinessAddressStreet");
  ctlBusinessAddressCity = Box(fraAddress, "ctlBusinessAddressCity", 0, 0, 100);
  ctlBusinessAddressPostalCode = Box(fraAddress, "ctlBusinessAddressPostalCode", 0, 0, 100);
  ctlBusinessAddressState = Box(fraAddress, "ctlBusinessAddressState", 0, 0, 100);
  ctlBusinessAddressCountry = Box(fraAddress, "ctlBusinessAddressCountry", 0, 0, 100);
  ctlOtherAddressStreet = StreetBox(fraAddress, "ctlOtherAddressStreet");
  ctlOtherAddressCity = Box(fraAddress, "ctlOtherAddressCity", 0, 0, 100);
  ctlOtherAddressPostalCode = Box(fraAddress, "ctlOtherAddressPostalCode", 0, 0, 100);
  ctlOtherAddressState = Box(fraAddress, "ctlOtherAddressState", 0, 0, 100);
  ctlOtherAddressCountry = Box(fraAddress, "ctlOtherAddressCountry", 0, 0, 100);
  for (int f = fBusinessAddressStreet; f < fHomeAddressStreet; ++f) FieldBox(f)->hide();
  for (int f = fOtherAddressStreet; f < fOtherAddressStreet + 5; ++f) FieldBox(f)->hide();
  Caption(fraAddress, "Street", 90, 795);
  Caption(fraAddress, "City", 90, 1305);
  Caption(fraAddress, "Zip", 90, 1635);
  auto* state = Caption(fraAddress, "State/Prov", 0, 1635);
  // Right-aligned against the state box, which is narrow.
  state->move(qve::TwipsToPixels(2880) - state->width() - 4, state->y());
  Caption(fraAddress, "Country", 90, 1965);
}

void frmEditAddress::BuildCom() {
  fraCom = Frame(fraMain, "fraCom", "Com", "Verdana", 3690, 105, 3885, 3360);
  for (int n = 0; n < kComs; ++n) {
    const int top = 315 + 330 * n;
    auto* option = new QRadioButton(fraCom);
    option->setObjectName(QString("DisplayCom%1").arg(n));
    option->setGeometry(qve::TwipsToPixels(150), qve::TwipsToPixels(top), qve::TwipsToPixels(360),
                        qve::TwipsToPixels(315));
    DisplayCom[size_t(n)] = option;
    connect(option, &QRadioButton::clicked, this, [this, n] { DisplayCom_Click(n); });
    auto* label = new QComboBox(fraCom);
    label->setObjectName(QString("ctlComLabel%1").arg(n + 1));
    for (int code : kLabelOrder) label->addItem(Text(ComLabelText(code)), code);
    Place(label, 555, top, 1110, 315);
    ctlComLabel[size_t(n)] = label;
    ctlCom[size_t(n)] = Box(fraCom, qPrintable(QString("ctlCom%1").arg(n + 1)), 1770, top, 1995);
  }
  // Where this machine's font needs a wider label box to show "Website", the value boxes
  // give up the room.
  const int labelWidth = std::max(ctlComLabel[0]->width(), ctlComLabel[0]->sizeHint().width());
  for (int n = 0; n < kComs; ++n) {
    QComboBox* label = ctlComLabel[size_t(n)];
    label->resize(labelWidth, label->height());
    QLineEdit* value = ctlCom[size_t(n)];
    const int left = std::max(value->x(), label->x() + labelWidth + 4);
    value->setGeometry(left, value->y(), fraCom->width() - left - 6, value->height());
  }
  DisplayCom[0]->setChecked(true);
}

void frmEditAddress::BuildNote() {
  fraNote = Frame(fraMain, "fraNote", "Note", "Verdana", 3660, 3630, 5025, 2505);
  ctlNotes = new QPlainTextEdit(fraNote);
  ctlNotes->setObjectName("ctlNotes");
  ctlNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ctlNotes->setTabChangesFocus(true);
  Place(ctlNotes, 150, 360, 4695, 2040);
}

void frmEditAddress::BuildPersonal() {
  fraPersonal = Frame(fraMain, "fraPersonal", QString(), "Verdana", 7680, 2430, 3135, 2250);
  ctlGovernmentIDNumber = Box(fraPersonal, "ctlGovernmentIDNumber", 945, 180, 2070);
  ctlSpouse = Box(fraPersonal, "ctlSpouse", 945, 510, 2070);
  ctlChildren = Box(fraPersonal, "ctlChildren", 945, 840, 2070);
  ctlBirthday = Box(fraPersonal, "ctlBirthday", 1905, 1245, 1110);
  int captionsRight = 0;
  for (auto [text, top] : {std::pair{"ID Number", 180}, {"Spouse", 510}, {"Children", 840}}) {
    QLabel* caption = Caption(fraPersonal, text, 30, top);
    captionsRight = std::max(captionsRight, caption->x() + caption->width());
  }
  // The boxes move right of their captions where the font needs more room.
  for (QLineEdit* box : {ctlGovernmentIDNumber, ctlSpouse, ctlChildren}) {
    const int left = std::max(box->x(), captionsRight + 4);
    box->setGeometry(left, box->y(), fraPersonal->width() - left - 4, box->height());
  }
  Caption(fraPersonal, "Birthday", 945, 1245);
  Caption(fraPersonal, "Gender", 945, 1650);
  // The gender options are kept as the window has them; the record's Gender field has
  // no control, so they edit nothing.
  optMale = new QRadioButton("M", fraPersonal);
  optMale->setObjectName("optMale");
  optMale->move(qve::TwipsToPixels(1905), qve::TwipsToPixels(1650));
  optMale->resize(optMale->sizeHint());
  optFemale = new QRadioButton("F", fraPersonal);
  optFemale->setObjectName("optFemale");
  optFemale->move(qve::TwipsToPixels(2500), qve::TwipsToPixels(1650));
  optFemale->resize(optFemale->sizeHint());
}

void frmEditAddress::BuildUser() {
  fraUser = Frame(fraMain, "fraUser", "User Defined", "MS Sans Serif", 7680, 780, 3150, 1635);
  const std::array<int, 4> tops = {300, 630, 945, 1260};
  for (int i = 0; i < 4; ++i) {
    ctlUser[size_t(i)] = Box(fraUser, qPrintable(QString("ctlUser%1").arg(i + 1)), 1140, tops[size_t(i)], 1875);
    lblUserDef[size_t(i)] = new QLabel(QString("User%1").arg(i + 1), fraUser);
    lblUserDef[size_t(i)]->setObjectName(QString("lblUserDef%1").arg(i));
    lblUserDef[size_t(i)]->setGeometry(qve::TwipsToPixels(60), qve::TwipsToPixels(tops[size_t(i)]),
                                       qve::TwipsToPixels(1060), qve::TwipsToPixels(285));
  }
}

void frmEditAddress::BuildBottom() {
  Caption(fraMain, "Category", 7680, 255);
  ctlCategory = new QComboBox(fraMain);
  ctlCategory->setObjectName("ctlCategory");
  Place(ctlCategory, 8505, 240, 1980, 315);
  cmdEditCat = new QPushButton("...", fraMain);
  cmdEditCat->setObjectName("cmdEditCat");
  cmdEditCat->setGeometry(qve::TwipsToPixels(10550), qve::TwipsToPixels(240), qve::TwipsToPixels(315),
                          qve::TwipsToPixels(315));
  ctlPrivate = new QCheckBox("Private", fraMain);
  ctlPrivate->setObjectName("ctlPrivate");
  ctlPrivate->move(qve::TwipsToPixels(9300), qve::TwipsToPixels(4920));
  ctlPrivate->resize(ctlPrivate->sizeHint());
  cmdOK = new QPushButton("OK", fraMain);
  cmdOK->setObjectName("cmdOK");
  FormLayout::PlaceTwips(cmdOK, 9840, 5640, 945, 405);
  cmdEsc = new QPushButton("Esc", fraMain);
  cmdEsc->setObjectName("cmdEsc");
  FormLayout::PlaceTwips(cmdEsc, 135, 5655, 960, 420);
  for (QPushButton* b : {cmdOK, cmdEsc, cmdEditCat}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  ctlComDisplay = new QLineEdit(fraMain);
  ctlComDisplay->setObjectName("ctlComDisplay");
  ctlComDisplay->hide();
  ctlID = new QLineEdit(fraMain);
  ctlID->setObjectName("ctlID");
  ctlID->hide();
  connect(cmdOK, &QPushButton::clicked, this, &frmEditAddress::cmdOK_Click);
  connect(cmdEsc, &QPushButton::clicked, this, &frmEditAddress::cmdEsc_Click);
  connect(cmdEditCat, &QPushButton::clicked, this, &frmEditAddress::cmdEditCat_Click);
}

// Every change of a control's content, by the user or by code, sets its change flag.
void frmEditAddress::WatchChanges() {
  for (int f = fPriority; f <= fCom1 + 8; ++f) {
    QWidget* box = FieldBox(f);
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
      connect(line, &QLineEdit::textChanged, this, [this, line] { MarkChanged(line); });
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
      connect(plain, &QPlainTextEdit::textChanged, this, [this, plain] { MarkChanged(plain); });
    }
  }
  connect(ctlNotes, &QPlainTextEdit::textChanged, this, [this] { MarkChanged(ctlNotes); });
  connect(ctlPrivate, &QCheckBox::toggled, this, [this] { MarkChanged(ctlPrivate); });
  for (QComboBox* label : ctlComLabel) {
    connect(label, &QComboBox::currentIndexChanged, this, [this, label] { MarkChanged(label); });
  }
  connect(ctlFileAs, &QComboBox::editTextChanged, this, [this] {
    if (!fillingFileAs_) MarkChanged(ctlFileAs);
  });
  connect(ctlComDisplay, &QLineEdit::textChanged, this, [this] { MarkChanged(ctlComDisplay); });
  connect(ctlCategory, &QComboBox::currentIndexChanged, this, [this] { MarkChanged(ctlCategory); });
}

// ---------------------------------------------------------------------------------------
// The transfer

QWidget* frmEditAddress::FieldBox(int field) const {
  switch (field) {
    case fTitle: return ctlTitle;
    case fFirstName: return ctlFirstName;
    case fLastName: return ctlLastName;
    case fSuffix: return ctlSuffix;
    case fCompanyName: return ctlCompanyName;
    case fJobTitle: return ctlJobTitle;
    case fBusinessAddressStreet: return ctlBusinessAddressStreet;
    case int(fBusinessAddressStreet) + int(partCity): return ctlBusinessAddressCity;
    case int(fBusinessAddressStreet) + int(partState): return ctlBusinessAddressState;
    case int(fBusinessAddressStreet) + int(partPostalCode): return ctlBusinessAddressPostalCode;
    case int(fBusinessAddressStreet) + int(partCountry): return ctlBusinessAddressCountry;
    case fHomeAddressStreet: return ctlHomeAddressStreet;
    case int(fHomeAddressStreet) + int(partCity): return ctlHomeAddressCity;
    case int(fHomeAddressStreet) + int(partState): return ctlHomeAddressState;
    case int(fHomeAddressStreet) + int(partPostalCode): return ctlHomeAddressPostalCode;
    case int(fHomeAddressStreet) + int(partCountry): return ctlHomeAddressCountry;
    case fOtherAddressStreet: return ctlOtherAddressStreet;
    case int(fOtherAddressStreet) + int(partCity): return ctlOtherAddressCity;
    case int(fOtherAddressStreet) + int(partState): return ctlOtherAddressState;
    case int(fOtherAddressStreet) + int(partPostalCode): return ctlOtherAddressPostalCode;
    case int(fOtherAddressStreet) + int(partCountry): return ctlOtherAddressCountry;
    case fBirthday: return ctlBirthday;
    case fChildren: return ctlChildren;
    case fGovernmentIDNumber: return ctlGovernmentIDNumber;
    case fSpouse: return ctlSpouse;
    default: break;
  }
  if (field >= fUser1 && field < fUser1 + 4) return ctlUser[size_t(field - fUser1)];
  if (field >= fCom1 && field < fCom1 + kComs) return ctlCom[size_t(field - fCom1)];
  return nullptr;
}

QString frmEditAddress::FieldText(int field) const { return TextOf(FieldBox(field)); }

void frmEditAddress::SetFieldText(int field, const QString& text) {
  QWidget* box = FieldBox(field);
  if (auto* line = qobject_cast<QLineEdit*>(box)) {
    line->setText(text);
    line->setCursorPosition(0);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
    plain->setPlainText(text);
  }
}

Address::ContactEditorValues frmEditAddress::Values() const {
  ContactEditorValues v;
  v.privateChecked = ctlPrivate->isChecked();
  for (int f = fPriority; f <= fCom1 + 8; ++f) {
    if (FieldBox(f) != nullptr) v.text[size_t(f)] = Bytes(FieldText(f));
  }
  v.text[fNotes] = Bytes(ctlNotes->toPlainText());
  for (int n = 0; n < kComs; ++n) {
    const QComboBox* box = ctlComLabel[size_t(n)];
    const int chosen = box->currentIndex();
    if (chosen >= 0) v.comLabel[size_t(n)] = box->itemData(chosen).toInt();
  }
  v.comDisplay = Bytes(ctlComDisplay->text());
  const int chosen = ctlCategory->currentIndex();
  v.categoryItemData = ctlCategory->count() == 0 ? 0 : ctlCategory->itemData(chosen < 0 ? 0 : chosen).toInt();
  v.categoryTextEmpty = ctlCategory->currentText().isEmpty();
  v.fileAs = Bytes(ctlFileAs->currentText());
  v.id = Bytes(ctlID->text());
  return v;
}

void frmEditAddress::SetComLabel(int slot, int code) {
  QComboBox* box = ctlComLabel[size_t(slot)];
  const int index = box->findData(code);
  box->setCurrentIndex(index < 0 ? 0 : index);
}

void frmEditAddress::SelectDisplayCom(int k) { DisplayCom[size_t(k)]->setChecked(true); }

void frmEditAddress::NoteFilled() { filledNames_ = Names(); }

void frmEditAddress::ClearChangeFlags() { changed_.clear(); }

Address::FileAsNames frmEditAddress::Names() const {
  return {ctlLastName->text(), ctlFirstName->text(), ctlCompanyName->text(), ctlHomeAddressCity->text()};
}

// ---------------------------------------------------------------------------------------
// Operations

void frmEditAddress::RemoveFileAsItems(int kind) {
  for (int i = ctlFileAs->count() - 1; i >= 0; --i) {
    if (ctlFileAs->itemData(i).toInt() == kind) ctlFileAs->removeItem(i);
  }
}

void frmEditAddress::FillFileAs() {
  const FileAsNames names = Names();
  const QString before = ctlFileAs->currentText();
  // The kind to keep: the entry that the text equals; right after a fill (no entries
  // yet) the kind whose candidate of the filled names equals the stored File-as.
  int keep = 0;
  for (int i = 0; i < ctlFileAs->count(); ++i) {
    if (!before.isEmpty() && ctlFileAs->itemText(i) == before) {
      keep = ctlFileAs->itemData(i).toInt();
      break;
    }
  }
  if (keep == 0 && filledNames_) keep = FileAsKindOf(*filledNames_, before);
  // A File-as of the user's own stays while the names it was stored with are unchanged.
  const bool keepCustom = keep == 0 && !before.isEmpty() && filledNames_ && *filledNames_ == names;
  if (keep == 0) keep = kFileAsFirstKind;

  fillingFileAs_ = true;
  for (int kind = kFileAsFirstKind; kind <= kFileAsLastKind; ++kind) RemoveFileAsItems(kind);
  ctlFileAs->setEditText(QString());
  QString shown;
  if (!names.last.isEmpty() || !names.first.isEmpty() || !names.company.isEmpty()) {
    const auto candidates = FileAsCandidates(names);
    const int kind = FileAsKindShown(names, keep);
    for (size_t i = 0; i < candidates.size(); ++i) {
      if (!candidates[i].isEmpty()) ctlFileAs->addItem(candidates[i], int(i) + kFileAsFirstKind);
    }
    shown = keepCustom ? before : candidates[size_t(kind - kFileAsFirstKind)];
  }
  ctlFileAs->setEditText(shown);
  fillingFileAs_ = false;
  if (shown != before) MarkChanged(ctlFileAs);
}

void frmEditAddress::ShowAddressFields(int kind) {
  if (kind < 0 || kind > 2) return;
  if (!ctlAddress[size_t(kind)]->isChecked()) ctlAddress[size_t(kind)]->setChecked(true);
  const std::array<int, 3> firsts = {fHomeAddressStreet, fBusinessAddressStreet, fOtherAddressStreet};
  for (int g = 0; g < 3; ++g) {
    for (int part = 0; part < 5; ++part) {
      QWidget* box = FieldBox(firsts[size_t(g)] + part);
      box->setGeometry(FieldBox(fHomeAddressStreet + part)->geometry());
      box->setVisible(g == kind);
    }
  }
}

// ---------------------------------------------------------------------------------------
// Handlers

void frmEditAddress::Form_Load() {
  KeyTyped = false;
  for (int i = 0; i < 4; ++i) lblUserDef[size_t(i)]->setText(Text(Startvariables::UserFieldLabels[size_t(i)]));
}

void frmEditAddress::Form_Activate() {
  KeyTyped = false;
  g_typingEditor = this;
  secureTyping.Install();
}

void frmEditAddress::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmEditAddress::HideEditor() {
  secureTyping.Remove();
  hide();
}

void frmEditAddress::hideEvent(QHideEvent* event) {
  secureTyping.Remove();
  QDialog::hideEvent(event);
}

void frmEditAddress::done(int result) {
  secureTyping.Remove();
  QDialog::done(result);
}

void frmEditAddress::reject() { cmdEsc_Click(); }

void frmEditAddress::cmdOK_Click() {
  // Ctrl+Enter reaches OK without the focus leaving the birthday: it is checked here.
  if (!ctlBirthday_Validate()) {
    ctlBirthday->setFocus();
    return;
  }
  if (ctlFileAs->currentText().isEmpty()) FillFileAs();
  if (ctlFileAs->currentText().isEmpty()) {
    qve::MsgBox(LanguageUS::GetText(kMsgNameMissing), qve::vbOKOnly);
    return;
  }
  if (recordChanged_ != nullptr) recordChanged_->setChecked(true);
  HideEditor();
}

void frmEditAddress::cmdEsc_Click() {
  if (KeyTyped && qve::MsgBox(LanguageUS::GetText(kMsgDiscard), qve::vbYesNo) == qve::vbNo) return;
  if (recordChanged_ != nullptr) recordChanged_->setChecked(false);
  HideEditor();
}

void frmEditAddress::cmdEditCat_Click() {
  // The hook goes while the category dialog has the keys; the activation afterwards
  // installs it again and clears KeyTyped.
  secureTyping.Remove();
  Global::CategorySection = kSection;
  frmEditCategories::ShowModal(this);
  ctlCategory->clear();
  CATEGORIES::FillCategoryList(CATEGORIES::ListControl(ctlCategory), kSection, false, true);
  ctlCategory->setCurrentIndex(CONTROLS::ListIndexFromItemData(ctlCategory, qve::Variant(Global::NewCategoryId)));
  if (windowFilter_ != nullptr) {
    const QSignalBlocker quiet(windowFilter_);  // the contact list is not reloaded
    windowFilter_->clear();
    CATEGORIES::FillCategoryList(CATEGORIES::ListControl(windowFilter_), kSection, true, true);
    windowFilter_->setCurrentIndex(0);
  }
  if (isActiveWindow()) Form_Activate();
}

void frmEditAddress::ctlAddress_Click(int index) { ShowAddressFields(index); }

void frmEditAddress::DisplayCom_Click(int index) {
  if (!isVisible()) return;
  ctlComDisplay->setText(QString::number(index));
  MarkChanged(ctlComDisplay);
}

bool frmEditAddress::ctlBirthday_Validate() { return !Global::CheckDateField(ctlBirthday); }

void frmEditAddress::ctlLastName_CtrlDown() {
  const QString last = ctlLastName->text();
  if (!ctlFileAs->currentText().contains(last, Qt::CaseSensitive) &&
      last.size() - ctlLastName->selectedText().size() > 0) {
    FillFileAs();
  }
}

// The window sees every key first: typed characters, Ctrl+Enter, and the Ctrl key in
// the last name; leaving the names rebuilds the File-as, leaving the birthday checks it.
bool frmEditAddress::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
          (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        cmdOK_Click();
        return true;
      }
      if (key->key() == Qt::Key_Escape) {
        cmdEsc_Click();
        return true;
      }
      if (watched == ctlLastName && key->key() == Qt::Key_Control) ctlLastName_CtrlDown();
      if (!key->text().isEmpty() && key->text().at(0).isPrint()) KeyTyped = true;
      break;
    }
    case QEvent::FocusOut:
      if (watched == ctlFirstName || watched == ctlLastName) FillFileAs();
      if (watched == ctlBirthday && isVisible() && !ctlBirthday_Validate()) {
        // The focus stays in the box until it holds a date or nothing.
        QMetaObject::invokeMethod(ctlBirthday, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
      }
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}
