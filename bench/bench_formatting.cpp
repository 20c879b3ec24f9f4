// Cost of the two display-form routines against the length of the text, through the writes that
// call them. Each iteration puts the raw text back into the box first, so every measured write
// formats the same input; BM_ResetOnly measures that reset alone, to be subtracted.
#include <benchmark/benchmark.h>

#include <string>

#include "tamlor/control/ctlTolvek.h"
#include "tamlor/runtime/headless/HeadlessHost.h"
#include "tamlor/runtime/headless/HeadlessSurface.h"

namespace {

using namespace tamlor;

struct BenchForm {
    headless::HeadlessHost host;
    headless::HeadlessSurface surface{host};
    ctlTolvek control{surface};
};

// n digits "1234567890123...".
std::u16string digits(size_t n) {
    std::u16string text(n, u'0');
    for (size_t i = 0; i < n; ++i) text[i] = char16_t(u'0' + (i + 1) % 10);
    return text;
}

// An amount of n characters with a fraction that rounds up: "123...89.995".
std::u16string amount(size_t n) { return digits(n - 4) + u".995"; }

// A mask of n characters, "###-###-...", with as many "#" places as the text has digits or more.
std::u16string mask(size_t n) {
    std::u16string text(n, u'#');
    for (size_t i = 3; i < n; i += 4) text[i] = u'-';
    return text;
}

void setCharacters(benchmark::State& state) {
    state.counters["ns_per_char"] = benchmark::Counter(
        double(state.iterations()) * double(state.range(0)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FormatMoney_DecPlaceWrite(benchmark::State& state) {
    BenchForm form;
    form.control.setEditStyle(esMoney);
    const std::u16string input = amount(size_t(state.range(0)));
    for (auto _ : state) {
        form.surface.box().setText(input);
        form.control.setDecPlace(2);
        form.surface.clearEvents();
    }
    benchmark::DoNotOptimize(form.surface.box().Text());
    setCharacters(state);
}

void BM_ApplyMask_AlignWrite(benchmark::State& state) {
    BenchForm form;
    form.control.setEditStyle(esNumeric);
    form.control.setMask(mask(size_t(state.range(0))));
    const std::u16string input = digits(size_t(state.range(0)));
    for (auto _ : state) {
        form.surface.box().setText(input);
        form.control.setAlign(eaRight);
        form.surface.clearEvents();
    }
    benchmark::DoNotOptimize(form.surface.box().Text());
    setCharacters(state);
}

void BM_ApplyMask_MaskWrite(benchmark::State& state) {
    BenchForm form;
    form.control.setEditStyle(esNumeric);
    const std::u16string masked = mask(size_t(state.range(0)));
    const std::u16string input = digits(size_t(state.range(0)));
    for (auto _ : state) {
        form.surface.box().setText(input);
        form.control.setMask(masked);
        form.surface.clearEvents();
    }
    benchmark::DoNotOptimize(form.surface.box().Text());
    setCharacters(state);
}

// The reset of the box that the benchmarks above include in every iteration.
void BM_ResetOnly(benchmark::State& state) {
    BenchForm form;
    form.control.setEditStyle(esNumeric);
    const std::u16string input = digits(size_t(state.range(0)));
    for (auto _ : state) {
        form.surface.box().setText(input);
        form.surface.clearEvents();
    }
    benchmark::DoNotOptimize(form.surface.box().Text());
    setCharacters(state);
}

}  // namespace

BENCHMARK(BM_FormatMoney_DecPlaceWrite)->Arg(10)->Arg(1000)->Arg(32000);
BENCHMARK(BM_ApplyMask_AlignWrite)->Arg(10)->Arg(1000)->Arg(32000);
BENCHMARK(BM_ApplyMask_MaskWrite)->Arg(10)->Arg(1000)->Arg(32000);
BENCHMARK(BM_ResetOnly)->Arg(10)->Arg(1000)->Arg(32000);
