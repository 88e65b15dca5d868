#include <gtest/gtest.h>

#include <QGuiApplication>

// Rendering text in metafiles needs the fonts that a GUI application sets up; no
// screen is needed, also when the tests are only listed.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
