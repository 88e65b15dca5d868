#pragma once

#include <QObject>

class QWidget;

namespace trazel {

// A window that stays on top of every other covers the program's own modal dialogs too,
// and the user could use neither while such a dialog is up. From this call on, the window
// steps out of the way while any modal dialog of the program shows: hidden when the first
// one comes up, back at its place when the last one has gone (asking the window system not
// to give it the focus).
void step_aside_for_modal_dialogs(QWidget& window);

}  // namespace trazel
