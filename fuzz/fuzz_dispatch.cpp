// The dispatch fuzzer: calls on the control by dispatch identifier and by name with variants of
// every kind, interleaved with typing, focus moves and mouse steps, while the host's handlers
// change by-reference arguments and re-enter the control from its events. After every step the
// caret and selection of both controls lie within their texts, and a failing call fails only
// with an error the dispatch interface documents.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "fuzz/SitedControl.h"
#include "tamlor/control/Dispatch.h"
#include "tamlor/control/ctlTolvek.h"
#include "tamlor/runtime/headless/HeadlessHost.h"
#include "tamlor/runtime/headless/HeadlessSurface.h"
#include "tamlor/runtime/headless/HeadlessTextBox.h"
#include "tamlor/value/Error.h"

namespace {

using namespace tamlor;
using tamlor::fuzz::FuzzInput;
namespace vk = headless::vk;

// An upper bound only: run also stops as soon as the input is used up, so a short input takes
// fewer steps.
constexpr size_t kMaxSteps = 48;
constexpr size_t kLongestText = 300000;
// A call made from a handler can raise further events whose handlers call back again; this limit
// ends that chain.
constexpr int kMaxReentry = 2;

using Site = fuzz::SitedControl;

// One run over one input. Two controls take their steps from a single byte stream, so a handler on
// one can move the focus to the other. Handlers hold this and references to the sites, so a
// Session must stay where it was built.
class Session {
public:
    Session(std::span<const uint8_t> data) : data_(data), in_(data) {}

    // Handlers go in first and take their bytes from the front of the input; the steps read what
    // follows. The checks stand outside guarded, so they also run after a step that ended in an
    // accepted error, and they cover both controls because a handler of one can act on the other.
    void run() {
        for (Site* site : {&first_, &second_}) installHandlers(*site);
        for (size_t step = 0; step < kMaxSteps && !in_.empty(); ++step) {
            Site& site = in_.byte() & 1 ? second_ : first_;
            guarded([&] { oneStep(site); });
            check(first_, "first");
            check(second_, "second");
        }
    }

private:
    // What a host's handler does with an event: nothing, writes its by-reference arguments, or
    // calls back into the control.
    enum class Handling : uint8_t { Nothing, WriteArguments, Reenter, Both };

    void installHandlers(Site& site) {
        for (const EventInfo& event : ctlTolvekEvents()) {
            const auto handling = Handling(in_.byte() % 4);
            // No handler is registered here, and the two bytes below are not read, so the next
            // event starts one byte further on.
            if (handling == Handling::Nothing) continue;
            // Each handler decides from bytes of its own, fixed when it is installed.
            const uint8_t a = in_.byte(), b = in_.byte();
            // handling, a and b are captured by value because they end with this loop pass; site
            // is a member of the Session and outlives it.
            site.surface.onEvent(event.dispid, [this, &site, handling, a, b](std::span<Variant> args) {
                // An event without arguments is left alone, as the remainder by args.size() below
                // would divide by zero.
                if ((handling == Handling::WriteArguments || handling == Handling::Both) && !args.empty()) {
                    // With a = 8 and b = 5 on two arguments, 8 % 6 picks the string "7" and 5 % 2
                    // puts it in args[1]. The last entry spans the 16-bit range: a = 5, b = 2
                    // gives 1287, while a = 251, b = 0 gives 64507, which wraps to -1029.
                    const Variant written[] = {Variant::integer(int16_t(a)), Variant::integer(0),
                                               Variant::string(u"7"), Variant::doubleValue(1e10), Variant(),
                                               Variant::integer(int16_t(a * 257 + b))};
                    args[b % args.size()] = written[a % std::size(written)];
                }
                // Under Both the arguments are already overwritten when the control is re-entered.
                if ((handling == Handling::Reenter || handling == Handling::Both) && depth_ < kMaxReentry) {
                    // Nothing else in this class changes depth_, so the count rests on this
                    // object, which lives until the nested call returns or throws.
                    const fuzz::Reentry reentry(depth_);
                    reenter(site, a, b);
                }
            });
        }
    }

    // From inside an event: a write the host might make there.
    void reenter(Site& site, uint8_t a, uint8_t b) {
        // The same remainder picks the written value above, so under Both the two go together: a =
        // 3 writes 1e10 and then replaces the selection with "3".
        switch (a % 6) {
        case 0: site.control.setText(b & 1 ? u"" : u"12"); break;
        case 1: site.control.setSelStart(b % 8); break;
        case 2: site.control.setSelLength(b % 8); break;
        case 3: site.control.setSelText(u"3"); break;
        case 4: site.surface.box().loseFocus(); break;
        default: (b & 1 ? second_ : first_).surface.box().gainFocus(); break;
        }
    }

