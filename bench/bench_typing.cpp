// One key in the money style, typed through the headless user's whole path (key down, the
// filter, key up), at amounts of growing length. Every step of a key is a pass over the text,
// so its cost should grow at most linearly with the text.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "tamlor/control/ctlTolvek.h"
#include "tamlor/runtime/headless/HeadlessHost.h"
#include "tamlor/runtime/headless/HeadlessSurface.h"

namespace {

using namespace tamlor;

// A money field with two decimals showing an amount of about `length` characters, the caret in
// the middle of its integer part, behind a digit.
struct MoneyField {
    headless::HeadlessHost host;
    headless::HeadlessSurface surface{host};
    ctlTolvek control{surface};
    std::u16string amount;
    int32_t caret = 0;

    explicit MoneyField(size_t length) {
        control.setEditStyle(esMoney);
        control.setDecPlace(2);
        // k digits show as k digits, (k - 1) / 3 commas and ".00".
        size_t count = 1;
        while (count + (count - 1) / 3 + 3 < length) ++count;
        std::u16string digits;
        while (digits.size() < count) digits += char16_t(u'1' + digits.size() % 9);
        surface.box().setText(digits);
        control.setDecPlace(2);  // formats the box's text
        amount = surface.box().Text();
        caret = int32_t(amount.find(u'.') / 2);
        if (amount[size_t(caret) - 1] == u',') --caret;
    }

    void reset() {
        surface.box().setText(amount);
        surface.box().setSelStart(caret);
        surface.clearEvents();
    }
};

void timeKey(benchmark::State& state, char16_t key) {
    MoneyField field(size_t(state.range(0)));
    for (auto _ : state) {
        field.reset();
        const auto start = std::chrono::steady_clock::now();
        field.surface.box().type(key);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    state.SetComplexityN(state.range(0));
    state.counters["chars"] = double(field.amount.size());
}

void BM_MoneyDigit(benchmark::State& state) { timeKey(state, u'7'); }
void BM_MoneyBackspace(benchmark::State& state) { timeKey(state, u'\b'); }

}  // namespace

BENCHMARK(BM_MoneyDigit)->Arg(10)->Arg(1000)->Arg(10000)->Arg(30000)->UseManualTime()->Complexity();
BENCHMARK(BM_MoneyBackspace)->Arg(10)->Arg(1000)->Arg(10000)->Arg(30000)->UseManualTime()->Complexity();
