// The dispatch interface: slots and identifiers, name lookup, late-bound calls reaching the same
// code as the typed accessors, the errors hosts get, and the type description agreeing with it all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tamlor/control/Dispatch.h"
#include "tamlor/control/TypeInfo.h"
#include "tamlor/value/Error.h"
#include "tamlor/value/Utf8.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

// One identifier can serve two slots, so a call needs its kind as well: 0x6803000C with kPut
// writes Text, and with kGet reads it.
constexpr InvokeKind kMethod = InvokeKind::Method;
constexpr InvokeKind kGet = InvokeKind::PropertyGet;
constexpr InvokeKind kPut = InvokeKind::PropertyPut;

// The cast to unsigned makes a negative identifier print its 32-bit pattern: -1 gives 0xFFFFFFFF.
// The result is ten characters at most, so 16 bytes hold it with its terminator.
std::string hex(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(value));
    return text;
}

// The words returned here are compared as text with the ones the TypeDescription tests derive from
// propget and propput, so both places must use the same spelling.
const char* kindName(InvokeKind kind) {
    switch (kind) {
    case InvokeKind::Method: return "method";
    case InvokeKind::PropertyGet: return "get";
    case InvokeKind::PropertyPut: return "put";
    }
    // Reached for a value outside the three enumerators; the question mark then shows up in the
    // compared text.
    return "?";
}

// The kind's name goes in front of the value so that an Integer 0 and a Long 0 do not compare
// equal. An empty string gives "String " with its trailing space, which several rows of kValues
// rely on.
std::string shownVariant(const Variant& value) {
    if (value.isEmpty()) return "Empty";
    return std::string(variantKindName(value.kind())) + " " + u8(value.toString());
}

// What a call gave: its result, or the number of the error it failed with.
std::string outcome(const std::function<Variant()>& call) {
    // The call runs inside the try block, so a conversion or a member that throws is reported the
    // same way as one that returns.
    try {
        return shownVariant(call());
    } catch (const Error& error) {
        // Just Error becomes text. An exception of another type leaves this function and fails the
        // running test.
        return "error " + std::to_string(error.number());
    }
}

// The arguments are taken by value, so Invoke works on a vector that belongs to this call and the
// shared row tables stay as they are. A test that needs to see its arguments afterwards must call
// Invoke directly, as ByReferenceArgumentsComeBackUnchanged does.
Variant invoke(ctlTolvek& control, int32_t dispid, InvokeKind kind, std::vector<Variant> args = {}) {
    return control.Invoke(dispid, kind, args);
}

// --- The interface's shape ---------------------------------------------------------------------

struct Slot {
    // Held as UTF-8 and passed through fromUtf8 before it is compared, because the table under
    // test holds UTF-16 names.
    const char* name;
    InvokeKind kind;
    int32_t dispid;
};

// The published interface, slot by slot.
const Slot kSlots[] = {
    {"GetLength", kMethod, 0x6003001A}, {"SetDate", kMethod, 0x6003001B},  {"GetMoney", kMethod, 0x6003001C},
    {"Text", kPut, 0x6803000C},         {"Text", kGet, 0x6803000C},        {"DecPlace", kPut, 0x6803000B},
    {"DecPlace", kGet, 0x6803000B},     {"Money", kPut, 0x6803000A},       {"Money", kGet, 0x6803000A},
    {"Separator", kPut, 0x68030009},    {"Separator", kGet, 0x68030009},   {"EditStyle", kPut, 0x68030008},
    {"EditStyle", kGet, 0x68030008},    {"Mask", kPut, 0x68030007},        {"Mask", kGet, 0x68030007},
    {"MaxLength", kGet, 0x68030006},    {"MaxLength", kPut, 0x68030006},   {"Align", kGet, 0x68030005},
    {"Align", kPut, 0x68030005},        {"SelStart", kGet, 0x68030004},    {"SelStart", kPut, 0x68030004},
    {"SelLength", kGet, 0x68030003},    {"SelLength", kPut, 0x68030003},   {"SelText", kGet, 0x68030002},
    {"SelText", kPut, 0x68030002},      {"hWnd", kGet, 0x68030001},        {"Enabled", kGet, 0x68030000},
    {"Enabled", kPut, 0x68030000},      {"MaxBytes", kGet, 0x6803000D},    {"MaxBytes", kPut, 0x6803000D},
    {"ReadOnly", kGet, 0x6803000E},     {"ReadOnly", kPut, 0x6803000E},
};

// Both sides of the comparison are built here, so a mismatch prints readable entries such as
// "0x6803000C put Text".
std::string slotText(std::u16string_view name, InvokeKind kind, int32_t dispid) {
    return hex(dispid) + " " + kindName(kind) + " " + u8(name);
}

TEST(DispatchTable, HasThe32SlotsInOrder) {
    std::vector<std::string> expected, actual;
    for (const Slot& slot : kSlots) expected.push_back(slotText(fromUtf8(slot.name), slot.kind, slot.dispid));
    for (const MemberInfo& member : ctlTolvekMembers()) actual.push_back(slotText(member.name, member.kind, member.dispid));
    // Comparing whole vectors checks count and order together. The order is not uniform, so it
    // cannot be tidied: Text has its write before its read, while MaxLength has its read first.
    EXPECT_EQ(actual, expected);
}

