// The control object: construction, the pass-through members, the simple reads and the
// forwarding of the inner box's events to the host.
#include "tamlor/control/ctlTolvek.h"

#include <atomic>

namespace tamlor {

namespace {
std::atomic<int> liveControls{0};
}

ctlTolvek::ctlTolvek(ControlSurface& surface)
    : UserControl(surface), objEdit(surface.createTextBox(Design())) {
    objEdit.setEvents(this);
    UserControl.attach(this, this);
    ++liveControls;
}

ctlTolvek::~ctlTolvek() {
    objEdit.setEvents(nullptr);
    UserControl.attach(nullptr, nullptr);
    --liveControls;
}

int ctlTolvek::liveCount() { return liveControls.load(); }

int32_t ctlTolvek::Align() {
    objEdit.setAlignment(m_Align);
    return m_Align;
}

int32_t ctlTolvek::SelStart() const { return objEdit.SelStart(); }

void ctlTolvek::setSelStart(int32_t value) {
    asMember([&] {
        objEdit.setSelStart(value);
        callOut([&] { UserControl.PropertyChanged(u"SelStart"); });
    });
}

int32_t ctlTolvek::SelLength() const { return objEdit.SelLength(); }

void ctlTolvek::setSelLength(int32_t value) {
    asMember([&] {
        objEdit.setSelLength(value);
        callOut([&] { UserControl.PropertyChanged(u"SelLength"); });
    });
}

std::u16string ctlTolvek::SelText() const { return objEdit.SelText(); }

void ctlTolvek::setSelText(const std::u16string& value) {
    asMember([&] {
        const CodeWrite write(undoHistory, lifetime_);
        objEdit.setSelText(value);
        callOut([&] { UserControl.PropertyChanged(u"SelText"); });
    });
}

int32_t ctlTolvek::hWnd() const { return objEdit.hWnd(); }

bool ctlTolvek::Enabled() const { return UserControl.Enabled(); }

void ctlTolvek::setEnabled(bool value) {
    asMember([&] {
        UserControl.setEnabled(value);
        callOut([&] { UserControl.PropertyChanged(u"Enabled"); });
    });
}

// --- Event forwarding -------------------------------------------------------------------------

void ctlTolvek::onChange() {
    undoHistory.noticeChange();
    callOut([&] { UserControl.RaiseEvent(evChange, {}); });
}

void ctlTolvek::onClick() {
    callOut([&] { UserControl.RaiseEvent(evClick, {}); });
}

void ctlTolvek::onDblClick() {
    callOut([&] { UserControl.RaiseEvent(evDblClick, {}); });
}

// A key going down begins the user's edit that its character and its release make.
void ctlTolvek::onKeyDown(int16_t& keyCode, int16_t& shift) {
    undoHistory.begin();
    keyGaveCut = false;
    raiseKeyEvent(evKeyDown, keyCode, shift);
}

void ctlTolvek::onMouseDown(int16_t& button, int16_t& shift, float& x, float& y) {
    // DoEvents first: pending focus and key events of this control run before the selection;
    // one of them may close the form.
    callOut([&] { UserControl.host().DoEvents(); });
    objEdit.setSelStart(0);
    objEdit.setSelLength(static_cast<int32_t>(objEdit.Text().size()));
    objEdit.setBackColor(kFocusColor);
    raiseMouseEvent(evMouseDown, button, shift, x, y);
}

void ctlTolvek::onMouseMove(int16_t& button, int16_t& shift, float& x, float& y) {
    raiseMouseEvent(evMouseMove, button, shift, x, y);
}

void ctlTolvek::onMouseUp(int16_t& button, int16_t& shift, float& x, float& y) {
    raiseMouseEvent(evMouseUp, button, shift, x, y);
}

// The host receives the box's own variables: whatever it writes goes back to the box's event.
void ctlTolvek::raiseKeyEvent(ctlTolvekEvent event, int16_t& keyCode, int16_t& shift) {
    Variant args[] = {Variant::integer(keyCode), Variant::integer(shift)};
    callOut([&] { UserControl.RaiseEvent(event, args); });
    keyCode = args[0].toInteger();
    shift = args[1].toInteger();
}

void ctlTolvek::raiseKeyPress(int16_t& keyAscii) {
    Variant args[] = {Variant::integer(keyAscii)};
    callOut([&] { UserControl.RaiseEvent(evKeyPress, args); });
    keyAscii = args[0].toInteger();
}

void ctlTolvek::raiseMouseEvent(ctlTolvekEvent event, int16_t& button, int16_t& shift, float& x,
                                float& y) {
    Variant args[] = {Variant::integer(button), Variant::integer(shift), Variant::single(x),
                      Variant::single(y)};
    callOut([&] { UserControl.RaiseEvent(event, args); });
    button = args[0].toInteger();
    shift = args[1].toInteger();
    x = args[2].toSingle();
    y = args[3].toSingle();
}

}  // namespace tamlor
