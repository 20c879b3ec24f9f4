// Registration: a host creates the control by class id or prog id through the library's entry
// points, cannot once it is unregistered, and the library stays loaded while a control lives.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tamlor/control/Registration.h"
#include "tamlor/control/TypeInfo.h"
#include "tamlor/control/ctlTolvek.h"
#include "tamlor/runtime/headless/HeadlessRegistry.h"
#include "tamlor/value/Error.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::headless;
using namespace tamlor::testing;

namespace {

// The surface is built on the host, and members are initialized in the order declared, so the host
// has to come first. Tests declare the Site before the control, which is therefore destroyed while
// its surface still exists.
struct Site {
    HeadlessHost host;
    HeadlessSurface surface{host};
};

struct CreateRow {
    const char* name;
    // One signature covers creation by class id and by prog id, so a single test body can run them
    // all.
    std::function<std::unique_ptr<Dispatchable>(const HeadlessRegistry&, ControlSurface&)> create;
    // As a friend defined inside the struct it is found through its argument's type, which is how
    // GoogleTest looks it up.
    friend void PrintTo(const CreateRow& row, std::ostream* out) { *out << row.name; }
};

// The last row differs from the second in letter case alone: prog ids are matched without regard
// to case.
const CreateRow kCreations[] = {
    {"ByClassId", [](const auto& r, ControlSurface& s) { return r.createControl(CLSID_ctlTolvek, s); }},
    {"ByProgId", [](const auto& r, ControlSurface& s) { return r.createControl(u"Tamlor.ctlTolvek", s); }},
    {"ByProgIdInAnyCase", [](const auto& r, ControlSurface& s) { return r.createControl(u"tamlor.CTLTOLVEK", s); }},
};

class Creation : public ::testing::TestWithParam<CreateRow> {};

TEST_P(Creation, GivesAControlSitedOnTheSurface) {
    HeadlessRegistry registry;
    DllRegisterServer(registry);
    Site site;
    std::unique_ptr<Dispatchable> control = GetParam().create(registry, site.surface);
    // ASSERT ends the test here, since the lines below dereference the pointer.
    ASSERT_NE(control, nullptr);
    EXPECT_NE(dynamic_cast<ctlTolvek*>(control.get()), nullptr);
    // The surface points to the same object the caller owns, not to a second one.
    EXPECT_EQ(site.surface.dispatch(), control.get());

    // The created control is a working one: a late-bound host reaches its inner box.
    site.surface.box().setText(u"abc");
    std::vector<Variant> start = {Variant::longValue(1)};
    // Late binding in two steps: the name is turned into an id, then the id is used to put the
    // value. The caret of the inner box shows that it arrived.
    control->Invoke(control->GetIDOfName(u"SelStart"), InvokeKind::PropertyPut, start);
    EXPECT_EQ(site.surface.box().SelStart(), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, Creation, ::testing::ValuesIn(kCreations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Registration, EntersTheClassUnderItsIdAndName) {
    HeadlessRegistry registry;
    // Each test has its own registry, which starts without the class whatever other tests have
    // registered.
    EXPECT_FALSE(registry.isRegistered(CLSID_ctlTolvek));
    DllRegisterServer(registry);
    EXPECT_TRUE(registry.isRegistered(CLSID_ctlTolvek));
    EXPECT_EQ(registry.clsidOf(u"Tamlor.ctlTolvek"), CLSID_ctlTolvek);
    DllRegisterServer(registry);  // registering again is harmless
    EXPECT_EQ(registry.clsidOf(u"Tamlor.ctlTolvek"), CLSID_ctlTolvek);
}

// What has happened to the registry before the creation is tried.
enum class Before { NothingDone, Registered, Unregistered };

struct FailureRow {
    const char* name;
    Before before;
    std::function<std::unique_ptr<Dispatchable>(const HeadlessRegistry&, ControlSurface&)> create;
    friend void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.name; }
};

// The unknown ids are tried on a registered library, so the refusal is due to the id and not to an
// empty registry. LIBID_Tamlor names the library, not a class that can be created.
const FailureRow kFailures[] = {
    {"NeverRegistered", Before::NothingDone,
     [](const auto& r, ControlSurface& s) { return r.createControl(CLSID_ctlTolvek, s); }},
    {"ClassIdAfterUnregistration", Before::Unregistered,
     [](const auto& r, ControlSurface& s) { return r.createControl(CLSID_ctlTolvek, s); }},
    {"ProgIdAfterUnregistration", Before::Unregistered,
     [](const auto& r, ControlSurface& s) { return r.createControl(u"Tamlor.ctlTolvek", s); }},
    {"UnknownClassId", Before::Registered,
     [](const auto& r, ControlSurface& s) { return r.createControl(LIBID_Tamlor, s); }},
    {"UnknownProgId", Before::Registered,
     [](const auto& r, ControlSurface& s) { return r.createControl(u"Tamlor.ctlOther", s); }},
};

class CreationFailure : public ::testing::TestWithParam<FailureRow> {};

TEST_P(CreationFailure, IsAClearErrorAndLeavesTheSurfaceEmpty) {
    const FailureRow& row = GetParam();
    HeadlessRegistry registry;
    if (row.before != Before::NothingDone) DllRegisterServer(registry);
    // An Unregistered row passes both conditions: the class is entered first and then taken out
    // again.
    if (row.before == Before::Unregistered) DllUnregisterServer(registry);
    Site site;
    try {
        row.create(registry, site.surface);
        FAIL() << "a control was created";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::CannotCreateObject);
        // 429 is the number Visual Basic reports when a component cannot be created.
        EXPECT_EQ(error.number(), 429);
        EXPECT_NE(std::string(error.what()).find("not registered"), std::string::npos) << error.what();
    }
    EXPECT_EQ(site.surface.dispatch(), nullptr);
    // The count is shared by the whole process, so a control left alive by an earlier test would
    // show up here too.
    EXPECT_EQ(ctlTolvek::liveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, CreationFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Registration, UnregisteringLeavesLivingControlsAlone) {
    HeadlessRegistry registry;
    DllRegisterServer(registry);
    Site site;
    auto control = registry.createControl(CLSID_ctlTolvek, site.surface);
    // Unregistering stops new creations by id and name, but the control made above keeps its
    // window, as the handle comparison shows.
    DllUnregisterServer(registry);
    EXPECT_FALSE(registry.isRegistered(CLSID_ctlTolvek));
    EXPECT_EQ(registry.clsidOf(u"Tamlor.ctlTolvek"), std::nullopt);
    EXPECT_EQ(static_cast<ctlTolvek&>(*control).hWnd(), site.surface.box().hWnd());
    DllUnregisterServer(registry);  // unregistering again is harmless
}

TEST(Registration, ClassObjectServesOnlyTheLibrarysClass) {
    Site site;
    // This path goes straight to the class factory and needs no registry.
    auto control = DllGetClassObject(CLSID_ctlTolvek).CreateInstance(site.surface);
    EXPECT_NE(dynamic_cast<ctlTolvek*>(control.get()), nullptr);
    try {
        DllGetClassObject(IID__ctlTolvek);
        FAIL() << "an interface id gave a class factory";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::CannotCreateObject);
        // The message has to name the refused id, so that a host can tell which one was wrong.
        EXPECT_NE(std::string(error.what()).find(IID__ctlTolvek.toString()), std::string::npos) << error.what();
    }
}

TEST(Registration, CanUnloadOnlyWhenNoControlLives) {
    HeadlessRegistry registry;
    DllRegisterServer(registry);
    // This holds at the start only if earlier tests in the process have destroyed their controls.
    EXPECT_TRUE(DllCanUnloadNow());
    {
        Site first, second;
        auto one = registry.createControl(CLSID_ctlTolvek, first.surface);
        auto two = registry.createControl(u"Tamlor.ctlTolvek", second.surface);
        EXPECT_EQ(ctlTolvek::liveCount(), 2);
        EXPECT_FALSE(DllCanUnloadNow());
        // The count falls from 2 to 1, and a single living control is enough to keep the library
        // loaded.
        one.reset();
        EXPECT_FALSE(DllCanUnloadNow());
        two.reset();
        EXPECT_TRUE(DllCanUnloadNow());
    }
    {
        Form form;  // a control built directly by a C++ host counts as well
        EXPECT_FALSE(DllCanUnloadNow());
    }
    // The Form was destroyed at the end of its block, which released the last control.
    EXPECT_TRUE(DllCanUnloadNow());
}

}  // namespace
