#pragma once
// A scripted web view: records every command, and its busy state and page name are set by
// the test. Install() makes every new view a FakeWebView and keeps a pointer to the last.
#include <QLabel>
#include <QPointer>
#include <QStringList>

#include "platform/webview.h"

class FakeWebView final : public qve::WebView {
 public:
  explicit FakeWebView(const qve::WebViewAddresses& addresses) : addresses(addresses), widget_(new QLabel) {}
  ~FakeWebView() override {
    if (Last() == this) Last() = nullptr;
    delete widget_.data();
  }

  QWidget* Widget() override { return widget_; }
  bool Available() const override { return true; }
  void Navigate(const QString& address) override { calls << "Navigate " + address; }
  void GoBack() override { calls << "GoBack"; }
  void GoForward() override { calls << "GoForward"; }
  void Refresh() override { calls << "Refresh"; }
  void Stop() override { calls << "Stop"; }
  void GoHome() override { calls << "GoHome"; }
  void GoSearch() override { calls << "GoSearch"; }
  bool Busy() const override { return busy; }
  QString LocationName() const override { return locationName; }

  // As the engine does when a page's title arrives.
  void ChangeTitle(const QString& name) {
    locationName = name;
    NotifyTitleChanged();
  }

  static FakeWebView*& Last() {
    static FakeWebView* last = nullptr;
    return last;
  }
  static void Install() {
    qve::SetWebViewFactory([](const qve::WebViewAddresses& addresses) {
      auto view = std::make_unique<FakeWebView>(addresses);
      Last() = view.get();
      return std::unique_ptr<qve::WebView>(std::move(view));
    });
  }

  qve::WebViewAddresses addresses;
  QStringList calls;
  bool busy = false;
  QString locationName;

 private:
  QPointer<QLabel> widget_;
};
