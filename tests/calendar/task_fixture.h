#pragma once
// The To Do tests' world: a real store file as the main database with a key pool, the
// main window over a fake store, scripted message boxes, a fixed today (2024-04-30) and
// tasks planted through the task record's own save.
#include <QComboBox>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QtTest>
#include <initializer_list>
#include <memory>
#include <utility>

#include "calendar/TaskRecord.h"
#include "calendar/frmTodo.h"
#include "platform/clock.h"
#include "platform/modal.h"
#include "shell/PlaceholderSections.h"
#include "shell/ShellWindows.h"
#include "shell/frmMDI.h"
#include "store/CATEGORIES.h"
#include "store/CRY.h"
#include "store/Startvariables.h"
#include "support/fake_store.h"
#include "support/main_window_fixture.h"
#include "support/msgbox_script.h"
#include "support/store_file.h"

inline double Day(int y, int m, int d) { return qve::DateToSerial(QDate(y, m, d)); }
inline const QDate kToday(2024, 4, 30);

struct TaskWorld {
  std::unique_ptr<StoreFile> file;
  std::unique_ptr<MainWindowOverFakeStore> main;

  TaskWorld() {
    qve::clock::SetFixed(QDateTime(kToday, QTime(10, 0)));
    Sections::CurrentSection = 0;
    Sections::UnlockedSections = 0;
    Sections::ShowPrivate = false;
    Startvariables::ShowCompletedTasks = 0;
    Startvariables::TodoLastCategory = -1;
    Startvariables::InitialCategoryListing = 0;
    file = std::make_unique<StoreFile>();
    file->openAsMain();
    LoadRandomKeyPool();
    main = std::make_unique<MainWindowOverFakeStore>();
  }
  ~TaskWorld() {
    qve::SetModalDriver(nullptr);
    main.reset();
    file.reset();
    CRY::WipeBytes(CRY::KeyPoolBytes);
    qve::clock::UseRealClock();
  }

  frmTodo* Todo() const { return main->mdi->ActiveSection<frmTodo>(); }
  frmTodo* Open() {
    main->mdi->SelectOptSection(Sections::kTodo);
    return Todo();
  }
};

// Stores a task and gives its key.
inline int32_t Plant(const std::string& description, int16_t priority = TaskRecord::kNormal, double due = 0,
                     bool completed = false, bool isPrivate = false, int16_t category = 0,
                     const std::string& note = "") {
  TaskRecord::Task t;
  t.description = description;
  t.priority = priority;
  t.hasDueDate = due != 0;
  t.dueDate = due;
  t.completed = completed;
  t.completionDate = completed ? Day(2024, 4, 1) : 0;
  t.isPrivate = isPrivate;
  t.category = category;
  t.note = note;
  t.hasNote = !note.empty();
  TaskRecord::FieldTable fields;
  TaskRecord::SaveTask(t, 0, fields);
  return t.key;
}

// Stores the to-do section's category list.
inline void PlantCategories(std::initializer_list<std::pair<const char*, int>> entries) {
  QComboBox box;
  for (const auto& [name, number] : entries) box.addItem(name, number);
  CATEGORIES::SaveCategories(&box, TaskRecord::kSection);
}

// The texts of the list's entries, column by column.
inline QStringList Row(const QTreeWidget* list, int row) {
  QStringList texts;
  const QTreeWidgetItem* item = list->topLevelItem(row);
  for (int c = 0; c < list->columnCount(); ++c) texts << item->text(c);
  return texts;
}

inline QStringList Descriptions(const QTreeWidget* list, int column = 0) {
  QStringList texts;
  for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(column);
  return texts;
}

inline int32_t TagOf(const QTreeWidgetItem* item) { return item->data(0, Qt::UserRole).toString().toInt(); }

inline QString Selected(const QTreeWidget* list) {
  const auto items = list->selectedItems();
  return items.isEmpty() ? QString() : items.first()->text(0);
}
