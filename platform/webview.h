#pragma once
// A web page view for the built-in browser: navigation, the toolbar's commands, whether a
// page is loading and the name of the page shown. The program's view is backed by the
// desktop's web engine when the build has one, and otherwise shows that no browser is
// available; tests install a scripted view through SetWebViewFactory.
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace qve {

class WebView {
 public:
  virtual ~WebView() = default;

  // The control to place in a window (owned by the view).
  virtual QWidget* Widget() = 0;
  // False for the stand-in that cannot show pages.
  virtual bool Available() const = 0;

  virtual void Navigate(const QString& address) = 0;
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;
  virtual void Refresh() = 0;
  virtual void Stop() = 0;
  virtual void GoHome() = 0;    // the view's home page
  virtual void GoSearch() = 0;  // the view's search page
  // True while a page loads.
  virtual bool Busy() const = 0;
  // The title of the page shown, or its address while it has none.
  virtual QString LocationName() const = 0;

  // Called whenever the page's name changes (a new title, or the end of a load).
  std::function<void()> TitleChanged;

 protected:
  void NotifyTitleChanged() {
    if (TitleChanged) TitleChanged();
  }
};

// The pages that GoHome and GoSearch open.
struct WebViewAddresses {
  QString home;
  QString search;
};

using WebViewFactory = std::function<std::unique_ptr<WebView>(const WebViewAddresses& addresses)>;

// A new view from the installed factory, else the program's own.
std::unique_ptr<WebView> CreateWebView(const WebViewAddresses& addresses);
// Replaces the program's view (tests); an empty factory restores it.
void SetWebViewFactory(WebViewFactory factory);
// The stand-in view that shows no pages and says so.
std::unique_ptr<WebView> CreateUnavailableWebView();
// True when the build holds the web engine.
bool WebEngineBuilt();

}  // namespace qve
