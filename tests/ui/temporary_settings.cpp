// Linked into every window test: the test reads and writes its settings in a
// folder of its own, removed when it ends, never in the user's.
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace {

struct TemporarySettingsFolder {
  TemporarySettingsFolder() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path())); }
  QTemporaryDir folder;
};

const TemporarySettingsFolder settings_folder;

}  // namespace
