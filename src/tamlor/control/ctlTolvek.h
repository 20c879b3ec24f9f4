// ctlTolvek: the entry field of business forms, built around one inner text box.
//
// The control is the engine: it owns every editing rule. A runtime supplies the surface and the
// inner box (platform/), and the control never learns which toolkit that is.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "tamlor/control/BoxColors.h"
#include "tamlor/control/ByteBudget.h"
#include "tamlor/control/UndoHistory.h"
#include "tamlor/platform/ControlSurface.h"
#include "tamlor/platform/Dispatch.h"
#include "tamlor/platform/Lifetime.h"
#include "tamlor/platform/TextBox.h"
#include "tamlor/value/Export.h"

namespace tamlor {

enum eumEditStyle : int32_t {
    esSingleLineText = 0,
    esMultiLineText = 1,
    esNumeric = 2,
    esMoney = 3,
    esDate = 4,
};

// The numbering is the inner box's own Alignment numbering, so values pass without translation.
enum eumAlignment : int32_t {
    eaLeft = 0,
    eaRight = 1,
    esMiddle = 2,
};

// Event dispatch identifiers of the control's event interface.
enum ctlTolvekEvent : int32_t {
    evChange = 1,
    evClick = 2,
    evDblClick = 3,
    evKeyDown = 4,
    evKeyPress = 5,
    evKeyUp = 6,
    evMouseDown = 7,
    evMouseMove = 8,
    evMouseUp = 9,
};

class TAMLOR_ENGINE_API ctlTolvek final : public ControlLifecycle, public Dispatchable,
                                          private TextBoxEvents {
public:
    // Builds the inner box from the design-time layout and attaches to the surface. All fields
    // start at 0 or empty; the host then raises InitProperties or ReadProperties.
    explicit ctlTolvek(ControlSurface& surface);
    ~ctlTolvek() override;
    ctlTolvek(const ctlTolvek&) = delete;
    ctlTolvek& operator=(const ctlTolvek&) = delete;

    // Number of controls alive in this process.
    static int liveCount();
    // The design-time layout of the inner box.
    static TextBoxDesign Design();

    // Value access.
    int32_t GetLength(bool bMode = false) const;
    void SetDate(Date dDate);
    std::u16string GetMoney();
    void setText(const std::u16string& value);
    std::u16string Text() const;
    // The text as the box shows it, blanks and all, where Text gives the value form.
    std::u16string shownText() const;
    // Whether the text is a whole value of its style, as a form checks it (QLineEdit's
    // hasAcceptableInput): every "#" place of the mask holds a digit, a date is a real day the
    // calendar shows; a text or an amount always is.
    bool hasAcceptableInput() const;
    // Whether nothing has been typed: no character in a text style, no digit in a numeric or
    // date one, no integer digit in an amount (".00" is blank, "0.00" is zero).
    bool isBlank() const;

    // Edit-style configuration and the stored settings.
    void setDecPlace(int16_t value);
    int16_t DecPlace() const { return m_DecPlace; }
    void setMoney(const std::u16string& value);
    std::u16string Money() const { return m_Money; }
    void setSeparator(const std::u16string& value);
    std::u16string Separator() const { return m_Separator; }
    void setEditStyle(int32_t value);
    int32_t EditStyle() const { return m_EditStyle; }
    void setMask(const std::u16string& value);
    std::u16string Mask() const { return m_Mask; }
    int16_t MaxLength() const { return m_MaxLength; }
    void setMaxLength(int16_t value);
    // The byte budget of the text styles (ByteBudget.h): what the user types or pastes never makes
    // GetLength exceed it. 0 is no budget; a negative value is refused (invalid property value).
    int16_t MaxBytes() const { return m_MaxBytes; }
    void setMaxBytes(int16_t value);
    // The view mode (ReadOnly.cpp): no edit of the user's changes the text; writes by code still
    // do. Off for a new control.
    bool ReadOnly() const { return m_ReadOnly; }
    void setReadOnly(bool value);
    // Applies m_Align to the inner box, then returns it.
    int32_t Align();
    void setAlign(int32_t value);

    // Pass-through members.
    int32_t SelStart() const;
    void setSelStart(int32_t value);
    int32_t SelLength() const;
    void setSelLength(int32_t value);
    std::u16string SelText() const;
    void setSelText(const std::u16string& value);
    int32_t hWnd() const;
    bool Enabled() const;
    void setEnabled(bool value);

    // Dispatchable: the members of the control's dispatch interface.
    int32_t GetIDOfName(std::u16string_view name) const override;
    Variant Invoke(int32_t dispid, InvokeKind kind, std::span<Variant> args) override;

    // ControlLifecycle.
    void InitProperties() override;
    void ReadProperties(PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) override;
    void Resize() override;
    void Paint() override;

private:
    // Inner-box events: forwarding, the keystroke filter, the post-key reformatting, focus.
    void onChange() override;
    void onClick() override;
    void onDblClick() override;
    void onKeyDown(int16_t& keyCode, int16_t& shift) override;
    void onKeyPress(int16_t& keyAscii) override;
    void onKeyUp(int16_t& keyCode, int16_t& shift) override;
    void onMouseDown(int16_t& button, int16_t& shift, float& x, float& y) override;
    void onMouseMove(int16_t& button, int16_t& shift, float& x, float& y) override;
    void onMouseUp(int16_t& button, int16_t& shift, float& x, float& y) override;
    void onGotFocus() override;
    void onLostFocus() override;
    void onPaste(const std::u16string& text) override;
    void onUndo() override;
    void onRedo() override;
    void onCopy() override;
    void onCut() override;
    void onSelectAll() override;
    void onUserEdit() override;
    bool canEdit() const override { return !m_ReadOnly; }
    bool canUndo() const override;
    bool canRedo() const override;
    // The byte budget leaves room for a composed character.
    bool canCompose() const override;

    // Calls out to the host: an event, a property notice, a message box, DoEvents. A handler
    // may destroy this control; the call then throws OperationAbandoned, so that nothing after
    // it runs and nothing of the control is touched while the stack unwinds.
    template <class CallOut>
    void callOut(CallOut&& call) {
        const Watch watch = lifetime_.watch();
        call();
        watch.stopIfGone();
    }
    // Runs a member that code called: when a handler destroyed the control meanwhile, the member
    // ends there and returns to its caller as if it had finished (with an empty result).
    template <class Member>
    static std::invoke_result_t<Member> asMember(Member&& member) {
        try {
            return member();
        } catch (const OperationAbandoned&) {
            if constexpr (!std::is_void_v<std::invoke_result_t<Member>>) return {};
        }
    }

    // Raising the control's events; by-reference arguments come back from the host.
    void raiseKeyEvent(ctlTolvekEvent event, int16_t& keyCode, int16_t& shift);
    void raiseKeyPress(int16_t& keyAscii);
    void raiseMouseEvent(ctlTolvekEvent event, int16_t& button, int16_t& shift, float& x, float& y);

    // The keystroke filter, one routine per style.
    void keyPressText(int16_t& keyAscii);
    void keyPressNumeric(int16_t& keyAscii);
    void keyPressMoney(int16_t& keyAscii);
    void keyPressDate(int16_t& keyAscii);
    // The byte budget in force: MaxBytes in the text styles, none in the others.
    ByteBudget textBudget() const;
    // Whether the character the box would write for a typed code fits the byte budget.
    bool typedFitsBudget(int16_t keyAscii) const;

    // Paste: the text styles insert the text, the others type it character by character.
    void pasteAsText(const std::u16string& text);
    void pasteAsTyped(const std::u16string& text);
    // Types the run of the money style's integer-part keys at text[from] in one write; returns
    // how many characters it took, 0 where typing them one by one must decide.
    size_t pasteMoneyRun(const std::u16string& text, size_t from);
    size_t pasteMoneyRunOverSelection(const std::u16string& text, size_t from);
    // Whether a money key that puts `typed` over text[start, start + length) leaves a text within
    // the 16-bit limit once formatted.
    bool moneyKeyFits(const std::u16string& text, size_t start, size_t length, const std::u16string& typed) const;

    // Cut: the text styles remove the selection, the others remove it by the style's rules.
    void cutPlaces(const std::u16string& mask);
    void cutMoney();

    // The view mode: the box's lock for the style, and the keys it refuses.
    void lockForStyle();
    bool keyWouldEdit(int16_t keyAscii) const;
    void keyPressReadOnly(int16_t& keyAscii);

    // The post-key reformatting; each returns false when KeyUp must not be raised.
    bool keyUpNumeric(int16_t keyCode);
    void keyUpMoney(int16_t keyCode);

    // Pure formatting of a text into the display forms, reading m_Mask, m_Align, m_DecPlace.
    std::u16string ApplyMask(std::u16string text) const;
    std::u16string FormatMoney(std::u16string text) const;

    Lifetime lifetime_;  // first: it ends last, when nothing of the control runs any more
    ControlSurface& UserControl;
    TextBox& objEdit;

    int16_t m_Align = 0;
    int16_t m_DecPlace = 0;
    int16_t m_EditStyle = 0;
    std::u16string m_Separator;
    std::u16string m_Mask;
    int16_t m_MaxLength = 0;
    std::u16string m_Money;
    int16_t m_MaxBytes = 0;
    bool m_ReadOnly = false;
    bool keyGaveCut = false;  // the key now down gave the cut command (Shift+Delete)

    // The user's edits since the last write by code. Undo and redo are the user's edits: the byte
    // budget holds for them as it holds for a paste.
    UndoHistory undoHistory{objEdit, [this](std::u16string_view text, size_t start, size_t length,
                                            std::u16string_view inserted) {
                                return textBudget().fits(text, start, length, inserted);
                            }};
};

}  // namespace tamlor
