// The column lock: while a window is hooked its column dividers can be neither dragged
// nor double-clicked and it opens no context menu of its own; unhooking gives both back.
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "shell/HookListview.h"
#include "support/test_main.h"

namespace {

// A list view of three columns, 100 pixels each, the first with a long entry.
std::unique_ptr<QTreeWidget> MakeGrid() {
  auto grid = std::make_unique<QTreeWidget>();
  grid->setColumnCount(3);
  grid->setHeaderLabels({"Category", "Credit", "Debit"});
  grid->header()->setStretchLastSection(false);
  new QTreeWidgetItem(grid.get(), QStringList{"Household and garden, monthly total", "120.00", "80.00"});
  for (int i = 0; i < 3; ++i) grid->header()->resizeSection(i, 100);
  grid->resize(400, 200);
  grid->show();
  return grid;
}

// The point on the divider at the right edge of the section, in the header's viewport.
QPoint DividerOf(QHeaderView* header, int section) {
  return {header->sectionViewportPosition(section) + header->sectionSize(section) - 1, header->height() / 2};
}

void DragDivider(QHeaderView* header, int section, int by) {
  const QPoint from = DividerOf(header, section);
  QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(header->viewport(), from + QPoint(by / 2, 0));
  QTest::mouseMove(header->viewport(), from + QPoint(by, 0));
  QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(by, 0));
}

void DoubleClickDivider(QHeaderView* header, int section) {
  QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, DividerOf(header, section));
}

// Counts the context-menu requests that reach the widget.
int ContextMenuRequests(QWidget* widget, QWidget* target) {
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  QSignalSpy spy(widget, &QWidget::customContextMenuRequested);
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(target, &event);
  return int(spy.count());
}

}  // namespace

class HookListview_test : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { HookListview::Unhook(HookListview::HookedWindow()); }

  void dividerDragHeldWhileHooked() {
    auto grid = MakeGrid();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    QHeaderView* header = grid->header();
    HookListview::Hook(grid.get());
    DragDivider(header, 0, 40);
    QCOMPARE(header->sectionSize(0), 100);
    DoubleClickDivider(header, 0);
    QCOMPARE(header->sectionSize(0), 100);
    // The program itself still sizes its columns.
    header->resizeSection(1, 70);
    QCOMPARE(header->sectionSize(1), 70);

    HookListview::Unhook(grid.get());
    DragDivider(header, 0, 40);
    QCOMPARE(header->sectionSize(0), 140);
    DoubleClickDivider(header, 0);
    QVERIFY2(header->sectionSize(0) > 140, "double-click on the divider fits the column again");
  }

  void contextMenuSwallowedWhileHooked() {
    QLineEdit line("secret");
    QTextEdit notes;
    notes.setPlainText("notes");
    for (auto [widget, target] : {std::pair<QWidget*, QWidget*>{&line, &line}, {&notes, notes.viewport()}}) {
      QCOMPARE(ContextMenuRequests(widget, target), 1);
      HookListview::Hook(widget);
      QCOMPARE(ContextMenuRequests(widget, target), 0);
      HookListview::Unhook(widget);
      QCOMPARE(ContextMenuRequests(widget, target), 1);
    }
  }

  // One window at a time: hooking another releases the first; a second hook of the same
  // window or an unhook of another changes nothing.
  void oneWindowAtATime() {
    auto grid = MakeGrid();
    QLineEdit line;
    HookListview::Hook(grid.get());
    HookListview::Hook(grid.get());
    QCOMPARE(HookListview::HookedWindow(), static_cast<QWidget*>(grid.get()));
    HookListview::Unhook(&line);
    QCOMPARE(HookListview::HookedWindow(), static_cast<QWidget*>(grid.get()));
    QCOMPARE(grid->header()->sectionResizeMode(0), QHeaderView::Fixed);

    HookListview::Hook(&line);
    QCOMPARE(HookListview::HookedWindow(), static_cast<QWidget*>(&line));
    QCOMPARE(grid->header()->sectionResizeMode(0), QHeaderView::Interactive);
    QCOMPARE(ContextMenuRequests(grid.get(), grid->viewport()), 1);
    HookListview::Unhook(&line);
    QVERIFY(HookListview::HookedWindow() == nullptr);
    HookListview::Unhook(nullptr);
  }

  // The lock holds the sections the user could resize and gives each its own mode back;
  // columns added while hooked are held too.
  void sectionModesComeBack() {
    auto grid = MakeGrid();
    QHeaderView* header = grid->header();
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    HookListview::Hook(grid.get());
    QCOMPARE(header->sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(header->sectionResizeMode(2), QHeaderView::Stretch);
    grid->setColumnCount(4);
    QCOMPARE(header->sectionResizeMode(3), QHeaderView::Fixed);
    HookListview::Unhook(grid.get());
    QCOMPARE(header->sectionResizeMode(0), QHeaderView::Interactive);
    QCOMPARE(header->sectionResizeMode(1), QHeaderView::Interactive);
    QCOMPARE(header->sectionResizeMode(2), QHeaderView::Stretch);
    QCOMPARE(header->sectionResizeMode(3), QHeaderView::Interactive);
  }

  void destroyedWindowIsNoLongerHooked() {
    auto grid = MakeGrid();
    HookListview::Hook(grid.get());
    grid.reset();
    QVERIFY(HookListview::HookedWindow() == nullptr);
    QLineEdit line;
    HookListview::Hook(&line);
    QCOMPARE(HookListview::HookedWindow(), static_cast<QWidget*>(&line));
  }
};

QVE_TEST_MAIN(HookListview_test)
#include "HookListview_test.moc"