// The rules for reads and writes are checked from each slot's kind; the parameters of GetLength
// and SetDate are then spelled out one field at a time.
TEST(DispatchTable, WritesTakeOneValueByValueAndTheMethodsTheirParameters) {
    for (const MemberInfo& member : ctlTolvekMembers()) {
        SCOPED_TRACE(u8(member.name));
        if (member.kind == kPut) {
            // An ASSERT is needed here because the next check indexes parameters[0], which an
            // empty list does not have.
            ASSERT_EQ(member.parameters.size(), 1u);
            EXPECT_FALSE(member.parameters[0].byReference);
            // ValueType::None is how the table says that a slot returns nothing; a read must have
            // some other type.
            EXPECT_EQ(member.result, ValueType::None);
        } else if (member.kind == kGet) {
            EXPECT_TRUE(member.parameters.empty());
            EXPECT_NE(member.result, ValueType::None);
        }
        ASSERT_NE(member.call, nullptr);
    }
    // Positions 0 and 1 are GetLength and SetDate by the slot order that HasThe32SlotsInOrder
    // checks. Moving a slot in the table means changing these indexes too.
    const MemberInfo& getLength = ctlTolvekMembers()[0];
    ASSERT_EQ(getLength.parameters.size(), 1u);
    EXPECT_EQ(getLength.parameters[0].name, u"bMode");
    EXPECT_EQ(getLength.parameters[0].type, ValueType::Boolean);
    EXPECT_TRUE(getLength.parameters[0].byReference);
    // Being optional is what lets a host call GetLength without arguments, and the default value
    // stands in for the missing one. SetDate's parameter is not optional, so leaving it out is
    // error 450 in kErrors.
    EXPECT_TRUE(getLength.parameters[0].optional);
    EXPECT_EQ(getLength.parameters[0].defaultValue, Variant::boolean(false));
    EXPECT_EQ(getLength.result, ValueType::Long);
    const MemberInfo& setDate = ctlTolvekMembers()[1];
    ASSERT_EQ(setDate.parameters.size(), 1u);
    EXPECT_EQ(setDate.parameters[0].name, u"dDate");
    EXPECT_EQ(setDate.parameters[0].type, ValueType::Date);
    EXPECT_TRUE(setDate.parameters[0].byReference);
    EXPECT_FALSE(setDate.parameters[0].optional);
    EXPECT_EQ(setDate.result, ValueType::None);
}

// Each event is flattened to one string with its identifier, name and typed arguments, so a single
// comparison covers number, order and signature.
TEST(DispatchTable, HasTheNineEventsWithArgumentsByReference) {
    std::vector<std::string> actual;
    for (const EventInfo& event : ctlTolvekEvents()) {
        std::string text = std::to_string(event.dispid) + " " + u8(event.name) + "(";
        for (const ParameterInfo& argument : event.arguments) {
            EXPECT_TRUE(argument.byReference) << u8(event.name);
            // A space follows each argument, the last one included, which is why the expected
            // texts end in " )" when there are arguments and in "()" when there are none.
            text += u8(argument.name) + ":" + valueTypeName(argument.type) + " ";
        }
        actual.push_back(text + ")");
    }
    EXPECT_EQ(actual, (std::vector<std::string>{
                          "1 Change()", "2 Click()", "3 DblClick()", "4 KeyDown(KeyCode:Integer Shift:Integer )",
                          "5 KeyPress(KeyAscii:Integer )", "6 KeyUp(KeyCode:Integer Shift:Integer )",
                          "7 MouseDown(Button:Integer Shift:Integer x:Single y:Single )",
                          "8 MouseMove(Button:Integer Shift:Integer x:Single y:Single )",
                          "9 MouseUp(Button:Integer Shift:Integer x:Single y:Single )"}));
}

// --- Name lookup -------------------------------------------------------------------------------

struct NameRow {
    const char* name;
    // This is the spelling a host might type. It differs from the published name in case in most
    // rows, or names nothing at all.
    const char* lookedUp;
    std::string expected;  // the dispatch identifier, or "error 438"
    // GoogleTest finds this friend by argument-dependent lookup and prints the row's name in its
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const NameRow& row, std::ostream* out) { *out << row.name; }
};

// The failing rows fix the limits of the lookup: the empty name, the event name Change and the
// prefix Sel, which begins three members, must each give error 438 and not a near match.
const NameRow kNames[] = {
    {"ExactCase", "Text", "0x6803000C"},       {"LowerCase", "text", "0x6803000C"},
    {"UpperCase", "SELSTART", "0x68030004"},   {"MixedCase", "gETlENGTH", "0x6003001A"},
    {"ReadOnly", "HWND", "0x68030001"},        {"Method", "setdate", "0x6003001B"},
    {"Unknown", "Value", "error 438"},         {"Empty", "", "error 438"},
    {"EventIsNoMember", "Change", "error 438"}, {"Prefix", "Sel", "error 438"},
};

// The fixture adds no state. It ties the row type to the test, and each row builds its own Form.
class NameLookup : public ::testing::TestWithParam<NameRow> {};

TEST_P(NameLookup, IgnoresCase) {
    Form form;
    std::string got;
    // GetIDOfName reports an unknown name by throwing, so the error is turned into the same "error
    // 438" form that outcome uses. The helper itself does not fit here, since it expects a call
    // returning a Variant and this one gives an identifier.
    try {
        got = hex(form.control.GetIDOfName(fromUtf8(GetParam().lookedUp)));
    } catch (const Error& error) {
        got = "error " + std::to_string(error.number());
    }
    EXPECT_EQ(got, GetParam().expected);
}

