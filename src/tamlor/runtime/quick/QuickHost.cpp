/*
 * Puts a message in front of the user and holds the caller until it is dismissed, and lets a
 * caller run pending events. MsgBox offers the text to handOverMessage first; if that does not
 * take it, the focus window's scene shows it through showDialog. Where there is no such scene, or
 * the dialog cannot be built, the text goes to the warning log.
 */
#include "tamlor/runtime/quick/QuickHost.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtDebug>


namespace tamlor::quick {

QuickHost& QuickHost::shared() {
    static QuickHost host;
    return host;
}

void QuickHost::MsgBox(const std::u16string& prompt) {
    const QString text = toQString(prompt);
    if (handOverMessage(text)) return;
    auto* window = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow());
    if (!window || !qmlEngine(window->contentItem())) {
        qWarning("Tamlor: %s", qPrintable(text));
        return;
    }
    showDialog(*window, text);
}

// The dialog is a Controls Dialog in the window's own scene, shown modal; a nested event loop
// waits for its OK, as the platform's message box returns only once it is closed.
void QuickHost::showDialog(QQuickWindow& window, const QString& text) {
    QQmlEngine* engine = qmlEngine(window.contentItem());
    QQmlComponent component(engine);
    component.setData(QByteArrayLiteral(R"(
import QtQuick
import QtQuick.Controls
Dialog {
    property alias prompt: label.text
    modal: true
    standardButtons: Dialog.Ok
    anchors.centerIn: parent
    Label { id: label }
})"),
                      QUrl(QStringLiteral("qrc:/tamlor/MessageBox.qml")));
    // Between beginCreate and completeCreate the parent, title and prompt are set, so they are in
    // place before the component completes. A null result means the QML did not load, for instance
    // because Controls is not installed.
    QObject* dialog = component.beginCreate(engine->rootContext());
    if (!dialog) {
        qWarning("Tamlor: %s", qPrintable(text));
        return;
    }
    QPointer<QObject> alive(dialog);
    dialog->setParent(window.contentItem());
    dialog->setProperty("parent", QVariant::fromValue(window.contentItem()));
    dialog->setProperty("title", caption());
    dialog->setProperty("prompt", text);
    component.completeCreate();
    QEventLoop loop;
    QObject::connect(dialog, SIGNAL(closed()), &loop, SLOT(quit()));
    // If the window goes while the dialog is open, closed() may not come; destroyed then ends the
    // loop, and alive is null by the delete below.
    QObject::connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    QMetaObject::invokeMethod(dialog, "open");
    loop.exec(QEventLoop::DialogExec);
    if (alive) alive->deleteLater();
}

void QuickHost::DoEvents() { QCoreApplication::processEvents(); }

}  // namespace tamlor::quick
