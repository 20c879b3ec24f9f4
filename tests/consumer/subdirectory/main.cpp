// A toolkit-free application: a money field in the headless runtime, written and saved.
#include <cstdio>

#include <tamlor/common/Global.h>
#include <tamlor/control/ctlTolvek.h>
#include <tamlor/runtime/headless/HeadlessHost.h>
#include <tamlor/runtime/headless/HeadlessSurface.h>
#include <tamlor/savedform/SavedForm.h>

int main() {
    tamlor::headless::HeadlessHost host;
    tamlor::headless::HeadlessSurface surface(host);
    tamlor::ctlTolvek amount(surface);
    amount.setEditStyle(tamlor::esMoney);
    amount.setDecPlace(2);
    // The money style with two decimals shows this as "1,234.50", with a group comma and a padded
    // second decimal, which is the text checked below.
    amount.setText(u"1234.5");

    tamlor::SavedForm form;
    amount.WriteProperties(form.add(u"amount"));
    const tamlor::SavedForm loaded = tamlor::SavedForm::fromJson(form.toJson());
    // Each Hangul syllable counts as two bytes, hence 4. The loaded form is checked only for
    // holding the control's name.
    const bool ok = tamlor::ByteLength(u"한글") == 4 && amount.Text() == u"1,234.50" &&
                    loaded.contains(u"amount");
    std::printf("%s\n", ok ? "ok" : "unexpected");
    return ok ? 0 : 1;
}
