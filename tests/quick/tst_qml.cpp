// The QML tests of the module Tamlor (qml/tst_*.qml), statically linked in.
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(TamlorPlugin)

QUICK_TEST_MAIN(tamlor)
