// The Qt widget fuzzer: two fields and a line edit on a real window (offscreen), driven by real
// key, input-method, clipboard and mouse events, with the host's handlers of the fields' events
// and signals deleting a field or the whole window, at once or queued (a zero timer, deleteLater),
// writing by code, moving the focus and disabling. Under AddressSanitizer and
// UndefinedBehaviorSanitizer (the sanitized build, or scripts/fuzz.sh) a use of freed memory or
// an abort is a finding; besides, after every step each field still alive has its caret and
// selection within its text and outside every CR LF, and when the window is gone no control
// is left alive.
//
// Besides, the calendar popup: keys typed into it (a date half typed among them), a day clicked,
// a click back into the form that closes it, ReadOnly written through the control or dispatch
// while it is open, and handlers of textChanged and valueChanged after a pick. A field that is
// read-only before and after a step of the user's (no code wrote in it) keeps its text. Under
// LeakSanitizer a leak at the process's end is a finding too.
//
// One input is a byte string, read as: the two fields' settings, the handlers (field, event,
// reaction), then the steps. Past its end every read gives zero. An input that begins with the
// byte 0xFF is read as the driver read it before the popup's steps were added (the seeds of
// then begin with it), without that byte.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "fuzz/FuzzInput.h"
#include "tamlor/platform/Dispatch.h"
#include "tamlor/platform/TextBox.h"
#include "tamlor/runtime/qt/QtForms.h"
#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qt/QtTextBox.h"
#include "tamlor/runtime/qt/QtTolvek.h"
#include "tamlor/value/DateSerial.h"
#include "tamlor/value/Error.h"
#include "tamlor/value/Utf8.h"

namespace {

using namespace tamlor;
using tamlor::fuzz::FuzzInput;

constexpr size_t kMaxSteps = 40;
constexpr size_t kLongestText = 40000;

const char* const kMasks[] = {"", "###-####", "(###)", "##가", "###-##-#####"};

enum class Signal : uint8_t {
    KeyPress, Change, KeyDown, KeyUp, MouseDown, MouseUp, Click, DblClick, TextChanged, EditingFinished,
    ReturnPressed, PropertyChanged, ValueChanged, Count
};
constexpr size_t kLegacySignals = size_t(Signal::ValueChanged);

enum class Reaction : uint8_t {
    DeleteField, DeleteWindow, DeleteFieldQueued, DeleteWindowQueued, DeleteFieldLater, DeleteWindowLater,
    WriteText, MoveFocus, Disable, ChangeStyle, ReadOnlyByTheControl, WriteDateByTheControl, Count
};
constexpr size_t kLegacyReactions = size_t(Reaction::ReadOnlyByTheControl);

// The step kinds of before, and those of the popup.
constexpr size_t kLegacySteps = 12;
constexpr size_t kSteps = 17;

// Keys typed into an open calendar popup: a date typed digit by digit (Qt's calendar shows its
// small editor), moves, a pick by Enter, Esc.
const Qt::Key kPopupKeys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_0, Qt::Key_Right, Qt::Key_Down,
                              Qt::Key_Return, Qt::Key_Escape, Qt::Key_PageUp};

// The keys the user presses, with the text each carries.
struct Key {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char16_t* text;
};

