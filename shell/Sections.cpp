#include "shell/Sections.h"

#include <map>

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

}  // namespace Sections