    void oneStep(Site& site) {
        headless::HeadlessTextBox& box = site.surface.box();
        // Three of the nine remainders lead to a call by identifier, which makes it the most
        // frequent step.
        switch (in_.byte() % 9) {
        case 0:
        case 1:
        case 2: invokeById(site); break;
        case 3: invokeByName(site); break;
        case 4: box.type(char16_t(in_.oneIn(4) ? in_.u16() : u"0123456789-.,/ a가"[in_.byte() % 17]), in_.byte() % 8); break;
        case 5: {
            constexpr int16_t keys[] = {vk::Back, vk::Tab, vk::Return, vk::Escape, vk::End, vk::Home,
                                        vk::Left, vk::Up, vk::Right, vk::Down, vk::Delete, vk::Process,
                                        vk::NumpadMinus, vk::NumpadPoint, vk::Comma, vk::Period};
            // The raw 16-bit draw can give key codes outside the table, negative ones included.
            const int16_t key = in_.oneIn(4) ? int16_t(in_.u16()) : keys[in_.byte() % std::size(keys)];
            box.press(key, int16_t(in_.byte() % 8));
            break;
        }
        case 6: in_.byte() & 1 ? box.gainFocus() : box.loseFocus(); break;
        case 7: {
            const int16_t button = int16_t(in_.byte() % 4), shift = int16_t(in_.byte() % 8);
            // The signed byte gives positions from -128 to 127, so the mouse can also act left of
            // or above the origin: byte 200 becomes -56.
            const float x = float(int8_t(in_.byte())), y = float(int8_t(in_.byte()));
            switch (in_.byte() % 5) {
            case 0: box.mouseDown(button, shift, x, y); break;
            case 1: box.mouseMove(button, shift, x, y); break;
            case 2: box.mouseUp(button, shift, x, y); break;
            case 3: box.click(x, y); break;
            default: box.doubleClick(x, y); break;
            }
            break;
        }
        // Only one remainder in four disables the control, so later steps of this kind tend to
        // enable it again.
        default: site.surface.setEnabled(!(in_.byte() % 4 == 0)); break;
        }
    }

    std::vector<Variant> arguments(size_t count) {
        std::vector<Variant> args;
        // Drawn once per call, so all arguments of a list share the same limit.
        const size_t longest = in_.oneIn(16) ? kLongestText : 64;
        for (size_t i = 0; i < count; ++i) args.push_back(in_.variant(longest));
        return args;
    }

    void invoke(Site& site, int32_t dispid, InvokeKind kind, size_t expectedArgs) {
        size_t count = expectedArgs;
        // The draw is 0 to 3 and can also hit the expected count.
        if (in_.oneIn(8)) count = in_.byte() % 4;  // too many or too few
        std::vector<Variant> args = arguments(count);
        site.control.Invoke(dispid, kind, args);
    }

    void invokeById(Site& site) {
        const std::vector<MemberInfo>& members = ctlTolvekMembers();
        // Identifier, kind and parameter count come from one entry, so they match unless a draw
        // below replaces one of them.
        const MemberInfo& member = members[in_.below(members.size())];
        int32_t dispid = member.dispid;
        if (in_.oneIn(16)) dispid = int32_t(in_.u32());
        InvokeKind kind = member.kind;
        if (in_.oneIn(8)) kind = InvokeKind(in_.byte() % 3);
        invoke(site, dispid, kind, member.parameters.size());
    }

    void invokeByName(Site& site) {
        const std::vector<MemberInfo>& members = ctlTolvekMembers();
        const MemberInfo& member = members[in_.below(members.size())];
        std::u16string name(member.name);
        // Dispatch names are case-insensitive; now and then the name is not one at all.
        for (char16_t& c : name) {
            // The draw comes before the letter test, so it is made for every character, whether or
            // not it can change.
            if (in_.oneIn(3) && c >= u'a' && c <= u'z') c = char16_t(c - 32);
        }
        // Kind and argument count still come from the member drawn above.
        if (in_.oneIn(8)) name = in_.text(3, 40);
        const int32_t dispid = site.control.GetIDOfName(name);
        invoke(site, dispid, member.kind, member.parameters.size());
    }

    // Runs one step and lets the listed error kinds end it quietly; any other Error or standard
    // exception is reported with the whole input.
    template <typename Action>
    void guarded(Action&& action) {
        try {
            action();
        } catch (const Error& error) {
            switch (error.kind()) {
            case ErrorKind::InvalidArgument:
            case ErrorKind::Overflow:
            case ErrorKind::TypeMismatch:
            case ErrorKind::InvalidPropertyValue:
            case ErrorKind::ReadOnlyProperty:
            case ErrorKind::MemberNotFound:
            case ErrorKind::WrongArgumentCount: break;
            default: fuzz::reportFinding("dispatch", std::string("undocumented error: ") + error.what(), data_);
            }
        } catch (const std::exception& error) {
            fuzz::reportFinding("dispatch", std::string("not an error of the library: ") + error.what(), data_);
        }
    }

    void check(Site& site, const char* which) {
        headless::HeadlessTextBox& box = site.surface.box();
        const int64_t length = int64_t(box.Text().size());
        const int64_t start = box.SelStart(), selected = box.SelLength();
        // A selection may end exactly at the end of the text: start 3 with 2 selected fits a
        // length of 5, 3 with 3 does not. The 64-bit values keep the sum from overflowing.
        if (start < 0 || selected < 0 || start + selected > length) {
            fuzz::reportFinding("dispatch",
                                std::string(which) + " control: selection " + std::to_string(start) + "+" +
                                    std::to_string(selected) + " outside a text of " + std::to_string(length),
                                data_);
        }
        if (site.control.SelStart() != start || site.control.SelLength() != selected) {
            fuzz::reportFinding("dispatch", std::string(which) + " control: its selection is not the box's", data_);
        }
    }

    // Stays on the whole input while in_ reads through it, so a report carries every byte. It is a
    // view and does not own them.
    std::span<const uint8_t> data_;
    FuzzInput in_;
    Site first_, second_;
    // Shared by both controls, so a chain of events that passes from one to the other counts
    // against the same limit.
    int depth_ = 0;
};

}  // namespace

// Each input gets a fresh Session, so no control, handler or depth count carries over to the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session session({data, size});
    session.run();
    return 0;
}
