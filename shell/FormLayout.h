#pragma once
// Placing controls by the twips of their forms. Where this machine's fonts need more room
// than the form gives a control, the control grows to its size hint; the position stays.
class QWidget;

namespace FormLayout {

// Sets the control's geometry from twips (left, top, width, height), grown to its size
// hint where that is larger.
void PlaceTwips(QWidget* control, int left, int top, int width, int height);

}  // namespace FormLayout
