#pragma once

namespace trazel {

// Qt's own texts (the dialogs' titles, buttons and labels) in the user's language,
// from the translations that come with Qt. The program's own texts beside them
// (the open dialog's preview button) are in Spanish when Qt's texts are, and in
// English otherwise. Call once the application object exists.
void install_user_language();

}  // namespace trazel