const Key kKeys[] = {
    {Qt::Key_0, Qt::NoModifier, u"0"},          {Qt::Key_1, Qt::NoModifier, u"1"},
    {Qt::Key_5, Qt::NoModifier, u"5"},          {Qt::Key_9, Qt::NoModifier, u"9"},
    {Qt::Key_Minus, Qt::NoModifier, u"-"},      {Qt::Key_Period, Qt::NoModifier, u"."},
    {Qt::Key_A, Qt::NoModifier, u"a"},          {Qt::Key_Space, Qt::NoModifier, u" "},
    {Qt::Key_Backspace, Qt::NoModifier, u"\b"}, {Qt::Key_Delete, Qt::NoModifier, u""},
    {Qt::Key_Return, Qt::NoModifier, u"\r"},    {Qt::Key_Left, Qt::NoModifier, u""},
    {Qt::Key_Right, Qt::ShiftModifier, u""},    {Qt::Key_Home, Qt::NoModifier, u""},
    {Qt::Key_End, Qt::ShiftModifier, u""},      {Qt::Key_Up, Qt::NoModifier, u""},
    {Qt::Key_V, Qt::ControlModifier, u"\x16"},  {Qt::Key_Z, Qt::ControlModifier, u"\x1a"},
    {Qt::Key_Y, Qt::ControlModifier, u"\x19"},  {Qt::Key_X, Qt::ControlModifier, u"\x18"},
    {Qt::Key_C, Qt::ControlModifier, u"\x03"},  {Qt::Key_A, Qt::ControlModifier, u"\x01"},
    {Qt::Key_Insert, Qt::ShiftModifier, u""},   {Qt::Key_Delete, Qt::ShiftModifier, u""},
    {Qt::Key_F4, Qt::NoModifier, u""},          {Qt::Key_Down, Qt::AltModifier, u""},
    {Qt::Key_Escape, Qt::NoModifier, u"\x1b"},  {Qt::Key_Tab, Qt::NoModifier, u"\t"},
};

QString qtext(const std::u16string& text) { return QString::fromStdU16String(text); }

// Qt's own focus change does not survive the deletion of the widget it is giving the focus to
// from a handler of the focus events it sends (QLineEdit's editingFinished has the same limit):
// a host deletes with deleteLater there. The application counts the focus events under way, and
// a handler that would delete at once inside one deletes when the loop comes back instead.
class FuzzApplication final : public QApplication {
public:
    using QApplication::QApplication;
    static int focusEventsUnderWay;

    bool notify(QObject* receiver, QEvent* event) override {
        const bool focus = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut ||
                           event->type() == QEvent::FocusAboutToChange;
        focusEventsUnderWay += focus ? 1 : 0;
        const bool handled = QApplication::notify(receiver, event);
        focusEventsUnderWay -= focus ? 1 : 0;
        return handled;
    }
};

int FuzzApplication::focusEventsUnderWay = 0;

// One application for the process, never destroyed: QTest's devices and the fonts outlive any
// order of destruction at exit. What the font library keeps then is named in lsan.supp.
void ensureApplication() {
    static QApplication* const application = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "tamlor_fuzz_qt";
        static char* argv[] = {name, nullptr};
        return new FuzzApplication(argc, argv);
    }();
    (void)application;
}

// The open calendar popup's calendar: the one shown top-level window with a calendar in it.
QCalendarWidget* popupCalendar() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        if (auto* calendar = window->findChild<QCalendarWidget*>(QString(), Qt::FindDirectChildrenOnly)) return calendar;
    }
    return nullptr;
}

bool isLegacy(std::span<const uint8_t> data) { return !data.empty() && data[0] == 0xFF; }

class Session {
public:
    explicit Session(std::span<const uint8_t> data)
        : data_(data), legacy_(isLegacy(data)), in_(legacy_ ? data.subspan(1) : data) {
        host_.setErrorHandler([](const std::exception&) {});  // errors of user events are allowed
        host_.setMessageHandler([](const QString&, const QString&) {});
        // Any day the fuzzer runs, "today" is the same: noon of 10 April 2016.
        host_.setNow(dateSerial({2016, 4, 10}) + 0.5);
        auto* layout = new QVBoxLayout(window_);
        for (auto& field : fields_) {
            field = new qt::Tolvek(host_, window_);
            layout->addWidget(field);
        }
        other_ = new QLineEdit(window_);
        layout->addWidget(other_);
        window_->show();
    }

    ~Session() {
        delete window_.data();
        settle();
        if (ctlTolvek::liveCount() != 0) finding("a control outlived its window");
        QGuiApplication::clipboard()->clear();
    }

    void run() {
        for (auto& field : fields_) configure(field);
        const size_t handlers = in_.below(8);
        for (size_t i = 0; i < handlers; ++i) connectHandler();
        for (size_t step = 0; step < kMaxSteps && !in_.empty() && window_; ++step) {
            const ReadOnlyTexts before = readOnlyTexts();
            codeWrote_ = false;
            oneStep();
            check(before);
        }
    }

private:
    template <class Work>
    void guarded(Work&& work) {
        try {
            work();
        } catch (const Error&) {
            // A member's documented error, raised to its caller.
        }
    }

