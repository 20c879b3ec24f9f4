// The popup fuzzer: the calendar popup on the headless runtime with odd targets (none, a real
// control, objects without a writable "Text", one that refuses, one that re-enters the popup,
// the popup's own calendar), odd separators and start dates, keys, clicks, timer ticks and
// activation changes, targets destroyed and every form unloaded while the popup is open.
// AddressSanitizer watches the memory; after every step at most one popup form is loaded and its
// calendar shows a day of its range, and a failing call fails only with an error of the library.
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "fuzz/SitedControl.h"
#include "tamlor/calendar/frmCalendar.h"
#include "tamlor/control/ctlTolvek.h"
#include "tamlor/runtime/headless/HeadlessForm.h"
#include "tamlor/runtime/headless/HeadlessHost.h"
#include "tamlor/runtime/headless/HeadlessMonthCalendar.h"
#include "tamlor/runtime/headless/HeadlessSurface.h"
#include "tamlor/runtime/headless/HeadlessWindows.h"
#include "tamlor/value/DateSerial.h"
#include "tamlor/value/Error.h"

namespace {

using namespace tamlor;
using tamlor::fuzz::FuzzInput;
namespace vk = headless::vk;

// An input drives at most this many steps, and fewer when its bytes run out first.
constexpr size_t kMaxSteps = 40;
// Slots for targets that outlive a step. chooseTarget adds two choices that own nothing: no
// target, and the popup's calendar.
constexpr size_t kTargets = 3;

// Declared ahead because OddTarget keeps a reference to the session, while the session's slots own
// the OddTargets.
class Session;

// A target with one "Text" property that behaves as its kind says.
class OddTarget final : public Dispatchable {
public:
    // The order matters: makeTarget casts a number from 0 to 4 straight to a Kind.
    enum class Kind : uint8_t { Writable, ReadOnly, Missing, Refusing, Reentering };
    OddTarget(Session& session, Kind kind, uint8_t reentry) : session_(session), kind_(kind), reentry_(reentry) {}

    // Only the length of the name is tested, so "Text" and any other name of four units get the id
    // 0, which Invoke ignores.
    int32_t GetIDOfName(std::u16string_view name) const override {
        if (kind_ == Kind::Missing || name.size() != 4) raise(ErrorKind::MemberNotFound, "no such member");
        return 0;
    }
    Variant Invoke(int32_t, InvokeKind kind, std::span<Variant> args) override;

private:
    Session& session_;
    Kind kind_;
    uint8_t reentry_;
    std::u16string text_;
};

// A real control as the target, on a surface of its own.
using ControlTarget = fuzz::SitedControl;

// Owns at most one of the two targets, since makeTarget empties the slot before filling it. The
// pointer from get() is borrowed: it dangles after reset(), and is null for an empty slot.
struct TargetSlot {
    std::unique_ptr<OddTarget> odd;
    std::unique_ptr<ControlTarget> control;
    Dispatchable* get() { return odd ? static_cast<Dispatchable*>(odd.get()) : control ? &control->control : nullptr; }
    void reset() {
        odd.reset();
        control.reset();
    }
};

// Replays one input as a series of steps on one popup. It owns the window system, the targets and
// the popup, and so decides which of them dies first.
class Session {
public:
    explicit Session(std::span<const uint8_t> data) : data_(data), in_(data) {
        // The day stops at 28 so that the date exists in any month; the years run from 1900 to
        // 2149.
        host_.setToday(1900 + in_.byte() % 250, 1 + in_.byte() % 12, 1 + in_.byte() % 28);
        mainWindow_ = windows_.openWindow();
        windows_.activate(mainWindow_);
        popup_ = std::make_unique<frmCalendar>(windows_);
    }

    void run() {
        for (size_t step = 0; step < kMaxSteps && !in_.empty(); ++step) {
            // Each step has its own guard, so an allowed error ends that step and the session goes
            // on with the state it left.
            guarded([&] { oneStep(); });
            check();
        }
        // The popup goes before the targets and the window system, as a host's form does.
        guarded([&] { popup_.reset(); });
    }

