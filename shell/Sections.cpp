#include "shell/Sections.h"

#include <QTreeWidget>
#include <algorithm>
#include <map>

#include "store/CONTROLS.h"

namespace Sections {

uint8_t CurrentSection = 0;
int32_t UnlockedSections = 0;
bool ShowPrivate = false;
bool CalReload = false;

namespace {

std::map<int16_t, SectionFactory>& Factories() {
  static std::map<int16_t, SectionFactory> factories;
  return factories;
}

}  // namespace

void RegisterSectionFactory(int16_t code, SectionFactory factory) { Factories()[code] = std::move(factory); }

SectionWindow* CreateSectionWindow(int16_t code) {
  const auto it = Factories().find(code);
  if (it == Factories().end() || !it->second) return nullptr;
  return it->second();
}

QTreeWidgetItem* SelectFoundRow(QTreeWidget* list, int32_t fPK) {
  if (list == nullptr) return nullptr;
  const int rows = list->topLevelItemCount();
  if (rows == 0) return nullptr;
  const int k = std::clamp(CONTROLS::ListItemIndexFromTag(list, qve::Variant(fPK)).value_or(1), 1, rows);
  QTreeWidgetItem* row = list->topLevelItem(k - 1);
  list->setCurrentItem(row);
  row->setSelected(true);
  list->scrollToItem(list->topLevelItem(k > 2 && k < rows ? k : k - 1));
  return row;
}

}  // namespace Sections
