#pragma once

namespace trazel {

// Qt's own dialogs keep state in a settings file of the user's: the colour
// dialog its custom colours, the file dialogs the folders visited. The program
// keeps nothing between runs, so that file is neither read nor written: the
// state lasts for the run only. Call before the application object is made.
void keep_qt_settings_for_the_run();

}  // namespace trazel
