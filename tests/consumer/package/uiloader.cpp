// A form loaded at run time, as an application built against the installed package loads one:
// QUiLoader finds the widget through the installed Designer plugin, and the fields it makes are
// the application's own tamlor::qt::Tolvek, on the application's host, whose handlers take the
// messages and errors. Built with every installed header and strict warnings, without Qt's
// keywords.
#include "installed_headers.inc"

#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QBuffer>
#include <QUiLoader>
#include <QWidget>

namespace {

int failures = 0;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "a form loaded by QUiLoader: %s does not hold\n", what);
        ++failures;
    }
}

const char kForm[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Payment</class>
 <widget class="QWidget" name="Payment">
  <layout class="QVBoxLayout" name="layout">
   <item>
    <widget class="tamlor::qt::Tolvek" name="amount">
     <property name="EditStyle"><enum>tamlor::qt::Tolvek::esMoney</enum></property>
     <property name="DecPlace"><number>2</number></property>
    </widget>
   </item>
  </layout>
 </widget>
 <customwidgets>
  <customwidget>
   <class>tamlor::qt::Tolvek</class>
   <extends>QWidget</extends>
   <header>tamlor/runtime/qt/QtTolvek.h</header>
  </customwidget>
 </customwidgets>
</ui>
)";

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::vector<QString> messages;
    std::vector<std::string> errors;
    tamlor::qt::QtHost::shared().setMessageHandler([&](const QString& prompt, const QString&) {
        messages.push_back(prompt);
    });
    tamlor::qt::QtHost::shared().setErrorHandler([&](const std::exception& error) { errors.push_back(error.what()); });

    QUiLoader loader;
    check(loader.availableWidgets().contains(QStringLiteral("tamlor::qt::Tolvek")), "the plugin offers the widget");
    QByteArray form(kForm);
    QBuffer buffer(&form);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<QWidget> window(loader.load(&buffer));
    check(window != nullptr, "the form loads");
    if (!window) return 1;

    auto* amount = window->findChild<tamlor::qt::Tolvek*>(QStringLiteral("amount"));
    check(amount != nullptr, "findChild finds the application's class");
    QObject* loaded = window->findChild<QObject*>(QStringLiteral("amount"));
    check(loaded && loaded->metaObject() == &tamlor::qt::Tolvek::staticMetaObject, "the meta-object is the application's");
    if (!amount) return 1;
    check(&amount->host() == &tamlor::qt::QtHost::shared(), "the field is on the application's host");
    check(amount->EditStyle() == tamlor::esMoney && amount->DecPlace() == 2, "the form's settings are applied");

    // A refusal message and an error reach the application's handlers: no box blocks the program.
    amount->setProperty("Align", 2);
    check(messages.size() == 1, "the message of Align 2 on a money field reaches the handler");
    amount->setProperty("value", QStringLiteral("twelve"));
    check(errors.size() == 1, "the error of a value that is no amount reaches the handler");

    std::printf("%s\n", failures == 0 ? "ok" : "failed");
    return failures == 0 ? 0 : 1;
}
