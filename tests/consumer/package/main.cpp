// The harness around the README's example: the README's C++ blocks run inside main, on a window
// named `form`, and then the harness checks what the README says of the fields they make.
#include "readme_includes.inc"

#include <cstdio>

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace {

int failures = 0;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "the README's example: %s does not hold\n", what);
        ++failures;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    QWidget* form = &window;

#include "readme_body.inc"

    window.show();
    check(QTest::qWaitForWindowExposed(&window), "the form shows");
    check(amount->Text() == QStringLiteral("1,234.50"), "the amount shows 1,234.50");
    check(shownAmount == QStringLiteral("1,234.50"), "textChanged carries the amount's text");

    int shownWindows = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) shownWindows += top != &window && top->isVisible();
    check(shownWindows == 1, "the calendar popup is open");

    check(messages.size() == 1, "the message of SetDate on a text field reaches the handler");

    // Back to the form, which the popup had left, and into the code field.
    window.activateWindow();
    check(QTest::qWaitForWindowActive(&window), "the form is active again");
    code->setFocus();
    QTest::keyClicks(code->focusProxy(), QStringLiteral("ab c-1"));
    check(code->Text() == QStringLiteral("ABC-1"), "the code field upper-cases and refuses blanks");

    std::printf("%s\n", failures == 0 ? "ok" : "failed");
    return failures == 0 ? 0 : 1;
}
