#pragma once
// The system clipboard's text: test, get, set and clear. Every call is safe without an
// application object or a clipboard (it then does nothing and reports no text). Text this
// program puts there is marked as secret, so clipboard managers keep it out of their
// history ("x-kde-passwordManagerHint" = "secret").
#include <QString>

namespace qve::clipboard {

bool HasText();
QString GetText();
void SetText(const QString& text);
void Clear();

}  // namespace qve::clipboard
