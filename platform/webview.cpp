#include "platform/webview.h"

#include <QLabel>
#include <QPointer>

namespace qve {

// Defined by the web-engine backing (webview_engine.cpp); null when the build has none.
std::unique_ptr<WebView> CreateEngineWebView(const WebViewAddresses& addresses);

namespace {

WebViewFactory& InstalledFactory() {
  static WebViewFactory factory;
  return factory;
}

// Shows a notice in place of pages; every command does nothing.
class UnavailableWebView final : public WebView {
 public:
  UnavailableWebView() : label_(new QLabel(QStringLiteral("No web browser is available on this system."))) {
    label_->setAlignment(Qt::AlignCenter);
  }
  ~UnavailableWebView() override { delete label_.data(); }

  QWidget* Widget() override { return label_; }
  bool Available() const override { return false; }
  void Navigate(const QString&) override {}
  void GoBack() override {}
  void GoForward() override {}
  void Refresh() override {}
  void Stop() override {}
  void GoHome() override {}
  void GoSearch() override {}
  bool Busy() const override { return false; }
  QString LocationName() const override { return QString(); }

 private:
  QPointer<QLabel> label_;
};

}  // namespace

std::unique_ptr<WebView> CreateUnavailableWebView() { return std::make_unique<UnavailableWebView>(); }

std::unique_ptr<WebView> CreateWebView(const WebViewAddresses& addresses) {
  if (InstalledFactory()) return InstalledFactory()(addresses);
  if (auto view = CreateEngineWebView(addresses)) return view;
  return CreateUnavailableWebView();
}

void SetWebViewFactory(WebViewFactory factory) { InstalledFactory() = std::move(factory); }

}  // namespace qve
