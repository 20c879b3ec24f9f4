// A paste of a long amount into the money style, through the headless user's whole path (the
// paste key, the filter for each character), at growing lengths: the paste should cost its
// length, not its length squared (the complexity fit of the rows says which).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "tamlor/control/ctlTolvek.h"
#include "tamlor/runtime/headless/HeadlessHost.h"
#include "tamlor/runtime/headless/HeadlessSurface.h"

namespace {

using namespace tamlor;

// Digits alone, or grouped as a copied amount is ("12,345,678.50").
std::u16string amountOf(size_t digits, bool grouped) {
    std::u16string plain;
    while (plain.size() < digits) plain += char16_t(u'1' + plain.size() % 9);
    if (!grouped) return plain;
    std::u16string text;
    for (size_t i = 0; i < plain.size(); ++i) {
        if (i > 0 && (plain.size() - i) % 3 == 0) text += u',';
        text += plain[i];
    }
    return text + u".50";
}

void pasteAmount(benchmark::State& state, bool grouped) {
    headless::HeadlessHost host;
    headless::HeadlessSurface surface{host};
    ctlTolvek control{surface};
    control.setEditStyle(esMoney);
    control.setDecPlace(2);
    host.setClipboard(amountOf(size_t(state.range(0)), grouped));
    for (auto _ : state) {
        control.setText(u"0");
        surface.box().setSelStart(0);
        surface.box().setSelLength(int32_t(surface.box().Text().size()));
        const auto start = std::chrono::steady_clock::now();
        surface.box().type(22);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    state.SetComplexityN(state.range(0));
    state.counters["chars"] = double(surface.box().Text().size());
}

void BM_MoneyPasteDigits(benchmark::State& state) { pasteAmount(state, false); }
void BM_MoneyPasteGroupedAmount(benchmark::State& state) { pasteAmount(state, true); }

}  // namespace

BENCHMARK(BM_MoneyPasteDigits)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(24000)->UseManualTime()->Complexity();
BENCHMARK(BM_MoneyPasteGroupedAmount)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(24000)->UseManualTime()->Complexity();
