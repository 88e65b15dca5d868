#pragma once

class QDialog;

namespace trazel {

// Qt brings a dialog up centred over its window and then pushes it back onto the screen, so a
// window smaller than the dialog near a corner of the screen (where the main window starts)
// puts the dialog into that corner. From this call on, a dialog that would not fit on the
// screen centred over its window comes up in the middle of the window's screen instead; one
// that fits keeps Qt's place.
void come_up_in_view(QDialog& dialog);

}  // namespace trazel