// The lambda makes the row's name part of the test's name, so names within one table must be
// unique and made of letters, digits or underscores. The other suites in this file follow the same
// pattern.
INSTANTIATE_TEST_SUITE_P(Rows, NameLookup, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Every slot reaches its member -------------------------------------------------------------

// Everything a host can see of a form: box, fields, events, notifications, messages.
std::string snapshot(Form& form) {
    // Everything goes into one labelled string, so two forms, or one form before and after a call,
    // compare with a single EXPECT_EQ, and the message shows which field differs. A new property
    // has to be added here before the route and error tests can notice a change in it.
    std::ostringstream out;
    const auto& box = form.box();
    out << form.state() << " align=" << box.Alignment() << " colour=" << box.BackColor()
        << " locked=" << box.Locked() << " ime=" << box.IMEMode() << " boxMax=" << box.MaxLength()
        << " enabled=" << form.surface.Enabled() << " DecPlace=" << form.control.DecPlace()
        << " Money=" << u8(form.control.Money()) << " Separator=" << u8(form.control.Separator())
        << " EditStyle=" << form.control.EditStyle() << " Mask=" << u8(form.control.Mask())
        << " MaxLength=" << form.control.MaxLength() << " MaxBytes=" << form.control.MaxBytes() << " ReadOnly=" << form.control.ReadOnly() << " events=";
    // The events are written in the order the form gives them, so two forms that raised the same
    // events in a different order do not match.
    for (const std::string& event : form.events()) out << event << ";";
    out << " changed=";
    for (const std::u16string& name : form.surface.changedProperties()) out << u8(name) << ";";
    out << " messages=";
    for (const auto& message : form.host.messages()) out << u8(message.prompt) << ";";
    return out.str();
}

struct RouteRow {
    const char* name;
    int32_t dispid;
    InvokeKind kind;
    // These are the values as a late-bound host passes them; they may be of another type than the
    // member's parameter.
    std::vector<Variant> args;
    std::function<Variant(ctlTolvek&)> direct;  // the same call through the typed accessor
    friend void PrintTo(const RouteRow& row, std::ostream* out) { *out << row.name; }
};

// Stands for the result of a write or a method without a value. It shows as "Empty", which is what
// the late-bound call gives for the same slot, so both outcomes can be compared.
Variant done() { return {}; }

// Some writes pass text where the typed call takes a number or a flag: "3" for DecPlace, "40" for
// MaxBytes, "True" for ReadOnly. Those rows also prove that the conversion ends at the value the
// typed accessor gets. Each read wraps its value in the Variant type of the late-bound result,
// such as Integer for DecPlace and Long for SelStart, because outcome shows the type too.
const RouteRow kRoutes[] = {
    {"GetLength", 0x6003001A, kMethod, {}, [](ctlTolvek& c) { return Variant::longValue(c.GetLength()); }},
    {"GetLengthInCharacters", 0x6003001A, kMethod, {Variant::boolean(true)},
     [](ctlTolvek& c) { return Variant::longValue(c.GetLength(true)); }},
    {"SetDate", 0x6003001B, kMethod, {Variant::date(37356)}, [](ctlTolvek& c) { c.SetDate(37356); return done(); }},
    {"GetMoney", 0x6003001C, kMethod, {}, [](ctlTolvek& c) { return Variant::string(c.GetMoney()); }},
    {"TextWrite", 0x6803000C, kPut, {Variant::string(u"1234")}, [](ctlTolvek& c) { c.setText(u"1234"); return done(); }},
    {"TextRead", 0x6803000C, kGet, {}, [](ctlTolvek& c) { return Variant::string(c.Text()); }},
    {"DecPlaceWrite", 0x6803000B, kPut, {Variant::string(u"3")}, [](ctlTolvek& c) { c.setDecPlace(3); return done(); }},
    {"DecPlaceRead", 0x6803000B, kGet, {}, [](ctlTolvek& c) { return Variant::integer(c.DecPlace()); }},
    {"MoneyWrite", 0x6803000A, kPut, {Variant::string(u"원")}, [](ctlTolvek& c) { c.setMoney(u"원"); return done(); }},
    {"MoneyRead", 0x6803000A, kGet, {}, [](ctlTolvek& c) { return Variant::string(c.Money()); }},
    {"SeparatorWrite", 0x68030009, kPut, {Variant::string(u"/")}, [](ctlTolvek& c) { c.setSeparator(u"/"); return done(); }},
    {"SeparatorRead", 0x68030009, kGet, {}, [](ctlTolvek& c) { return Variant::string(c.Separator()); }},
    {"EditStyleWrite", 0x68030008, kPut, {Variant::longValue(esMoney)}, [](ctlTolvek& c) { c.setEditStyle(esMoney); return done(); }},
    // The whole 32-bit value reaches the write, which stores it into 16 bits itself.
    {"EditStyleWriteBeyond16Bits", 0x68030008, kPut, {Variant::longValue(70000)},
     [](ctlTolvek& c) { c.setEditStyle(70000); return done(); }},
    {"EditStyleRead", 0x68030008, kGet, {}, [](ctlTolvek& c) { return Variant::longValue(c.EditStyle()); }},
    {"MaskWrite", 0x68030007, kPut, {Variant::string(u"###-####")}, [](ctlTolvek& c) { c.setMask(u"###-####"); return done(); }},
    {"MaskRead", 0x68030007, kGet, {}, [](ctlTolvek& c) { return Variant::string(c.Mask()); }},
    {"MaxLengthRead", 0x68030006, kGet, {}, [](ctlTolvek& c) { return Variant::integer(c.MaxLength()); }},
    {"MaxLengthWrite", 0x68030006, kPut, {Variant::integer(5)}, [](ctlTolvek& c) { c.setMaxLength(5); return done(); }},
    {"AlignRead", 0x68030005, kGet, {}, [](ctlTolvek& c) { return Variant::longValue(c.Align()); }},
    {"AlignWrite", 0x68030005, kPut, {Variant::longValue(eaRight)}, [](ctlTolvek& c) { c.setAlign(eaRight); return done(); }},
    {"AlignWriteBeyond16Bits", 0x68030005, kPut, {Variant::longValue(-70000)},
     [](ctlTolvek& c) { c.setAlign(-70000); return done(); }},
    {"SelStartRead", 0x68030004, kGet, {}, [](ctlTolvek& c) { return Variant::longValue(c.SelStart()); }},
    {"SelStartWrite", 0x68030004, kPut, {Variant::longValue(1)}, [](ctlTolvek& c) { c.setSelStart(1); return done(); }},
    {"SelLengthRead", 0x68030003, kGet, {}, [](ctlTolvek& c) { return Variant::longValue(c.SelLength()); }},
    {"SelLengthWrite", 0x68030003, kPut, {Variant::longValue(1)}, [](ctlTolvek& c) { c.setSelLength(1); return done(); }},
    {"SelTextRead", 0x68030002, kGet, {}, [](ctlTolvek& c) { return Variant::string(c.SelText()); }},
    {"SelTextWrite", 0x68030002, kPut, {Variant::string(u"XY")}, [](ctlTolvek& c) { c.setSelText(u"XY"); return done(); }},
    {"hWndRead", 0x68030001, kGet, {}, [](ctlTolvek& c) { return Variant::longValue(c.hWnd()); }},
    {"EnabledRead", 0x68030000, kGet, {}, [](ctlTolvek& c) { return Variant::boolean(c.Enabled()); }},
    {"EnabledWrite", 0x68030000, kPut, {Variant::boolean(false)}, [](ctlTolvek& c) { c.setEnabled(false); return done(); }},
    {"MaxBytesRead", 0x6803000D, kGet, {}, [](ctlTolvek& c) { return Variant::integer(c.MaxBytes()); }},
    {"MaxBytesWrite", 0x6803000D, kPut, {Variant::string(u"40")}, [](ctlTolvek& c) { c.setMaxBytes(40); return done(); }},
    {"ReadOnlyRead", 0x6803000E, kGet, {}, [](ctlTolvek& c) { return Variant::boolean(c.ReadOnly()); }},
    {"ReadOnlyWrite", 0x6803000E, kPut, {Variant::string(u"True")}, [](ctlTolvek& c) { c.setReadOnly(true); return done(); }},
};

// The fixture carries no setup, because each run needs two forms that it prepares alike.
class DispatchRoute : public ::testing::TestWithParam<RouteRow> {};

// A late-bound call and the typed accessor give the same result or error and leave the same
// form.
TEST_P(DispatchRoute, ReachesTheSameCodeAsTheTypedAccessor) {
    const RouteRow& row = GetParam();
    // Two separate forms are used so that the first call cannot influence the second. The hWndRead
    // row compares the handles of both, so it also depends on the fixture giving each form the
    // same handle.
    Form late, typed;
    // The brackets mark the selection: the text is abcde with cd selected, so SelStart is 2 and
    // SelLength is 2. A bar marks a caret with nothing selected. Both forms must start from the
    // same state for the snapshots to be comparable.
    late.show("ab[cd]e");
    typed.show("ab[cd]e");
    const std::string lateOutcome = outcome([&] { return invoke(late.control, row.dispid, row.kind, row.args); });
    const std::string typedOutcome = outcome([&] { return row.direct(typed.control); });
    EXPECT_EQ(lateOutcome, typedOutcome);
    // The outcomes alone would not be enough, since a write that did nothing would also give
    // "Empty". The snapshots show whether both writes had the same effect.
    EXPECT_EQ(snapshot(late), snapshot(typed));
}

INSTANTIATE_TEST_SUITE_P(Rows, DispatchRoute, ::testing::ValuesIn(kRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards the route table itself: a slot added to the interface without a row in kRoutes fails here
// and is named in the message.
TEST(DispatchRoute, EverySlotHasARoute) {
    for (const MemberInfo& member : ctlTolvekMembers()) {
        const bool covered = std::any_of(std::begin(kRoutes), std::end(kRoutes), [&](const RouteRow& row) {
            // Identifier and kind must both match, or a row for reading Text would count as
            // covering its write.
            return row.dispid == member.dispid && row.kind == member.kind;
        });
        EXPECT_TRUE(covered) << slotText(member.name, member.kind, member.dispid);
    }
}

// --- What the members of the control core give -------------------------------------------------

struct ValueRow {
    const char* name;
    int32_t dispid;
    InvokeKind kind;
    // Empty for reads. For writes it holds the one value, often in a type that has to be converted
    // first.
    std::vector<Variant> args;
    std::string result;  // "Long 2", "Empty", "error 13"
    const char* after;   // the box after the call; it starts as ab[cd]e
    friend void PrintTo(const ValueRow& row, std::ostream* out) { *out << row.name; }
};

// The rows start from abcde with cd selected. Writing SelStart drops the selection, so 1 leaves
// "a|bcde", while writing SelLength keeps the start, so 1 leaves "ab[c]de". The Integer -5 written
// to SelText becomes the text "-5" and replaces cd, with the caret after it. Text that is no
// number gives error 13, and 3e9 gives error 6 because a Long ends at 2147483647. A property may
// also be read with the method kind.
const ValueRow kValues[] = {
    {"SelStartRead", 0x68030004, kGet, {}, "Long 2", "ab[cd]e"},
    {"SelStartReadAsMethodCall", 0x68030004, kMethod, {}, "Long 2", "ab[cd]e"},
    {"SelStartWrite", 0x68030004, kPut, {Variant::longValue(1)}, "Empty", "a|bcde"},
    {"SelStartWriteFromNumericText", 0x68030004, kPut, {Variant::string(u"4")}, "Empty", "abcd|e"},
    {"SelStartWriteFromNoNumber", 0x68030004, kPut, {Variant::string(u"x")}, "error 13", "ab[cd]e"},
    {"SelStartWriteOverflow", 0x68030004, kPut, {Variant::doubleValue(3e9)}, "error 6", "ab[cd]e"},
    {"SelStartWriteNegative", 0x68030004, kPut, {Variant::longValue(-1)}, "error 380", "ab[cd]e"},
    {"SelLengthRead", 0x68030003, kGet, {}, "Long 2", "ab[cd]e"},
    {"SelLengthWriteFromInteger", 0x68030003, kPut, {Variant::integer(1)}, "Empty", "ab[c]de"},
    {"SelTextRead", 0x68030002, kGet, {}, "String cd", "ab[cd]e"},
    {"SelTextWrite", 0x68030002, kPut, {Variant::string(u"Z")}, "Empty", "abZ|e"},
    {"SelTextWriteFromNumber", 0x68030002, kPut, {Variant::integer(-5)}, "Empty", "ab-5|e"},
    {"EnabledRead", 0x68030000, kGet, {}, "Boolean True", "ab[cd]e"},
    {"EnabledWriteFromNumber", 0x68030000, kPut, {Variant::integer(0)}, "Empty", "ab[cd]e"},
    {"EnabledWriteFromNoNumber", 0x68030000, kPut, {Variant::string(u"no")}, "error 13", "ab[cd]e"},
    {"DecPlaceRead", 0x6803000B, kGet, {}, "Integer 0", "ab[cd]e"},
    {"MoneyRead", 0x6803000A, kGet, {}, "String ", "ab[cd]e"},
    {"SeparatorRead", 0x68030009, kGet, {}, "String ", "ab[cd]e"},
    {"EditStyleRead", 0x68030008, kGet, {}, "Long 0", "ab[cd]e"},
    {"MaskRead", 0x68030007, kGet, {}, "String ", "ab[cd]e"},
    {"MaxLengthRead", 0x68030006, kGet, {}, "Integer 0", "ab[cd]e"},
    {"AlignRead", 0x68030005, kGet, {}, "Long 0", "ab[cd]e"},
    {"MaxBytesRead", 0x6803000D, kGet, {}, "Integer 0", "ab[cd]e"},
    {"ReadOnlyRead", 0x6803000E, kGet, {}, "Boolean False", "ab[cd]e"},
    {"ReadOnlyWriteFromNumber", 0x6803000E, kPut, {Variant::integer(-1)}, "Empty", "ab[cd]e"},
    {"ReadOnlyWriteFromNoNumber", 0x6803000E, kPut, {Variant::string(u"no")}, "error 13", "ab[cd]e"},
};

class DispatchValue : public ::testing::TestWithParam<ValueRow> {};

TEST_P(DispatchValue, GivesTheMembersResultInItsType) {
    const ValueRow& row = GetParam();
    Form form;
    form.show("ab[cd]e");
    // The result is compared with its type name, so a read that returned the right number as an
    // Integer instead of a Long would fail.
    EXPECT_EQ(outcome([&] { return invoke(form.control, row.dispid, row.kind, row.args); }), row.result);
    // Checked for failing rows as well, where the box must still read "ab[cd]e".
    EXPECT_EQ(form.state(), row.after);
}

INSTANTIATE_TEST_SUITE_P(Rows, DispatchValue, ::testing::ValuesIn(kValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DispatchValue, hWndIsTheInnerBoxsHandle) {
    Form form;
    // Compares with the box's own handle, which the route test cannot do because it just sets two
    // control calls against each other.
    EXPECT_EQ(invoke(form.control, 0x68030001, kGet), Variant::longValue(form.box().hWnd()));
}

TEST(DispatchValue, EnabledWriteReachesTheSurface) {
    Form form;
    invoke(form.control, 0x68030000, kPut, {Variant::boolean(false)});
    EXPECT_FALSE(form.surface.Enabled());
    // The whole list is compared, so the write must report Enabled once and report nothing else.
    EXPECT_EQ(form.surface.changedProperties(), std::vector<std::u16string>{u"Enabled"});
}

// A host's assignment by name runs the control's own write.
TEST(DispatchValue, ByNameThroughTheExtender) {
    Form form;
    form.show("abc|");
    // The name is in the wrong case and the value is text, so the assignment needs both the lookup
    // that ignores case and the conversion to Long. The notification must still carry the declared
    // spelling, SelStart.
    form.surface.extender().assign(u"selSTART", Variant::string(u"1"));
    EXPECT_EQ(form.state(), "a|bc");
    EXPECT_EQ(form.surface.changedProperties(), std::vector<std::u16string>{u"SelStart"});
}

// --- Errors ------------------------------------------------------------------------------------

struct ErrorRow {
    const char* name;
    int32_t dispid;
    InvokeKind kind;
    std::vector<Variant> args;
    // The rows use six numbers: 438 for no such member of that kind, 450 for a wrong count of
    // arguments, 13 for a value that does not convert, 6 for one out of range, 383 for a write to
    // a read-only property and 380 for a value the member refuses. An Integer has 16 bits and ends
    // at 32767, so 32768 is the first MaxBytes value to give error 6, while -1 converts and is
    // then refused with 380.
    int number;
    friend void PrintTo(const ErrorRow& row, std::ostream* out) { *out << row.name; }
};

// Each of these fails before anything changes: in the dispatch layer, in a conversion, or at the
// member's own check of its value (a negative MaxBytes).
const ErrorRow kErrors[] = {
    {"hWndWriteRefused", 0x68030001, kPut, {Variant::longValue(5)}, 383},
    {"UnknownDispid", 0x68030099, kGet, {}, 438},
    {"DispidZero", 0, kMethod, {}, 438},
    {"EventDispidIsNoMember", 1, kMethod, {}, 438},
    {"WriteToAMethod", 0x6003001C, kPut, {Variant::string(u"1")}, 438},
    {"ReadWithAnArgument", 0x68030004, kGet, {Variant::longValue(1)}, 450},
    {"WriteWithoutAValue", 0x68030004, kPut, {}, 450},
    {"WriteWithTwoValues", 0x68030002, kPut, {Variant::string(u"a"), Variant::string(u"b")}, 450},
    {"GetLengthWithTwoArguments", 0x6003001A, kMethod, {Variant::boolean(true), Variant::boolean(true)}, 450},
    {"SetDateWithoutItsDate", 0x6003001B, kMethod, {}, 450},
    {"GetMoneyWithAnArgument", 0x6003001C, kMethod, {Variant::integer(1)}, 450},
    {"GetLengthModeNoNumber", 0x6003001A, kMethod, {Variant::string(u"maybe")}, 13},
    {"SetDateNoDate", 0x6003001B, kMethod, {Variant::string(u"someday")}, 13},
    {"DecPlaceBeyondInteger", 0x6803000B, kPut, {Variant::longValue(40000)}, 6},
    {"MaxLengthNoNumber", 0x68030006, kPut, {Variant::string(u"five")}, 13},
    {"EditStyleNoNumber", 0x68030008, kPut, {Variant::string(u"money")}, 13},
    {"AlignBeyondLong", 0x68030005, kPut, {Variant::doubleValue(3e9)}, 6},
    {"MaxBytesNegative", 0x6803000D, kPut, {Variant::integer(-1)}, 380},
    {"MaxBytesBeyondInteger", 0x6803000D, kPut, {Variant::longValue(32768)}, 6},
};

class DispatchError : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(DispatchError, FailsWithThePlatformsErrorAndChangesNothing) {
    const ErrorRow& row = GetParam();
    Form form;
    form.show("ab[cd]e");
    // Taken after show, so whatever showing the text recorded is in both snapshots and just the
    // effect of the failed call could make them differ.
    const std::string before = snapshot(form);
    EXPECT_EQ(outcome([&] { return invoke(form.control, row.dispid, row.kind, row.args); }),
              "error " + std::to_string(row.number));
    // Covers events and change notifications too, so a call that fails must not have announced a
    // change either.
    EXPECT_EQ(snapshot(form), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, DispatchError, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DispatchError, ErrorsSayWhatFailed) {
    Form form;
    std::vector<Variant> args = {Variant::longValue(5)};
    try {
        form.control.Invoke(0x68030001, kPut, args);
        // FAIL returns from the test, so it is reached just when Invoke did not throw.
        FAIL() << "hWnd took a write";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::ReadOnlyProperty);
        // The text must name the member, because the number 383 alone does not tell a host which
        // property refused the write.
        EXPECT_NE(std::string(error.what()).find("hWnd"), std::string::npos) << error.what();
    }
    // An unknown member is named by its identifier in eight upper-case hexadecimal digits.
    for (const auto& [dispid, text] : {std::pair{int32_t(0x6803009A), "0x6803009A"}, std::pair{int32_t(0xA0F), "0x00000A0F"},
                                       std::pair{int32_t(0), "0x00000000"}, std::pair{int32_t(-1), "0xFFFFFFFF"}}) {
        std::vector<Variant> none;
        try {
            form.control.Invoke(dispid, kGet, none);
            // ADD_FAILURE lets the loop go on, so the remaining identifiers are still checked
            // after one of them is found by mistake.
            ADD_FAILURE() << text << " was found";
        } catch (const Error& error) {
            // Matching the end of the message proves that nothing follows the identifier and that
            // it is padded: 0xA0F must appear as 0x00000A0F.
            EXPECT_TRUE(std::string(error.what()).ends_with(std::string(": ctlTolvek has no member ") + text))
                << error.what();
        }
    }
}

// bMode and dDate are passed by reference, and the members leave them as the host gave them.
TEST(DispatchArguments, ByReferenceArgumentsComeBackUnchanged) {
    Form form;
    form.show("abc|");
    // An Integer for a Boolean parameter and a text for a Date parameter both force a conversion.
    // The converted value must not be written back, or the two comparisons at the end of the test
    // would see it in place of the host's own value.
    std::vector<Variant> mode = {Variant::integer(1)};
    std::vector<Variant> date = {Variant::string(u"2002-04-10")};
    // Invoke is called directly here, because the invoke helper would pass a copy and the vectors
    // would stay unchanged whatever the members did.
    EXPECT_EQ(form.control.Invoke(0x6003001A, kMethod, mode), Variant::longValue(3));
    form.control.Invoke(0x6003001B, kMethod, date);
    EXPECT_EQ(mode[0], Variant::integer(1));
    EXPECT_EQ(date[0], Variant::string(u"2002-04-10"));
}

// --- The type description ----------------------------------------------------------------------

std::string readTypeDescription() {
    // The path is built from this source file's own location: up from the tests directory, then
    // down into src. The test therefore needs the source tree at run time, and moving either file
    // means changing this line.
    const auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "src" / "tamlor" / "control" / "Tamlor.idl";
    std::ifstream in(path);
    std::stringstream text;
    // A file that cannot be opened leaves the text empty. Then declarations finds nothing and the
    // tests stop at their found.count assertions.
    text << in.rdbuf();
    std::string withoutComments;
    std::istringstream lines(text.str());
    for (std::string line; std::getline(lines, line);) {
        // Without a comment find returns npos, and substr then keeps the whole line. Comments are
        // cut because brackets, commas or braces inside them would upset the patterns and the
        // brace counting that follow.
        withoutComments += line.substr(0, line.find("//")) + "\n";
    }
    return withoutComments;
}

std::string trim(std::string s) {
    const size_t first = s.find_first_not_of(" \t\r\n");
    // Blank text has to be handled first, since substr throws when it is given npos as its start.
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Splits at commas outside brackets and parentheses.
std::vector<std::string> splitTopLevel(const std::string& list) {
    std::vector<std::string> parts;
    std::string part;
    // Counts the open brackets and parentheses. In "[in, out] short* a, [in] long b" the first
    // comma is at depth 1 and stays in its part, and the second is at depth 0, so the result is
    // two parameters.
    int depth = 0;
    for (char c : list) {
        if (c == '[' || c == '(') ++depth;
        if (c == ']' || c == ')') --depth;
        if (c == ',' && depth == 0) {
            parts.push_back(trim(part));
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no comma after it and is added here. An empty list adds nothing, so a
    // member declared with "()" gets no parameters.
    if (!trim(part).empty()) parts.push_back(trim(part));
    return parts;
}

struct Declaration {
    // Each attribute is kept as its whole text, such as "version(1.2)", so a lookup has to match
    // the spelling and the spacing inside the parentheses.
    std::set<std::string> attributes;
    // The text between the parentheses of uuid(...), or empty when the declaration has no such
    // attribute.
    std::string uuid;
    std::string body;
};

// Every declaration with a body and attributes: library, interfaces, coclass, enumerations.
std::map<std::string, Declaration> declarations(const std::string& text) {
    std::map<std::string, Declaration> found;
    // The attribute list must stand directly before the keyword. The part after the name lets a
    // base interface pass but stops at a semicolon, so an entry inside the coclass such as
    // "[default] interface _ctlTolvek;" is not taken for a declaration.
    static const std::regex head(R"(\[([^\[\]]*)\]\s*(library|interface|dispinterface|coclass|enum)\s+(\w+)[^{;]*\{)");
    // The search goes on right after each opening brace, not after the body, so declarations
    // nested in the library are found as well.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), head); it != std::sregex_iterator(); ++it) {
        Declaration declaration;
        for (const std::string& attribute : splitTopLevel((*it)[1])) {
            // The call to rfind with position 0 is a test for a prefix. Five characters are
            // skipped for "uuid(", and six are taken off the length to drop the closing
            // parenthesis too.
            if (attribute.rfind("uuid(", 0) == 0) declaration.uuid = attribute.substr(5, attribute.size() - 6);
            declaration.attributes.insert(attribute);
        }
        size_t at = size_t(it->position(0) + it->length(0));
        // The match has already consumed the opening brace, so counting starts at 1 and reaches 0
        // at the brace that closes this declaration, past any nested pairs.
        int depth = 1;
        const size_t start = at;
        while (at < text.size() && depth > 0) {
            if (text[at] == '{') ++depth;
            if (text[at] == '}') --depth;
            ++at;
        }
        // The loop ends one position after the closing brace, so one more character is taken off
        // to leave the brace out of the body.
        declaration.body = text.substr(start, at - start - 1);
        // The key is the keyword and the name, such as "interface _ctlTolvek", because the tests
        // look declarations up in that form.
        found[std::string((*it)[2]) + " " + std::string((*it)[3])] = declaration;
    }
    return found;
}

// Translates the type words of the description into the names valueTypeName gives, so both sides
// can be compared as text. A new parameter type needs an entry here; without one it shows up as
// "unknown" and fails the comparison.
const std::map<std::string, std::string> kIdlTypes = {
    {"VARIANT_BOOL", "Boolean"}, {"short", "Integer"}, {"long", "Long"},  {"single", "Single"},
    {"DATE", "Date"},            {"BSTR", "String"},   {"eumEditStyle", "eumEditStyle"},
    {"eumAlignment", "eumAlignment"},
};

struct IdlParameter {
    std::set<std::string> attributes;
    // The translated name from kIdlTypes, not the word used in the description.
    std::string type;
    bool pointer = false;
    std::string name;
};

IdlParameter parseParameter(const std::string& text) {
    static const std::regex form(R"(\[([^\]]*)\]\s*(\w+)\s*(\*?)\s*(\w+))");
    std::smatch match;
    IdlParameter parameter;
    // The whole text must match: a bracketed attribute list, one type word, at most one star and a
    // name. Anything else is reported and gives an empty parameter, so the test can go on and show
    // the rest.
    if (!std::regex_match(text, match, form)) {
        ADD_FAILURE() << "unreadable parameter: " << text;
        return parameter;
    }
    for (const std::string& attribute : splitTopLevel(match[1])) parameter.attributes.insert(attribute);
    const auto type = kIdlTypes.find(match[2]);
    parameter.type = type == kIdlTypes.end() ? "unknown " + std::string(match[2]) : type->second;
    parameter.pointer = match[3] == "*";
    parameter.name = match[4];
    return parameter;
}

// The default appears just for an optional parameter. GetLength's bMode gives "bMode:Boolean byref
// optional=0".
std::string parameterText(const std::string& name, const std::string& type, bool byReference, bool optional,
                          const std::string& defaultValue) {
    std::string text = name + ":" + type;
    if (byReference) text += " byref";
    if (optional) text += " optional=" + defaultValue;
    return text;
}

// Builds one comparable line per member, such as "0x6003001A method GetLength(bMode:Boolean byref
// optional=0; ) -> Long". Each parameter is followed by a semicolon and a space, the last one
// included.
std::string memberText(const std::string& dispid, const std::string& kind, const std::string& name,
                       const std::vector<std::string>& parameters, const std::string& result) {
    std::string text = dispid + " " + kind + " " + name + "(";
    for (const std::string& parameter : parameters) text += parameter + "; ";
    return text + ") -> " + result;
}

// Reading the number and printing it again removes differences in letter case and leading zeros,
// so an event written as 0x1 compares equal to the table's 0x00000001. With base 16, stoul accepts
// the 0x prefix.
std::string normalisedId(const std::string& hexText) {
    return hex(static_cast<int32_t>(std::stoul(hexText, nullptr, 16)));
}

// Both sources are turned into lists of memberText lines. The regular expression reads the
// description and the loop after it reads the table, and the lists must then be equal.
TEST(TypeDescription, DeclaresTheInterfaceMembersAsTheTableDoes) {
    const auto found = declarations(readTypeDescription());
    // Stops the test before found.at, which would throw for a missing key.
    ASSERT_TRUE(found.count("interface _ctlTolvek"));
    const std::string& body = found.at("interface _ctlTolvek").body;

    std::vector<std::string> described;
    static const std::regex member(R"(\[([^\]]*)\]\s*HRESULT\s+(\w+)\s*\(([^;]*)\)\s*;)");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), member); it != std::sregex_iterator(); ++it) {
        // These defaults hold when no attribute says otherwise: without propget or propput the
        // member is a method, and without a retval parameter it returns nothing.
        std::string dispid, kind = "method", result = "none";
        for (const std::string& attribute : splitTopLevel((*it)[1])) {
            // Three characters are skipped for "id(" and the closing parenthesis is dropped:
            // "id(0x6803000C)" has 14 characters, and the 10 that remain are the number.
            if (attribute.rfind("id(", 0) == 0) dispid = normalisedId(attribute.substr(3, attribute.size() - 4));
            if (attribute == "propget") kind = "get";
            if (attribute == "propput") kind = "put";
        }
        std::vector<std::string> parameters;
        for (const std::string& text : splitTopLevel((*it)[3])) {
            const IdlParameter p = parseParameter(text);
            // The description writes a result as a last parameter marked retval, while the table
            // keeps it apart from the parameters. It is therefore moved to the result and not
            // listed.
            if (p.attributes.count("retval")) {
                result = p.type;
                continue;
            }
            std::string defaultValue;
            for (const std::string& attribute : p.attributes) {
                // The prefix "defaultvalue(" has 13 characters, and the fourteenth taken off the
                // length is the closing parenthesis.
                if (attribute.rfind("defaultvalue(", 0) == 0) defaultValue = attribute.substr(13, attribute.size() - 14);
            }
            const bool byReference = p.attributes.count("out") > 0;
            // An argument passed back needs a pointer type, so the star and the out attribute must
            // come together or both be absent.
            EXPECT_EQ(p.pointer, byReference) << text;
            parameters.push_back(parameterText(p.name, p.type, byReference, p.attributes.count("optional") > 0, defaultValue));
        }
        described.push_back(memberText(dispid, kind, (*it)[2], parameters, result));
    }

    std::vector<std::string> tabled;
    for (const MemberInfo& m : ctlTolvekMembers()) {
        std::vector<std::string> parameters;
        for (const ParameterInfo& p : m.parameters) {
            // The default is reduced to 0 or 1, because a Boolean True converts to -1 as a Long
            // and would not match a description that writes 1.
            parameters.push_back(parameterText(u8(p.name), valueTypeName(p.type), p.byReference, p.optional,
                                               p.optional ? std::to_string(p.defaultValue.toLong() != 0) : ""));
        }
        tabled.push_back(memberText(hex(m.dispid), kindName(m.kind), u8(m.name), parameters, valueTypeName(m.result)));
    }
    // The order counts as well as the content. The interface is dual, and clients that bind early
    // call its members by their position.
    EXPECT_EQ(described, tabled);
}

TEST(TypeDescription, DeclaresTheEventsAsTheTableDoes) {
    const auto found = declarations(readTypeDescription());
    ASSERT_TRUE(found.count("dispinterface __ctlTolvek"));
    const std::string& body = found.at("dispinterface __ctlTolvek").body;

    std::vector<std::string> described;
    // Events are declared as void functions with just an id attribute, so this pattern differs
    // from the one for the interface members.
    static const std::regex event(R"(\[id\((0x[0-9A-Fa-f]+)\)\]\s*void\s+(\w+)\s*\(([^;]*)\)\s*;)");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), event); it != std::sregex_iterator(); ++it) {
        std::vector<std::string> arguments;
        for (const std::string& text : splitTopLevel((*it)[3])) {
            const IdlParameter p = parseParameter(text);
            // By reference here requires both the star and the out attribute. An event argument
            // that lacks either loses its "byref" and no longer matches the table.
            arguments.push_back(parameterText(p.name, p.type, p.pointer && p.attributes.count("out") > 0, false, ""));
        }
        described.push_back(memberText(normalisedId((*it)[1]), "event", (*it)[2], arguments, "none"));
    }

    std::vector<std::string> tabled;
    for (const EventInfo& e : ctlTolvekEvents()) {
        std::vector<std::string> arguments;
        for (const ParameterInfo& p : e.arguments) {
            arguments.push_back(parameterText(u8(p.name), valueTypeName(p.type), p.byReference, false, ""));
        }
        tabled.push_back(memberText(hex(e.dispid), "event", u8(e.name), arguments, "none"));
    }
    EXPECT_EQ(described, tabled);
}

