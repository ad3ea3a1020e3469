#pragma once
// Runs a form modally. Tests install a driver that works the shown form and closes it,
// so nothing waits for a person.
#include <functional>

class QWidget;

namespace qve {

// Shows the form modally and returns when it is hidden or closed. A QDialog runs its
// own exec(); any other widget runs a local event loop.
void RunModal(QWidget* form);

using ModalDriver = std::function<void(QWidget* form)>;
// The driver is called with the form shown; when it returns and the form is still
// visible, the form is hidden. An empty driver restores real modality.
void SetModalDriver(ModalDriver driver);

}  // namespace qve
