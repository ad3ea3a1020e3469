// The web view backed by Qt WebEngine, built only where the engine is installed.
#include "platform/webview.h"

#ifdef QVE_HAVE_WEBENGINE

#include <QPointer>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEngineView>

namespace qve {

namespace {

class EngineWebView final : public WebView {
 public:
  explicit EngineWebView(const WebViewAddresses& addresses) : addresses_(addresses), view_(new QWebEngineView) {
    QObject::connect(view_, &QWebEngineView::loadStarted, view_, [this] { busy_ = true; });
    QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this](bool) {
      busy_ = false;
      NotifyTitleChanged();
    });
    QObject::connect(view_, &QWebEngineView::titleChanged, view_, [this](const QString&) { NotifyTitleChanged(); });
  }
  ~EngineWebView() override { delete view_.data(); }

  QWidget* Widget() override { return view_; }
  bool Available() const override { return true; }
  void Navigate(const QString& address) override { Open(address); }
  void GoBack() override { view_->back(); }
  void GoForward() override { view_->forward(); }
  void Refresh() override { view_->reload(); }
  void Stop() override {
    view_->stop();
    busy_ = false;
  }
  void GoHome() override { Open(addresses_.home); }
  void GoSearch() override { Open(addresses_.search); }
  bool Busy() const override { return busy_; }
  QString LocationName() const override {
    const QString title = view_->title();
    return title.isEmpty() ? view_->url().toString() : title;
  }

 private:
  void Open(const QString& address) {
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    if (!url.isValid() || url.isEmpty()) return;
    // Busy from the request on, so the caption reads "Working..." before the engine starts.
    busy_ = true;
    view_->setUrl(url);
  }

  WebViewAddresses addresses_;
  QPointer<QWebEngineView> view_;
  bool busy_ = false;
};

}  // namespace

std::unique_ptr<WebView> CreateEngineWebView(const WebViewAddresses& addresses) {
  return std::make_unique<EngineWebView>(addresses);
}

bool WebEngineBuilt() { return true; }

}  // namespace qve

#else

namespace qve {

std::unique_ptr<WebView> CreateEngineWebView(const WebViewAddresses&) { return nullptr; }

bool WebEngineBuilt() { return false; }

}  // namespace qve

#endif