    // What a re-entering target does while the popup writes its "Text".
    void reenter(OddTarget& target, uint8_t what) {
        // Without this limit, a target that sets itself again in case 0 could be written and
        // re-enter without end.
        if (depth_ > 1) return;
        const fuzz::Reentry reentry(depth_);
        // The byte is fixed when the target is made, so a target reacts the same way each time: 7
        // gives 2, which unloads the forms in the middle of the write.
        switch (what % 5) {
        case 0: popup_->SetControl(&target, u"-", 0); break;
        case 1: popup_->Show(); break;
        case 2: windows_.unloadAllForms(); break;
        case 3:
            if (auto* calendar = calendarShown()) calendar->press(vk::Escape);
            break;
        default: windows_.advance(1); break;
        }
    }

private:
    // Looked up afresh on each call, because a step may unload the form and a kept pointer would
    // dangle.
    headless::HeadlessForm* formShown() const { return windows_.formByCaption(u"Form1"); }
    headless::HeadlessMonthCalendar* calendarShown() const {
        headless::HeadlessForm* form = formShown();
        return form ? form->monthCalendar() : nullptr;
    }

    Date startDate() {
        static const double firstDay = dateSerial({1753, 1, 1});
        static const double lastDay = dateSerial({9999, 12, 31});
        // The whole table is built on each call, so the u32 of its last entry is read whichever
        // entry is chosen, and a call takes the same reads from the input. A final byte of 14
        // gives 14 % 11 = 3, the last day at 18:00.
        const double dates[] = {0,
                                firstDay,
                                lastDay,
                                lastDay + 0.75,
                                firstDay - 1,
                                lastDay + 1,
                                -1.5,
                                std::nan(""),
                                1e300,
                                -1e300,
                                firstDay + double(in_.u32() % uint32_t(lastDay - firstDay))};
        return dates[in_.byte() % std::size(dates)];
    }

    Dispatchable* chooseTarget() {
        // With three slots the remainder runs from 0 to 4: a byte of 13 gives 3, no target, and 14
        // gives 4, the calendar, which is null too while no popup is shown.
        const uint8_t choice = in_.byte() % (kTargets + 2);
        if (choice == kTargets) return nullptr;
        if (choice == kTargets + 1) return calendarShown();  // the popup's own calendar
        TargetSlot& slot = targets_[choice];
        // A filled slot is used again, so the popup can get the same target several times until
        // step 8 empties the slot.
        if (!slot.get()) makeTarget(slot);
        return slot.get();
    }

    void makeTarget(TargetSlot& slot) {
        slot.reset();
        // 0 to 4 are the kinds of OddTarget and 5 is a real control. A new Kind needs both numbers
        // here raised.
        const uint8_t kind = in_.byte() % 6;
        if (kind == 5) {
            slot.control = std::make_unique<ControlTarget>();
            slot.control->control.setEditStyle(in_.byte() % 5);
        } else {
            slot.odd = std::make_unique<OddTarget>(*this, OddTarget::Kind(kind), in_.byte());
        }
    }