    void configure(qt::Tolvek* field) {
        const int style = int(in_.below(5));
        guarded([&] {
            field->setEditStyle(tamlor::eumEditStyle(style));
            if (style == esNumeric) field->setMask(QString::fromUtf8(kMasks[in_.below(std::size(kMasks))]));
            if (style == esMoney) field->setDecPlace(int(in_.below(3)));
            if (in_.oneIn(4)) field->setMaxBytes(int(in_.below(20)));
            if (style == esDate) field->setCalendarPopup(in_.oneIn(2));
        });
    }

    qt::Tolvek* fieldAt(uint8_t which) { return fields_[which % 2]; }

    void react(Reaction reaction, const QPointer<qt::Tolvek>& field) {
        if (!field) return;
        const QPointer<QWidget> window = window_;
        if (FuzzApplication::focusEventsUnderWay > 0) {
            if (reaction == Reaction::DeleteField) reaction = Reaction::DeleteFieldQueued;
            if (reaction == Reaction::DeleteWindow) reaction = Reaction::DeleteWindowQueued;
        }
        switch (reaction) {
        case Reaction::DeleteField: delete field.data(); break;
        case Reaction::DeleteWindow: delete window.data(); break;
        case Reaction::DeleteFieldQueued: QTimer::singleShot(0, [field] { delete field.data(); }); break;
        case Reaction::DeleteWindowQueued: QTimer::singleShot(0, [window] { delete window.data(); }); break;
        case Reaction::DeleteFieldLater: field->deleteLater(); break;
        case Reaction::DeleteWindowLater:
            if (window) window->deleteLater();
            break;
        case Reaction::WriteText:
            codeWrote_ = true;
            guarded([&] { field->setText(QStringLiteral("12\n34")); });
            break;
        case Reaction::MoveFocus:
            if (other_) other_->setFocus(Qt::TabFocusReason);
            break;
        case Reaction::Disable: field->QWidget::setEnabled(false); break;
        case Reaction::ChangeStyle:
            codeWrote_ = true;
            guarded([&] { field->setEditStyle(esMultiLineText); });
            break;
        case Reaction::ReadOnlyByTheControl: guarded([&] { field->control().setReadOnly(true); }); break;
        case Reaction::WriteDateByTheControl:
            codeWrote_ = true;
            guarded([&] { field->control().setText(u"2024/05/19"); });
            break;
        case Reaction::Count: break;
        }
    }

    // A handler that reacts once, the first time its event comes.
    void connectHandler() {
        const QPointer<qt::Tolvek> field = fieldAt(in_.byte());
        const auto signal = Signal(in_.below(legacy_ ? kLegacySignals : size_t(Signal::Count)));
        const auto reaction = Reaction(in_.below(legacy_ ? kLegacyReactions : size_t(Reaction::Count)));
        const auto once = std::make_shared<bool>(false);
        const auto fire = [this, field, reaction, once, signal] {
            if (*once) return;
            *once = true;
            if (std::getenv("TAMLOR_FUZZ_TRACE")) std::fprintf(stderr, "signal %d reaction %d\n", int(signal), int(reaction));
            react(reaction, field);
        };
        qt::Tolvek* f = field.data();
        switch (signal) {
        case Signal::KeyPress: QObject::connect(f, &qt::Tolvek::KeyPress, [fire](qint16&) { fire(); }); break;
        case Signal::Change: QObject::connect(f, &qt::Tolvek::Change, fire); break;
        case Signal::KeyDown: QObject::connect(f, &qt::Tolvek::KeyDown, [fire](qint16&, qint16&) { fire(); }); break;
        case Signal::KeyUp: QObject::connect(f, &qt::Tolvek::KeyUp, [fire](qint16&, qint16&) { fire(); }); break;
        case Signal::MouseDown:
            QObject::connect(f, &qt::Tolvek::MouseDown, [fire](qint16&, qint16&, float&, float&) { fire(); });
            break;
        case Signal::MouseUp:
            QObject::connect(f, &qt::Tolvek::MouseUp, [fire](qint16&, qint16&, float&, float&) { fire(); });
            break;
        case Signal::Click: QObject::connect(f, &qt::Tolvek::Click, fire); break;
        case Signal::DblClick: QObject::connect(f, &qt::Tolvek::DblClick, fire); break;
        case Signal::TextChanged: QObject::connect(f, &qt::Tolvek::textChanged, fire); break;
        case Signal::EditingFinished: QObject::connect(f, &qt::Tolvek::editingFinished, fire); break;
        case Signal::ReturnPressed: QObject::connect(f, &qt::Tolvek::returnPressed, fire); break;
        case Signal::PropertyChanged: QObject::connect(f, &qt::Tolvek::PropertyChanged, fire); break;
        case Signal::ValueChanged: QObject::connect(f, &qt::Tolvek::valueChanged, fire); break;
        case Signal::Count: break;
        }
    }

