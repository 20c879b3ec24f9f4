/*
 * Joins a control to its page element: the surface creates the text box, keeps size and enabled
 * state, and carries events out and their arguments back. The field passes keys to the box or
 * opens the calendar popup.
 */
#include "WebField.h"

#include "tamlor/value/Error.h"
#include "WebBridge.h"

namespace tamlor::web {

// --- The surface -------------------------------------------------------------------------------------

TextBox& WebSurface::createTextBox(const TextBoxDesign& design) {
    box_ = std::make_unique<WebTextBox>(design, WebWindows::shared().newHandle(), lineBreak_);
    return *box_;
}

// The control may set this before it has created its box, hence the test.
void WebSurface::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (box_) box_->lookChanged();
}

void WebSurface::setSize(float width, float height) {
    width_ = width;
    height_ = height;
    resizeControl();
}

// The arguments go to the page as numbers and come back as the listeners left them.
void WebSurface::RaiseEvent(int32_t dispid, std::span<Variant> args) {
    double* numbers = page::eventArguments();
    // The shared array holds four numbers; arguments past the fourth stay as they were.
    const size_t count = std::min<size_t>(args.size(), 4);
    for (size_t i = 0; i < count; ++i) numbers[i] = args[i].toDouble();
    page::raiseEvent(id_, dispid, int32_t(count));
    for (size_t i = 0; i < count; ++i) {
        args[i] = args[i].kind() == Variant::Kind::Single ? Variant::single(float(numbers[i]))
                                                           : Variant::integer(int16_t(numbers[i]));
    }
}

// --- The field -----------------------------------------------------------------------------------

WebField::WebField(bool multiLine)
    : surface_(int32_t(reinterpret_cast<intptr_t>(this)), multiLine ? u'\n' : u' '), control_(surface_) {}

// Members go in reverse order, so the popup, which was given a pointer to control_, goes before
// it, and the surface last.
WebField::~WebField() = default;

bool WebField::keyDown(int16_t keyCode, int16_t shift) {
    if (opensCalendar(keyCode, shift) && control_.EditStyle() == esDate && !control_.ReadOnly()) {
        openPopup();
        return true;
    }
    box().keyDown(keyCode, shift);
    return false;
}

void WebField::closePopup() { popup_.reset(); }

void WebField::openPopup() {
    WebWindows& windows = WebWindows::shared();
    // The old popup is gone before the new one is built.
    popup_.reset();
    popup_ = std::make_unique<frmCalendar>(windows);
    // createForm copies this id into the form it makes, so it must stay set until the popup has
    // been shown.
    windows.setOwnerField(id());
    popup_->SetControl(&control_, control_.Separator(), dayShownBy(control_.shownText()));
    popup_->Show();
    windows.setOwnerField(0);
}

}  // namespace tamlor::web