TEST(TypeDescription, DeclaresTheEnumerationsAsTheCodeDoes) {
    const auto found = declarations(readTypeDescription());
    struct Expected {
        const char* declaration;
        std::vector<std::pair<std::string, int32_t>> members;
    };
    // The values come from the code's own constants, so a number changed on one side alone makes
    // the comparison fail. The order of the entries must match the description too.
    const Expected expected[] = {
        {"enum eumEditStyle",
         {{"esSingleLineText", esSingleLineText}, {"esMultiLineText", esMultiLineText}, {"esNumeric", esNumeric},
          {"esMoney", esMoney}, {"esDate", esDate}}},
        {"enum eumAlignment", {{"eaLeft", eaLeft}, {"eaRight", eaRight}, {"esMiddle", esMiddle}}},
    };
    // Matches entries with an explicit decimal value. An enumerator that left its value to be
    // counted up would not be found, and the lists would differ in length.
    static const std::regex entry(R"((\w+)\s*=\s*(-?\d+))");
    for (const Expected& e : expected) {
        ASSERT_TRUE(found.count(e.declaration)) << e.declaration;
        const std::string& body = found.at(e.declaration).body;
        std::vector<std::pair<std::string, int32_t>> described;
        for (auto it = std::sregex_iterator(body.begin(), body.end(), entry); it != std::sregex_iterator(); ++it) {
            described.emplace_back((*it)[1], std::stoi((*it)[2]));
        }
        EXPECT_EQ(described, e.members) << e.declaration;
    }
}