    void oneStep() {
        switch (in_.byte() % 11) {
        case 0:
        case 1: {
            // The target and the separator are read in statements of their own, which fixes the
            // order in which they take bytes from the input.
            Dispatchable* target = chooseTarget();
            const std::u16string separator = in_.oneIn(2) ? std::u16string(1, u"/-. 년"[in_.byte() % 5]) : in_.text(3, 40);
            popup_->SetControl(target, separator, startDate());
            break;
        }
        case 2: popup_->Show(); break;
        case 3:
            if (auto* calendar = calendarShown()) {
                // A day near the one shown, or one far outside the calendar's range.
                const double shown = dateSerial(calendar->current());
                // The signed byte moves up to 128 days back or 127 forward: 246 becomes -10, ten
                // days before the day shown.
                const double day = in_.oneIn(8) ? dateSerial({1000 + in_.byte(), 1, 1}) : shown + int8_t(in_.byte());
                calendar->click(civilFromSerial(day));
            }
            break;
        case 4:
            if (auto* calendar = calendarShown()) {
                constexpr int16_t keys[] = {vk::Return, vk::Escape, vk::Left, vk::Right, vk::Up, vk::Down, vk::Tab, 0};
                const int16_t key = in_.oneIn(4) ? int16_t(in_.u16()) : keys[in_.byte() % std::size(keys)];
                calendar->press(key, int16_t(in_.byte() % 8));
            }
            break;
        case 5:
            if (auto* form = formShown()) form->press(in_.oneIn(2) ? vk::Escape : vk::Return);
            break;
        case 6: windows_.advance(in_.oneIn(4) ? 1000 : in_.byte() % 4); break;
        case 7:
            switch (in_.byte() % 3) {
            case 0: windows_.activate(mainWindow_); break;
            case 1: windows_.deactivateApplication(); break;
            default:
                if (auto* form = formShown()) windows_.activate(form->hWnd());
                break;
            }
            break;
        // The popup may still hold this target from an earlier SetControl, which is the case this
        // step is for.
        case 8: targets_[in_.byte() % kTargets].reset(); break;
        case 9: windows_.unloadAllForms(); break;
        default:
            // The old popup is destroyed before the new one is built; the assignment alone would
            // have both alive for a moment.
            popup_.reset();
            popup_ = std::make_unique<frmCalendar>(windows_);
            break;
        }
    }

    template <typename Action>
    void guarded(Action&& action) {
        try {
            action();
        } catch (const Error& error) {
            // A refusing target's InvalidPropertyValue may come through. MemberNotFound and
            // ReadOnlyProperty, which the missing and read-only targets raise, are findings if
            // they leave the popup.
            switch (error.kind()) {
            case ErrorKind::InvalidPropertyValue:
            case ErrorKind::Overflow:
            case ErrorKind::TypeMismatch: break;
            default: fuzz::reportFinding("popup", std::string("unexpected error: ") + error.what(), data_);
            }
        } catch (const std::exception& error) {
            fuzz::reportFinding("popup", std::string("not an error of the library: ") + error.what(), data_);
        }
    }

    void check() {
        if (windows_.forms().size() > 1) fuzz::reportFinding("popup", "more than one popup form is loaded", data_);
        if (auto* calendar = calendarShown()) {
            const double day = dateSerial(calendar->current());
            // Written as a negated range test so that a NaN, for which both comparisons are false,
            // is reported as well.
            if (!(day >= calendar->design().minDate && day <= calendar->design().maxDate)) {
                fuzz::reportFinding("popup", "the calendar shows a day outside its range", data_);
            }
        }
    }

    // The whole input, kept for the reports while in_ uses it up.
    std::span<const uint8_t> data_;
    FuzzInput in_;
    // Declared before windows_, which is built from it and must be destroyed first.
    headless::HeadlessHost host_;
    headless::HeadlessWindows windows_{host_};
    int32_t mainWindow_ = 0;
    TargetSlot targets_[kTargets];  // destroyed after the popup
    std::unique_ptr<frmCalendar> popup_;
    int depth_ = 0;
};

// A read succeeds for any kind, as it comes before the checks. For a write the value is the last
// argument.
Variant OddTarget::Invoke(int32_t, InvokeKind kind, std::span<Variant> args) {
    if (kind == InvokeKind::PropertyGet) return Variant::string(text_);
    if (kind_ == Kind::ReadOnly) raise(ErrorKind::ReadOnlyProperty, "read-only");
    if (kind_ == Kind::Refusing) raise(ErrorKind::InvalidPropertyValue, "refused");
    if (args.empty()) raise(ErrorKind::WrongArgumentCount, "no value");
    text_ = args.back().toString();
    // The text is stored first, so a nested read sees the new value. The reactions in reenter
    // empty no slot, so this object is still there when the call returns.
    if (kind_ == Kind::Reentering) session_.reenter(*this, reentry_);
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A new session for each input keeps one run's windows and targets out of the next, so a
    // finding can be repeated from its bytes.
    Session session({data, size});
    session.run();
    return 0;
}
