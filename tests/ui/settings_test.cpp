/*
 * Runs the program that TRAZEL_SETTINGS_RUN names as a child process, in a throwaway home folder
 * that already holds a Qt settings file. Each data row gives the child's arguments, the colour it
 * must print and whether the folder's contents must differ afterwards. The second row lets Qt read
 * and write its file, which shows that the probe can detect both effects the first row rules out.
 */
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace trazel {
namespace {

// A custom colour that an earlier run would have saved: red.
const QByteArray kSavedSettings = "[Qt]\ncustomColors\\0=4294901760\n";

}  // namespace

// A run of the window keeps Qt's dialog state for the run only.
class SettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void run_neither_reads_nor_writes_settings_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("first_custom_color");
    QTest::addColumn<bool>("files_written");
    QTest::newRow("the program's way") << QStringList() << "ffffffff" << false;
    // The check itself sees what Qt does by default.
    QTest::newRow("Qt's default") << QStringList("--qt-defaults") << "ffff0000" << true;
  }
  void run_neither_reads_nor_writes_settings() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, first_custom_color);
    QFETCH(bool, files_written);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString config = home.filePath(".config");
    QVERIFY(QDir().mkpath(config));
    QFile saved(config + "/QtProject.conf");
    QVERIFY(saved.open(QIODevice::WriteOnly));
    saved.write(kSavedSettings);
    saved.close();

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt on Unix looks in XDG_CONFIG_HOME and falls back to .config under HOME; both lead to the
    // same temporary folder here.
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", config);
    run.setProcessEnvironment(environment);
    run.start(TRAZEL_SETTINGS_RUN, arguments);
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    // The saved 4294901760 is 0xffff0000, so a run that reads the file prints ffff0000, while Qt's
    // initial white prints ffffffff.
    QCOMPARE(QString::fromLatin1(run.readAllStandardOutput()).trimmed(), first_custom_color);

    QStringList changed;
    // Without QDir::Hidden the iterator would not enter .config.
    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString path = files.next();
      QFile file(path);
      // A file the run added counts as well as a rewritten one, since its bytes differ from the
      // seed.
      if (!file.open(QIODevice::ReadOnly) || file.readAll() != kSavedSettings) changed << path;
    }
    QCOMPARE(!changed.isEmpty(), files_written);
  }
};

}  // namespace trazel

QTEST_MAIN(trazel::SettingsTest)
#include "settings_test.moc"
