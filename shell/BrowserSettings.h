#pragma once
// Settings of the built-in browser, read from the program's settings
// (QSettings "Zendrevo"/"Quorvane"). Each is read afresh, so a changed value applies the
// next time a window opens.
#include <QString>

namespace BrowserSettings {

// The browser's first page ("Browser/StartAddress"); the maker's web address while the
// setting is absent. An empty value opens the browser without a page.
QString StartAddress();
// The browser's home page ("Browser/HomeAddress"); the maker's web address by default.
QString HomeAddress();
// The browser's search page ("Browser/SearchAddress").
QString SearchAddress();
inline constexpr const char* kDefaultSearchAddress = "https://duckduckgo.com/";

}  // namespace BrowserSettings