TEST(TypeDescription, CarriesTheFixedIdentifiersAndAttributes) {
    const auto found = declarations(readTypeDescription());
    struct Expected {
        const char* declaration;
        Guid id;
        // The attributes that must be present. Others may stand beside them without failing the
        // test.
        std::vector<std::string> attributes;
    };
    const Expected expected[] = {
        {"library Tamlor", LIBID_Tamlor, {"version(1.2)", "lcid(0x0409)"}},
        {"coclass ctlTolvek", CLSID_ctlTolvek, {"control"}},
        {"interface _ctlTolvek", IID__ctlTolvek, {"hidden", "dual", "nonextensible"}},
        {"dispinterface __ctlTolvek", DIID___ctlTolvek, {"hidden", "nonextensible"}},
        {"enum eumEditStyle", GUID_eumEditStyle, {}},
        {"enum eumAlignment", GUID_eumAlignment, {}},
    };
    std::set<Guid> distinct;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.declaration);
        ASSERT_TRUE(found.count(e.declaration));
        const Declaration& declaration = found.at(e.declaration);
        // fromString gives no value for text it cannot read, so a missing or malformed uuid
        // differs from the expected identifier and fails here.
        EXPECT_EQ(Guid::fromString(declaration.uuid), e.id) << declaration.uuid;
        for (const std::string& attribute : e.attributes) EXPECT_TRUE(declaration.attributes.count(attribute)) << attribute;
        distinct.insert(e.id);
    }
    // Six declarations must give six different identifiers; the same one used for two of them
    // would shrink the set.
    EXPECT_EQ(distinct.size(), 6u);

    char version[16];
    // The rows above check the literal "version(1.2)"; this text is built from the code's
    // constants. Together they tie the constants to the description, so a version change has to be
    // made in all three places.
    std::snprintf(version, sizeof version, "version(%u.%u)", kTamlorVersionMajor, kTamlorVersionMinor);
    char locale[16];
    // Four padded upper-case digits are needed to match the spelling "lcid(0x0409)", since
    // attributes are compared as plain text.
    std::snprintf(locale, sizeof locale, "lcid(0x%04X)", kTamlorLocale);
    EXPECT_TRUE(found.at("library Tamlor").attributes.count(version));
    EXPECT_TRUE(found.at("library Tamlor").attributes.count(locale));

    const std::string& coclass = found.at("coclass ctlTolvek").body;
    // The coclass entries are matched literally, including the space after the comma in the next
    // check. One default marks the interface hosts call, the other, with source, the one the
    // control raises events through.
    EXPECT_NE(coclass.find("[default] interface _ctlTolvek;"), std::string::npos);
    EXPECT_NE(coclass.find("[default, source] dispinterface __ctlTolvek;"), std::string::npos);
}

