#include "shell/FormLayout.h"

#include <QWidget>
#include <algorithm>

#include "platform/twips.h"

namespace FormLayout {

void PlaceTwips(QWidget* control, int left, int top, int width, int height) {
  const QSize hint = control->sizeHint();
  control->setGeometry(qve::TwipsToPixels(left), qve::TwipsToPixels(top),
                       std::max(qve::TwipsToPixels(width), hint.width()),
                       std::max(qve::TwipsToPixels(height), hint.height()));
}

}  // namespace FormLayout