    void sendKey(QWidget* target, const Key& key) {
        const QPointer<QWidget> alive(target);
        const QString text = QString::fromStdU16String(key.text);
        QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, text);
        QApplication::sendEvent(target, &press);
        if (!alive) return;
        QKeyEvent release(QEvent::KeyRelease, key.key, key.modifiers, text);
        QApplication::sendEvent(target, &release);
    }

    // A click, or a double click, one event at a time: a handler may delete the box between them.
    static void click(QWidget* box, QPoint at, bool twice) {
        const QPointer<QWidget> alive(box);
        QTest::mousePress(box, Qt::LeftButton, {}, at);
        if (alive) QTest::mouseRelease(box, Qt::LeftButton, {}, at);
        if (!twice || !alive) return;
        QTest::mousePress(box, Qt::LeftButton, {}, at);
        if (!alive) return;
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(at), box->mapToGlobal(QPointF(at)), Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &doubleClick);
        if (alive) QTest::mouseRelease(box, Qt::LeftButton, {}, at);
    }

    void oneStep() {
        const QPointer<qt::Tolvek> field = fieldAt(in_.byte());
        const size_t kind = in_.below(legacy_ ? kLegacySteps : kSteps);
        if (!field) {
            settle();
            return;
        }
        QWidget* const box = field;
        const QPoint at(int(in_.below(120)), int(in_.below(24)));
        switch (kind) {
        case 0:
        case 1:
        case 2: sendKey(box, kKeys[in_.below(std::size(kKeys))]); break;
        case 3: {  // a character of another script, as an input method delivers it
            const std::u16string text = in_.text(2, 8);
            QInputMethodEvent event(in_.oneIn(2) ? QStringLiteral("ㄱ") : QString(), {});
            event.setCommitString(qtext(text));
            QApplication::sendEvent(box, &event);
            break;
        }
        case 4: {
            const bool digits = in_.oneIn(3);
            const size_t length = in_.below(kLongestText);
            QGuiApplication::clipboard()->setText(digits ? QString(qsizetype(length), QLatin1Char('7'))
                                                         : qtext(in_.text(6, kLongestText)));
            break;
        }
        case 5: click(box, at, false); break;
        case 6: click(box, at, true); break;
        case 7: QTest::mousePress(box, in_.oneIn(3) ? Qt::RightButton : Qt::LeftButton, {}, at); break;
        case 8: {
            const QPointer<QWidget> alive(box);
            QTest::mouseMove(box, at);
            if (alive) QTest::mouseRelease(box, Qt::LeftButton, {}, at);
            break;
        }
        case 9:
            if (in_.oneIn(2)) {
                box->setFocus(Qt::TabFocusReason);
            } else if (other_) {
                other_->setFocus(Qt::TabFocusReason);
            }
            break;
        case 10:
            codeWrote_ = true;
            guarded([&] {
                switch (in_.below(6)) {
                case 0: field->setText(qtext(in_.text(4, kLongestText))); break;
                case 1: field->setEditStyle(tamlor::eumEditStyle(in_.below(5))); break;
                case 2: field->setSelStart(int(in_.u16())); break;
                case 3: field->setSelLength(int(in_.u16())); break;
                case 4: field->setCalendarPopup(in_.oneIn(2)); break;
                default: field->setEnabled(!in_.oneIn(3)); break;
                }
            });
            break;
        case 12: popupKey(kPopupKeys[in_.below(std::size(kPopupKeys))]); break;
        case 13: {
            const int row = int(in_.below(6));
            const int column = int(in_.below(7));
            clickADay(row, column);
            break;
        }
        case 14:  // back into the form: its window active again, the box clicked
            if (window_) window_->activateWindow();
            settle();
            if (field) click(field, at, false);
            break;
        case 15:
            guarded([&] {
                const bool on = !in_.oneIn(3);
                if (in_.oneIn(2)) {
                    field->control().setReadOnly(on);
                } else {
                    PutPropertyByName(field->control(), u"ReadOnly", Variant::boolean(on));
                }
            });
            break;
        case 16:
            codeWrote_ = true;
            guarded([&] { field->control().setText(in_.oneIn(2) ? u"2024/05/17" : u"2016-04-10"); });
            break;
        default: settle(); break;
        }
        // What Qt's loop would do next: queued work, deferred deletes, renders.
        if (in_.oneIn(2)) settle();
    }

    // A key to the open popup: to the widget with the focus when it is the popup's, else to the
    // calendar's days, where Qt's calendar takes typed dates.
    static void popupKey(Qt::Key key) {
        QCalendarWidget* calendar = popupCalendar();
        if (!calendar) return;
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != calendar->window()) target = calendar->findChild<QTableView*>();
        if (!target) return;
        const QPointer<QWidget> alive(target);
        const QString text = key >= Qt::Key_0 && key <= Qt::Key_9 ? QString(QChar(char16_t(key))) : QString();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        if (!alive) return;
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
    }

    // A click on a day of the open popup: row and column of the month's grid of days.
    static void clickADay(int row, int column) {
        QCalendarWidget* calendar = popupCalendar();
        auto* days = calendar ? calendar->findChild<QTableView*>() : nullptr;
        if (!days || !days->model()) return;
        const QRect cell = days->visualRect(days->model()->index(1 + row, column));
        QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, cell.center());
    }

    static void settle() {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The texts of the fields that are read-only now (empty for the others).
    using ReadOnlyTexts = std::array<std::optional<std::u16string>, 2>;
    ReadOnlyTexts readOnlyTexts() const {
        ReadOnlyTexts texts;
        for (size_t i = 0; i < 2; ++i) {
            if (fields_[i] && fields_[i]->control().ReadOnly()) texts[i] = fields_[i]->textBox().Text();
        }
        return texts;
    }

    void check(const ReadOnlyTexts& before) {
        const ReadOnlyTexts after = readOnlyTexts();
        for (size_t i = 0; i < 2; ++i) {
            if (!codeWrote_ && before[i] && after[i] && *before[i] != *after[i]) {
                finding("a read-only field written by the user");
            }
        }
        for (const QPointer<qt::Tolvek>& field : fields_) {
            if (!field) continue;
            const std::u16string text = field->textBox().Text();
            const size_t start = size_t(field->SelStart()), length = size_t(field->SelLength());
            if (start > text.size() || length > text.size() - start) finding("a selection outside its text");
            if (isInsideLineBreak(text, start) || isInsideLineBreak(text, start + length)) {
                finding("an end of the selection between CR and LF");
            }
        }
    }

    [[noreturn]] void finding(const std::string& what) { fuzz::reportFinding("qt", what, data_); }

    std::span<const uint8_t> data_;
    const bool legacy_;  // read as before the popup's steps
    FuzzInput in_;
    bool codeWrote_ = false;  // code wrote a text in this step (a handler, a member)
    qt::QtHost host_;
    qt::QtWindows windows_{host_};  // the popups' window system, on the session's clock
    QPointer<QWidget> window_ = new QWidget;
    QPointer<qt::Tolvek> fields_[2];
    QPointer<QLineEdit> other_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ensureApplication();
    {
        Session session({data, size});
        session.run();
    }
    return 0;
}
