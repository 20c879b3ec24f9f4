// One field of the page: a control on a surface over one element, and the calendar popup that
// its date style opens.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "tamlor/calendar/frmCalendar.h"
#include "tamlor/control/ctlTolvek.h"
#include "tamlor/platform/ControlSurface.h"
#include "WebHost.h"
#include "WebTextBox.h"

namespace tamlor::web {

class WebSurface final : public SitedSurface {
public:
    // id names the field to the page; lineBreak as for WebTextBox.
    WebSurface(int32_t id, char16_t lineBreak) : id_(id), lineBreak_(lineBreak) {}

    TextBox& createTextBox(const TextBoxDesign& design) override;
    bool Enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;
    float ScaleWidth() const override { return width_; }
    float ScaleHeight() const override { return height_; }
    void PropertyChanged(std::u16string_view) override {}
    void RaiseEvent(int32_t dispid, std::span<Variant> args) override;
    HostServices& host() override { return WebWindows::shared().host(); }

    WebTextBox& box() { return *box_; }
    // The element's size in twips.
    void setSize(float width, float height);

private:
    int32_t id_;
    char16_t lineBreak_;
    std::unique_ptr<WebTextBox> box_;
    bool enabled_ = true;
    float width_ = 1995, height_ = 645;
};

class WebField {
public:
    explicit WebField(bool multiLine);
    ~WebField();
    WebField(const WebField&) = delete;
    WebField& operator=(const WebField&) = delete;

    int32_t id() const { return int32_t(reinterpret_cast<intptr_t>(this)); }
    ctlTolvek& control() { return control_; }
    WebTextBox& box() { return surface_.box(); }
    WebSurface& surface() { return surface_; }

    // A key going down: Alt+Down and F4 open the popup of a date field that is not read-only,
    // and go no further (true).
    bool keyDown(int16_t keyCode, int16_t shift);
    // Closes the popup if it is open, without a hand-back (a field turned read-only).
    void closePopup();

private:
    void openPopup();

    WebSurface surface_;
    ctlTolvek control_;
    std::unique_ptr<frmCalendar> popup_;
};

}  // namespace tamlor::web
