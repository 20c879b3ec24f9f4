// Property defaults and persistence: a new control's first settings, save and load.
//
// Saved forms depend on the twelve keys, their order, their saved kinds and their defaults; a
// key's default is the same whether it is written or read, so a bag may leave out any value that
// equals it. A thirteenth key, "MaxBytes", follows them and is written only when a budget is set,
// so a control without one saves exactly what it saved before the key existed. "ReadOnly" comes
// after it on the same terms: it is written only when the field is read-only.
#include "tamlor/control/ctlTolvek.h"
#include "tamlor/value/Error.h"

namespace tamlor {

namespace {

const std::u16string kLibraryName = u"Tamlor";

Variant defaultText() { return Variant::string(u""); }
Variant defaultEditStyle() { return Variant::integer(esSingleLineText); }
Variant defaultSeparator() { return Variant::string(u"/"); }
Variant defaultMoney() { return Variant::string(u"\\"); }
Variant defaultMask() { return Variant::string(u""); }
Variant defaultMaxLength() { return Variant::integer(0); }
Variant defaultDecPlace() { return Variant::integer(0); }
Variant defaultAlign() { return Variant::integer(eaLeft); }
Variant defaultSelStart() { return Variant::longValue(0); }
Variant defaultSelLength() { return Variant::longValue(0); }
Variant defaultSelText() { return Variant::string(u""); }
Variant defaultEnabled() { return Variant::boolean(true); }
Variant defaultMaxBytes() { return Variant::integer(0); }
Variant defaultReadOnly() { return Variant::boolean(false); }

}  // namespace

// Each setting goes through the host's wrapper, so the control's own public write runs with all
// its side effects, on the state the writes before it left. The order matters: the EditStyle
// write resets Money and Separator, and the Separator write is dropped outside the date style,
// which is why a new control ends with Money "\" but an empty separator.
void ctlTolvek::InitProperties() {
    asMember([&] {
        Extender& extender = UserControl.extender();
        callOut([&] { extender.assign(u"Align", Variant::longValue(eaLeft)); });
        callOut([&] { extender.assign(u"DecPlace", Variant::integer(0)); });
        callOut([&] { extender.assign(u"EditStyle", Variant::longValue(esSingleLineText)); });
        callOut([&] { extender.assign(u"Mask", Variant::string(u"")); });
        callOut([&] { extender.assign(u"MaxLength", Variant::integer(0)); });
        callOut([&] { extender.assign(u"Money", Variant::string(u"\\")); });
        callOut([&] { extender.assign(u"Separator", Variant::string(u"/")); });
        callOut([&] { extender.assign(u"Text", Variant::string(kLibraryName)); });
    });
}

// The text is saved exactly as the box shows it, in the display form of the style.
void ctlTolvek::WriteProperties(PropertyBag& bag) {
    bag.WriteProperty(u"Text", Variant::string(objEdit.Text()), defaultText());
    bag.WriteProperty(u"EditStyle", Variant::integer(m_EditStyle), defaultEditStyle());
    bag.WriteProperty(u"Separator", Variant::string(m_Separator), defaultSeparator());
    bag.WriteProperty(u"Money", Variant::string(m_Money), defaultMoney());
    bag.WriteProperty(u"Mask", Variant::string(m_Mask), defaultMask());
    bag.WriteProperty(u"MaxLength", Variant::integer(m_MaxLength), defaultMaxLength());
    bag.WriteProperty(u"DecPlace", Variant::integer(m_DecPlace), defaultDecPlace());
    bag.WriteProperty(u"Align", Variant::integer(m_Align), defaultAlign());
    bag.WriteProperty(u"SelStart", Variant::longValue(objEdit.SelStart()), defaultSelStart());
    bag.WriteProperty(u"SelLength", Variant::longValue(objEdit.SelLength()), defaultSelLength());
    bag.WriteProperty(u"SelText", Variant::string(objEdit.SelText()), defaultSelText());
    bag.WriteProperty(u"Enabled", Variant::boolean(UserControl.Enabled()), defaultEnabled());
    if (m_MaxBytes != 0) bag.WriteProperty(u"MaxBytes", Variant::integer(m_MaxBytes), defaultMaxBytes());
    if (m_ReadOnly) bag.WriteProperty(u"ReadOnly", Variant::boolean(true), defaultReadOnly());
}

// Straight into the fields and the box: none of the configuration writes runs, so nothing is
// reformatted or defaulted, and the box keeps its design-time input mode and maximum length
// until the next EditStyle write. Only the lock follows the loaded style at once: an unlocked
// numeric, money or date box would make its own edits (a Delete removing a character before the
// release handler removes another, a paste of free text into an amount); and so does the box's
// view of lines, which edits nothing. A key that fails to convert or apply ends the load there;
// the keys before it stay applied. Nothing here tells the host that a property changed.
void ctlTolvek::ReadProperties(PropertyBag& bag) {
    asMember([&] {
        const CodeWrite write(undoHistory, lifetime_);
        objEdit.setText(bag.ReadProperty(u"Text", defaultText()).toString());
        m_EditStyle = bag.ReadProperty(u"EditStyle", defaultEditStyle()).toInteger();
        m_Separator = bag.ReadProperty(u"Separator", defaultSeparator()).toString();
        m_Money = bag.ReadProperty(u"Money", defaultMoney()).toString();
        m_Mask = bag.ReadProperty(u"Mask", defaultMask()).toString();
        m_MaxLength = bag.ReadProperty(u"MaxLength", defaultMaxLength()).toInteger();
        m_DecPlace = bag.ReadProperty(u"DecPlace", defaultDecPlace()).toInteger();
        m_Align = bag.ReadProperty(u"Align", defaultAlign()).toInteger();
        objEdit.setAlignment(m_Align);
        if (m_EditStyle == esNumeric || m_EditStyle == esMoney || m_EditStyle == esDate) objEdit.setLocked(true);
        objEdit.setMultiLine(m_EditStyle == esMultiLineText);
        objEdit.setSelStart(bag.ReadProperty(u"SelStart", defaultSelStart()).toLong());
        objEdit.setSelLength(bag.ReadProperty(u"SelLength", defaultSelLength()).toLong());
        // Put back over the selection just restored: with values saved together this rewrites the
        // same characters and leaves the caret behind them.
        objEdit.setSelText(bag.ReadProperty(u"SelText", defaultSelText()).toString());
        UserControl.setEnabled(bag.ReadProperty(u"Enabled", defaultEnabled()).toBoolean());
        // The write's own check: a saved negative budget is refused like a written one.
        setMaxBytes(bag.ReadProperty(u"MaxBytes", defaultMaxBytes()).toInteger());
        setReadOnly(bag.ReadProperty(u"ReadOnly", defaultReadOnly()).toBoolean());
    });
}

}  // namespace tamlor
