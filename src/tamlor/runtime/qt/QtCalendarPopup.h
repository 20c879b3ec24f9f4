// The date field's calendar from the keyboard: with the field in the date style, Alt+Down and F4
// open frmCalendar under it on the field's date, as they open a QComboBox's list; a pick writes
// the field's Text, and Esc closes the popup (both are the popup's own).
#pragma once

#include <memory>

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include "tamlor/value/Export.h"

class QWidget;

namespace tamlor {
class Dispatchable;
class frmCalendar;
}

namespace tamlor::qt {

class QtWindows;
class Tolvek;

class CalendarPopup final : public QObject {
public:
    // Watches the field's box for the keys; the field outlives this.
    explicit CalendarPopup(Tolvek& field);
    // Closes the popup if it is open.
    ~CalendarPopup() override;

    // Opens the popup, closing one still open from before; an error goes to the host's handler.
    void open();
    // The field's textChanged and valueChanged for a pick that wrote it, at once.
    static void announcePick(Tolvek& field);
    // Closes the popup unless its field is still a date field that the user can reach and edit:
    // in the date style, not read-only, enabled and shown.
    void closeUnlessDateField();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The popup's window went: after a pick, Enter or Esc (the popup still the active window, or
    // none), the field's window is activated again with the focus in the field; after another
    // window became active, the focus stays where the user put it.
    void popupHidden();

    Tolvek& field_;
    QPointer<QWidget> shown_;  // the popup's window while it is shown
    // What the popup writes into: the field's control, while it is in the date style.
    std::unique_ptr<Dispatchable> target_;
    std::unique_ptr<frmCalendar> calendar_;
    int swallowedRelease_ = 0;  // the key whose press opened the popup, until its release
};

// Where a popup of a size opens for a field (both in global coordinates): under the field, or
// above it when only there is room; moved inside the available area at the sides, and inside it
// altogether when neither above nor below has room.
TAMLOR_QT_API QPoint popupPlacement(const QRect& field, QSize size, const QRect& available);
// The same on the screen that holds the field, in its available geometry (device-independent
// pixels, so at every scale factor).
TAMLOR_QT_API QPoint popupPlacement(const QWidget& field, QSize size);

// The window system of the popups: the QtWindows the application installed on this thread, or
// else one made at the first use and kept installed for the thread's life.
QtWindows& popupWindows();

}  // namespace tamlor::qt
