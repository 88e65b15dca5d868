#pragma once

class QFileDialog;

namespace trazel {

// While a name is typed, a file dialog selects in its list the file that the text
// names so far; when its name box does not hold the application's focus yet (the
// dialog is typed into as soon as it shows, before the window system has made it
// active), it then writes that file's bare name over the typed text, and a path into
// another folder turns into a name in the folder shown. From this call on, the
// dialog leaves the typed text as it stands.
//
// The dialog's accept prefers the list's selection to the typed text, so a file
// clicked in the list and then typed over would be the one saved or replaced. From
// this call on, a selection that no longer names what the box holds is dropped as the
// text changes: whatever was typed or clicked last is the dialog's choice.
void keep_typed_names(QFileDialog& dialog);

}  // namespace trazel
