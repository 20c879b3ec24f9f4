// A Qt Quick application of the installed package: it imports the module Tamlor and types into
// a money field, offscreen on the software renderer.
#include <cstdio>

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Loads a window with one money field from inline QML, checks how its text is formatted, then
// types a digit and checks again. Each failed check returns its own exit code, 1 to 5, and success
// returns 0.
Q_IMPORT_QML_PLUGIN(TamlorPlugin)

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick
import Tamlor 1.0
Window {
    visible: true
    width: 200
    height: 40
    TolvekField { objectName: "amount"; width: 160; height: 24; focus: true
                  editStyle: TolvekField.EsMoney; decPlace: 2; text: "1234567.5" }
})");
    // loadData returns nothing, so QML that failed to load shows itself as an empty list of root
    // objects.
    if (engine.rootObjects().isEmpty()) return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    auto* amount = window->findChild<QQuickItem*>(QStringLiteral("amount"));
    if (!amount) return 2;
    const QString shown = amount->property("text").toString();
    if (shown != QStringLiteral("1,234,567.50")) {
        std::fprintf(stderr, "the field shows \"%s\"\n", qPrintable(shown));
        return 3;
    }
    // The key is sent to the window, which passes it to its focus item, so activation and focus
    // come first.
    window->requestActivate();
    if (!QTest::qWaitForWindowActive(window)) return 4;
    amount->forceActiveFocus();
    // With the caret at the start, the 9 lands before the 1 and the groups shift: 1,234,567.50
    // becomes 91,234,567.50.
    amount->setProperty("selStart", 0);
    QTest::keyClick(window, Qt::Key_9);
    const QString typed = amount->property("text").toString();
    if (typed != QStringLiteral("91,234,567.50")) {
        std::fprintf(stderr, "after a 9 the field shows \"%s\"\n", qPrintable(typed));
        return 5;
    }
    std::printf("the installed module Tamlor works: %s\n", qPrintable(typed));
    return 0;
}
