#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace qve::clipboard {
namespace {

QClipboard* Board() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr; }

}  // namespace

bool HasText() {
  QClipboard* board = Board();
  if (!board) return false;
  const QMimeData* data = board->mimeData();
  return data && data->hasText();
}

QString GetText() {
  QClipboard* board = Board();
  return board ? board->text() : QString();
}

void SetText(const QString& text) {
  QClipboard* board = Board();
  if (!board) return;
  auto* data = new QMimeData;
  data->setText(text);
  data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
  board->setMimeData(data);
}

void Clear() {
  if (QClipboard* board = Board()) board->clear();
}

}  // namespace qve::clipboard