TEST(Guid, ReadsAndWritesTheRegistryForm) {
    // Writing gives upper-case digits inside braces. Reading also accepts lower-case digits
    // without braces, the form the description's uuid attributes are parsed from.
    EXPECT_EQ(CLSID_ctlTolvek.toString(), "{53C8B054-F1EE-46AD-94BA-D81B5B71F04A}");
    EXPECT_EQ(Guid::fromString("53c8b054-f1ee-46ad-94ba-d81b5b71f04a"), CLSID_ctlTolvek);
    // The refused forms are a brace that is opened but not closed, an extra character at the end,
    // a wrong separator and digits that are not hexadecimal. Each gives nullopt rather than an
    // exception or a partly filled identifier.
    EXPECT_EQ(Guid::fromString("{53C8B054-F1EE-46AD-94BA-D81B5B71F04A"), std::nullopt);
    EXPECT_EQ(Guid::fromString("53C8B054-F1EE-46AD-94BA-D81B5B71F04AX"), std::nullopt);
    EXPECT_EQ(Guid::fromString("53C8B054+F1EE-46AD-94BA-D81B5B71F04A"), std::nullopt);
    EXPECT_EQ(Guid::fromString("53C8B054-F1EE-46AD-94BA-D81B5B71F0ZZ"), std::nullopt);
}

}  // namespace
