#pragma once

class QDialog;

namespace trazel {

// Qt brings a dialog up centred over its window and then pushes it back onto the screen, so a
// window smaller than the dialog (the main window before a picture is loaded, or with a small
// one) puts the dialog up and to the left of it, near the screen's corner where the window
// starts. From this call on, a dialog larger than its window, or one that would not fit on the
// screen centred over it, comes up in the middle of the window's screen instead; a dialog that
// fits over its window keeps Qt's place.
void come_up_in_view(QDialog& dialog);

}  // namespace trazel
