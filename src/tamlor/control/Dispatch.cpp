// The control's dispatch interface: every member by dispatch identifier and by name.
//
// Each row converts its variants with the platform's conversions and calls the typed accessor, so
// a late-bound host and a C++ host run the same code and get the same errors. A conversion that
// fails ends the call before the accessor runs.
#include "tamlor/control/Dispatch.h"

#include <algorithm>
#include <string>

#include "tamlor/control/ctlTolvek.h"
#include "tamlor/value/Error.h"
#include "tamlor/value/Utf8.h"

namespace tamlor {

// Gives the readable name of a declared value type. The two enumerations keep names of their own
// even though their rows in buildMembers carry the value as a Long variant.
const char* valueTypeName(ValueType type) {
    switch (type) {
    case ValueType::None: return "none";
    case ValueType::Boolean: return "Boolean";
    case ValueType::Integer: return "Integer";
    case ValueType::Long: return "Long";
    case ValueType::Single: return "Single";
    case ValueType::Date: return "Date";
    case ValueType::String: return "String";
    case ValueType::EditStyle: return "eumEditStyle";
    case ValueType::Alignment: return "eumAlignment";
    }
    // Reached only by a value that matches none of the cases. The switch has no default, so a
    // compiler that checks enumeration switches can point out a new ValueType that was not given a
    // name here.
    return "?";
}

namespace {

using Args = std::span<Variant>;
using enum ValueType;

// A property write takes its one value by value; the name is the type description's.
MemberInfo get(std::u16string_view name, int32_t dispid, ValueType type, Variant (*call)(ctlTolvek&, Args)) {
    // The empty parameter list makes Invoke refuse a read that comes with an argument. The type
    // only describes the member: Invoke never converts by it, so the call itself must return a
    // variant of the right kind.
    return {name, dispid, InvokeKind::PropertyGet, {}, type, call};
}

// The single parameter is not optional, so a write with no value, or with two, fails in Invoke
// before the call can read a[0].
MemberInfo put(std::u16string_view name, int32_t dispid, ValueType type, Variant (*call)(ctlTolvek&, Args)) {
    return {name, dispid, InvokeKind::PropertyPut, {{u"vNewValue", type, false, false, Variant()}}, None, call};
}

// The parameter is required, so its empty default is never filled in.
ParameterInfo byReference(std::u16string_view name, ValueType type) { return {name, type, true, false, Variant()}; }

// The read and the write of a property are two rows with one identifier, told apart by their kind,
// so their order does not matter. Both must keep the same identifier, because GetIDOfName returns
// the first row with the name. The calls index their arguments without a check and rely on Invoke
// to have completed the list. They are plain function pointers, so the lambdas cannot capture
// anything.
std::vector<MemberInfo> buildMembers() {
    return {
        {u"GetLength", 0x6003001A, InvokeKind::Method,
         {{u"bMode", Boolean, true, true, Variant::boolean(false)}}, Long,
         [](ctlTolvek& c, Args a) { return Variant::longValue(c.GetLength(a[0].toBoolean())); }},
        {u"SetDate", 0x6003001B, InvokeKind::Method, {byReference(u"dDate", Date)}, None,
         [](ctlTolvek& c, Args a) { c.SetDate(a[0].toDate()); return Variant(); }},
        {u"GetMoney", 0x6003001C, InvokeKind::Method, {}, String,
         [](ctlTolvek& c, Args) { return Variant::string(c.GetMoney()); }},
        put(u"Text", 0x6803000C, String, [](ctlTolvek& c, Args a) { c.setText(a[0].toString()); return Variant(); }),
        get(u"Text", 0x6803000C, String, [](ctlTolvek& c, Args) { return Variant::string(c.Text()); }),
        put(u"DecPlace", 0x6803000B, Integer, [](ctlTolvek& c, Args a) { c.setDecPlace(a[0].toInteger()); return Variant(); }),
        get(u"DecPlace", 0x6803000B, Integer, [](ctlTolvek& c, Args) { return Variant::integer(c.DecPlace()); }),
        put(u"Money", 0x6803000A, String, [](ctlTolvek& c, Args a) { c.setMoney(a[0].toString()); return Variant(); }),
        get(u"Money", 0x6803000A, String, [](ctlTolvek& c, Args) { return Variant::string(c.Money()); }),
        put(u"Separator", 0x68030009, String, [](ctlTolvek& c, Args a) { c.setSeparator(a[0].toString()); return Variant(); }),
        get(u"Separator", 0x68030009, String, [](ctlTolvek& c, Args) { return Variant::string(c.Separator()); }),
        // The enumerations are 32-bit: the writes store into 16 bits themselves.
        put(u"EditStyle", 0x68030008, EditStyle, [](ctlTolvek& c, Args a) { c.setEditStyle(a[0].toLong()); return Variant(); }),
        get(u"EditStyle", 0x68030008, EditStyle, [](ctlTolvek& c, Args) { return Variant::longValue(c.EditStyle()); }),
        put(u"Mask", 0x68030007, String, [](ctlTolvek& c, Args a) { c.setMask(a[0].toString()); return Variant(); }),
        get(u"Mask", 0x68030007, String, [](ctlTolvek& c, Args) { return Variant::string(c.Mask()); }),
        get(u"MaxLength", 0x68030006, Integer, [](ctlTolvek& c, Args) { return Variant::integer(c.MaxLength()); }),
        put(u"MaxLength", 0x68030006, Integer, [](ctlTolvek& c, Args a) { c.setMaxLength(a[0].toInteger()); return Variant(); }),
        get(u"Align", 0x68030005, Alignment, [](ctlTolvek& c, Args) { return Variant::longValue(c.Align()); }),
        put(u"Align", 0x68030005, Alignment, [](ctlTolvek& c, Args a) { c.setAlign(a[0].toLong()); return Variant(); }),
        get(u"SelStart", 0x68030004, Long, [](ctlTolvek& c, Args) { return Variant::longValue(c.SelStart()); }),
        put(u"SelStart", 0x68030004, Long, [](ctlTolvek& c, Args a) { c.setSelStart(a[0].toLong()); return Variant(); }),
        get(u"SelLength", 0x68030003, Long, [](ctlTolvek& c, Args) { return Variant::longValue(c.SelLength()); }),
        put(u"SelLength", 0x68030003, Long, [](ctlTolvek& c, Args a) { c.setSelLength(a[0].toLong()); return Variant(); }),
        get(u"SelText", 0x68030002, String, [](ctlTolvek& c, Args) { return Variant::string(c.SelText()); }),
        put(u"SelText", 0x68030002, String, [](ctlTolvek& c, Args a) { c.setSelText(a[0].toString()); return Variant(); }),
        get(u"hWnd", 0x68030001, Long, [](ctlTolvek& c, Args) { return Variant::longValue(c.hWnd()); }),
        get(u"Enabled", 0x68030000, Boolean, [](ctlTolvek& c, Args) { return Variant::boolean(c.Enabled()); }),
        put(u"Enabled", 0x68030000, Boolean, [](ctlTolvek& c, Args a) { c.setEnabled(a[0].toBoolean()); return Variant(); }),
        get(u"MaxBytes", 0x6803000D, Integer, [](ctlTolvek& c, Args) { return Variant::integer(c.MaxBytes()); }),
        put(u"MaxBytes", 0x6803000D, Integer, [](ctlTolvek& c, Args a) { c.setMaxBytes(a[0].toInteger()); return Variant(); }),
        get(u"ReadOnly", 0x6803000E, Boolean, [](ctlTolvek& c, Args) { return Variant::boolean(c.ReadOnly()); }),
        put(u"ReadOnly", 0x6803000E, Boolean, [](ctlTolvek& c, Args a) { c.setReadOnly(a[0].toBoolean()); return Variant(); }),
    };
}

// All event parameters are declared by reference, so a handler can hand a changed value back, as
// with the key code that cancels a copy when it is left at 0.
std::vector<EventInfo> buildEvents() {
    const std::vector<ParameterInfo> key = {byReference(u"KeyCode", Integer), byReference(u"Shift", Integer)};
    const std::vector<ParameterInfo> mouse = {byReference(u"Button", Integer), byReference(u"Shift", Integer),
                                              byReference(u"x", Single), byReference(u"y", Single)};
    return {
        {u"Change", evChange, {}},
        {u"Click", evClick, {}},
        {u"DblClick", evDblClick, {}},
        {u"KeyDown", evKeyDown, key},
        {u"KeyPress", evKeyPress, {byReference(u"KeyAscii", Integer)}},
        {u"KeyUp", evKeyUp, key},
        {u"MouseDown", evMouseDown, mouse},
        {u"MouseMove", evMouseMove, mouse},
        {u"MouseUp", evMouseUp, mouse},
    };
}

// Dispatch names are ASCII; case does not count.
bool sameName(std::u16string_view a, std::u16string_view b) {
    // Only A to Z are shifted, by 32 (M, 77, becomes m, 109); digits and other characters must
    // match exactly.
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    // Passing both ends makes texts of different length unequal, so "Tex" does not find "Text".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

// "0x" and eight upper-case hexadecimal digits.
std::string hexId(int32_t dispid) {
    std::string text = "0x00000000";
    // Unsigned, because shifting a negative signed value keeps its sign bits and the loop would
    // never reach 0.
    auto rest = static_cast<uint32_t>(dispid);
    // Digits are written from the right over the zeros: 0x2A puts A in the last place and 2 before
    // it, giving 0x0000002A. Eight rounds at most use up the 32 bits, so the "0x" is never
    // overwritten.
    for (size_t at = text.size(); rest != 0; rest >>= 4) text[--at] = "0123456789ABCDEF"[rest & 15];
    return text;
}

// Late-bound hosts send a member call and a property read for the same syntax (`obj.Name`), so
// either kind finds a method or a property read. A write finds only a write.
const MemberInfo& memberFor(int32_t dispid, InvokeKind kind) {
    // The search remembers two fallbacks while it looks for the exact kind: a row that can stand
    // in for a read or call, and any row with the identifier, which serves only to word the error.
    const MemberInfo* readable = nullptr;
    const MemberInfo* any = nullptr;
    for (const MemberInfo& member : ctlTolvekMembers()) {
        if (member.dispid != dispid) continue;
        if (member.kind == kind) return member;
        any = &member;
        // For a write this stays unset, so assigning to GetLength cannot end up calling it.
        if (kind != InvokeKind::PropertyPut && member.kind != InvokeKind::PropertyPut) readable = &member;
    }
    if (readable) return *readable;
    // No row at all has this identifier, so there is no name to report, only the number.
    if (!any) raise(ErrorKind::MemberNotFound, "ctlTolvek has no member " + hexId(dispid));
    const std::string name = toUtf8(any->name);
    // A write row would already have been returned, so a read row here means the property has no
    // write: writing hWnd ends here, while writing the method GetMoney gets the member-not-found
    // error below.
    if (kind == InvokeKind::PropertyPut && any->kind == InvokeKind::PropertyGet) {
        raise(ErrorKind::ReadOnlyProperty, name + " cannot be written");
    }
    raise(ErrorKind::MemberNotFound, name + " cannot be " + (kind == InvokeKind::PropertyPut ? "written" : "read"));
}

}  // namespace

// Built once, on the first call, and not changed afterwards, so the references that memberFor
// hands out stay valid.
const std::vector<MemberInfo>& ctlTolvekMembers() {
    static const std::vector<MemberInfo> members = buildMembers();
    return members;
}

const std::vector<EventInfo>& ctlTolvekEvents() {
    static const std::vector<EventInfo> events = buildEvents();
    return events;
}

// The kind of access is not known yet at this point; Invoke chooses between the read and the write
// row later.
int32_t ctlTolvek::GetIDOfName(std::u16string_view name) const {
    for (const MemberInfo& member : ctlTolvekMembers()) {
        if (sameName(member.name, name)) return member.dispid;
    }
    raise(ErrorKind::MemberNotFound, "ctlTolvek has no member \"" + toUtf8(name) + "\"");
}

// Errors come in a fixed order: unknown member or wrong kind, then the argument count, then
// whatever the row's own conversions and accessor raise.
Variant ctlTolvek::Invoke(int32_t dispid, InvokeKind kind, std::span<Variant> args) {
    const MemberInfo& member = memberFor(dispid, kind);
    const std::vector<ParameterInfo>& parameters = member.parameters;
    const size_t required = size_t(std::count_if(parameters.begin(), parameters.end(),
                                                 [](const ParameterInfo& p) { return !p.optional; }));
    // GetLength with two arguments reports "takes 0 to 1 arguments, not 2"; the range is left out
    // when every parameter is required.
    if (args.size() < required || args.size() > parameters.size()) {
        raise(ErrorKind::WrongArgumentCount, toUtf8(member.name) + " takes " +
                                                 (required == parameters.size() ? "" : std::to_string(required) + " to ") +
                                                 std::to_string(parameters.size()) + " arguments, not " +
                                                 std::to_string(args.size()));
    }
    // The caller's own variants go straight to the row here, with no copy. Members without
    // parameters take this path too.
    if (args.size() == parameters.size()) return member.call(*this, args);

    // Optional parameters left out stand for their defaults; the caller's own variables are still
    // the ones passed by reference.
    std::vector<Variant> complete(args.begin(), args.end());
    // Defaults are added at the end only, so a row must list its optional parameters after the
    // required ones.
    for (size_t i = args.size(); i < parameters.size(); ++i) complete.push_back(parameters[i].defaultValue);
    Variant result = member.call(*this, complete);
    // Only the arguments the caller gave are copied back, and the added defaults are dropped. If
    // the call throws, this step is skipped and the caller's variants stay as they were.
    std::copy_n(complete.begin(), args.size(), args.begin());
    return result;
}

}  // namespace tamlor
