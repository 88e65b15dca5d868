#pragma once

class QFileDialog;

namespace trazel {

// A file dialog's name box offers the matching names in a popup list, a window of
// its own that holds the mouse while it shows. The names of a folder arrive some
// time after they are typed, so the list can come up after Enter has closed the
// dialog, over the main window, and eat the next click. From this call on, the
// list closes with the dialog and cannot come up again until the dialog shows. A folder
// typed and entered keeps the dialog up, and its list waits for the next key typed.
void close_popups_with(QFileDialog& dialog);

}  // namespace trazel
