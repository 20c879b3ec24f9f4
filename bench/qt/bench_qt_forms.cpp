// Forms: a shown and painted form of many mixed fields, built and destroyed, against as many
// QLineEdits of the same font; the build cost per field as the form grows; the heap and the
// resident memory a shown field takes; and the first form of a new process. Memory and the first
// form are measured in processes of their own (this program again), so that no side inherits
// what the other left behind.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include "QtBench.h"
#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qt/QtTolvek.h"
#include "tamlor/savedform/MemoryPropertyBag.h"

namespace tamlor::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Saved fields as a form file holds them: a name, a remark, a phone number, an amount, a date.
const std::vector<MemoryPropertyBag>& savedFields() {
    static const std::vector<MemoryPropertyBag> bags = [] {
        struct Saved {
            eumEditStyle style;
            const char* mask;
            const char* text;
        };
        const Saved kinds[] = {{esSingleLineText, "", "(주)한빛무역"},
                               {esMultiLineText, "", "5월 정기 납품분"},
                               {esNumeric, "###-####-####", "010-1234-5678"},
                               {esMoney, "", "1234567.5"},
                               {esDate, "", "2024/05/17"}};
        std::vector<MemoryPropertyBag> made;
        for (const Saved& kind : kinds) {
            qt::Tolvek field(host());
            field.setEditStyle(kind.style);
            if (*kind.mask) field.setMask(QString::fromUtf8(kind.mask));
            if (kind.style == esMoney) field.setDecPlace(2);
            field.setText(QString::fromUtf8(kind.text));
            MemoryPropertyBag saved;
            field.WriteProperties(saved);
            made.push_back(std::move(saved));
        }
        return made;
    }();
    return bags;
}

const QString kLineEditTexts[] = {QStringLiteral("(주)한빛무역"), QStringLiteral("5월 정기 납품분"),
                                  QStringLiteral("010-1234-5678"), QStringLiteral("1,234,567.50"),
                                  QStringLiteral("2024/05/17")};

// The same fields set up by code, as an application builds a form of its own.
qt::Tolvek* fieldByCode(int kind, QWidget& form) {
    auto* field = new qt::Tolvek(host(), &form);
    switch (kind) {
    case 1: field->setEditStyle(esMultiLineText); break;
    case 2:
        field->setEditStyle(esNumeric);
        field->setMask(QStringLiteral("###-####-####"));
        break;
    case 3:
        field->setEditStyle(esMoney);
        field->setDecPlace(2);
        break;
    case 4: field->setEditStyle(esDate); break;
    default: break;
    }
    field->setText(kind == 3 ? QStringLiteral("1234567.5") : kLineEditTexts[kind]);
    return field;
}

// The fields in columns of 40, each 133 x 23 as a new control is; ours loaded from a saved form,
// or set up by code.
void addFields(QWidget& form, int count, bool isOurs, bool byCode = false) {
    for (int i = 0; i < count; ++i) {
        QWidget* field;
        if (isOurs && byCode) {
            field = fieldByCode(i % 5, form);
        } else if (isOurs) {
            MemoryPropertyBag bag = savedFields()[size_t(i) % savedFields().size()];
            field = new qt::Tolvek(bag, host(), &form);
        } else {
            auto* edit = new QLineEdit(&form);
            edit->setFont(sharedFont());
            edit->setText(kLineEditTexts[size_t(i) % 5]);
            field = edit;
        }
        field->setGeometry((i / 40) * 135, (i % 40) * 25, 133, 23);
    }
}

std::unique_ptr<QWidget> shownForm(int count, bool isOurs, bool byCode = false) {
    auto form = std::make_unique<QWidget>();
    form->resize(1600, 1000);
    addFields(*form, count, isOurs, byCode);
    form->show();
    form->repaint();
    QApplication::processEvents();
    return form;
}

// Built, shown and painted; then destroyed. Seconds for each.
std::pair<double, double> timeForm(int count, bool isOurs) {
    const Clock::time_point start = Clock::now();
    std::unique_ptr<QWidget> form = shownForm(count, isOurs);
    const Clock::time_point built = Clock::now();
    form.reset();
    QApplication::processEvents();
    const Clock::time_point destroyed = Clock::now();
    return {std::chrono::duration<double>(built - start).count(),
            std::chrono::duration<double>(destroyed - built).count()};
}

struct FormTimes {
    double build[2];
    double destroy[2];
};

FormTimes runForm(int count) {
    std::vector<double> build[2], destroy[2];
    // Side 0 is ours, side 1 the QLineEdits.
    interleaved(2, [&](int side) {
        const auto [built, destroyed] = timeForm(count, side == 0);
        build[side].push_back(built);
        destroy[side].push_back(destroyed);
        return built;
    });
    return {{median(build[0]), median(build[1])}, {median(destroy[0]), median(destroy[1])}};
}

std::string percent(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.0f %%", value * 100);
    return text;
}

void formRows() {
    const int counts[] = {2000, 10000};
    FormTimes times[2];
    for (int i = 0; i < 2; ++i) {
        times[i] = runForm(counts[i]);
        const std::string form = "form of " + std::to_string(counts[i]) + " mixed fields, shown and painted, vs QLineEdits";
        addLine({form + ": built", seconds(times[i].build[0]), seconds(times[i].build[1]),
                 ratio(times[i].build[0] / times[i].build[1]), "", "", "<= 1.00x",
                 verdict(times[i].build[0] / times[i].build[1], 1.0)});
        addLine({form + ": destroyed", seconds(times[i].destroy[0]), seconds(times[i].destroy[1]),
                 ratio(times[i].destroy[0] / times[i].destroy[1]), "", "", "<= 1.00x",
                 verdict(times[i].destroy[0] / times[i].destroy[1], 1.0)});
    }
    // What a field costs to build in a form of 10,000 against one of 2,000.
    double growth[2];
    for (int side = 0; side < 2; ++side) {
        growth[side] = (times[1].build[side] / counts[1]) / (times[0].build[side] / counts[0]) - 1;
    }
    addLine({"build cost per field, 10,000 fields against 2,000", percent(growth[0]), percent(growth[1]), "", "", "",
             "ours within +10 %", verdict(growth[0], 0.10)});
}

// --- In processes of their own ----------------------------------------------------------------------

size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * size_t(sysconf(_SC_PAGESIZE));
}

// The heap in use, blocks mapped on their own included.
size_t heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

constexpr int kMemoryFields = 2000, kFirstFormFields = 200;

// Heap and resident bytes per field of a shown form, after a small form of the same kind has
// brought in what every form shares (fonts, the style, the code pages).
int childMemory(bool isOurs) {
    const std::unique_ptr<QWidget> warm = shownForm(40, isOurs);
    malloc_trim(0);
    const size_t heap = heapBytes(), resident = residentBytes();
    const std::unique_ptr<QWidget> form = shownForm(kMemoryFields, isOurs);
    QApplication::processEvents();
    std::printf("%.1f\n%.1f\n", double(heapBytes() - heap) / kMemoryFields,
                double(residentBytes() - resident) / kMemoryFields);
    return 0;
}

// The first form of a process, built by code: everything it brings in the first time is part of
// its cost.
int childFirstForm(bool isOurs) {
    const Clock::time_point start = Clock::now();
    const std::unique_ptr<QWidget> form = shownForm(kFirstFormFields, isOurs, true);
    std::printf("%.9f\n", std::chrono::duration<double>(Clock::now() - start).count());
    return 0;
}

void processRows() {
    std::vector<double> heap[2], resident[2];
    const std::vector<double> firstForm = interleaved(2, [&](int side) {
        const QString who = side == 0 ? QStringLiteral("ours") : QStringLiteral("peer");
        const std::vector<double> memory = runChild({QStringLiteral("memory"), who});
        if (memory.size() == 2) {
            heap[side].push_back(memory[0]);
            resident[side].push_back(memory[1]);
        }
        const std::vector<double> first = runChild({QStringLiteral("first-form"), who});
        return first.size() == 1 ? first[0] : NAN;
    });
    const double heapOurs = median(heap[0]), heapPeer = median(heap[1]);
    const double residentOurs = median(resident[0]), residentPeer = median(resident[1]);
    addLine({"heap per field, a shown form of 2,000 (mallinfo2, mapped blocks included), vs QLineEdit", bytes(heapOurs),
             bytes(heapPeer), ratio(heapOurs / heapPeer), "", "", "<= 1.00x", verdict(heapOurs / heapPeer, 1.0)});
    addLine({"resident memory per field, the same form, vs QLineEdit", bytes(residentOurs), bytes(residentPeer),
             ratio(residentOurs / residentPeer), "", "", "<= 1.00x", verdict(residentOurs / residentPeer, 1.0)});
    addLine({"first form of 200 mixed fields shown in a new process, vs QLineEdits", seconds(firstForm[0]),
             seconds(firstForm[1]), ratio(firstForm[0] / firstForm[1]), "", "", "<= 1.00x",
             verdict(firstForm[0] / firstForm[1], 1.0)});
}

}  // namespace

void registerFormRows() {
    benchmark::RegisterBenchmark("forms", [](benchmark::State& state) {
        for (auto _ : state) formRows();
    })->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("processes", [](benchmark::State& state) {
        for (auto _ : state) processRows();
    })->Iterations(1)->Unit(benchmark::kMillisecond);
}

int childMain(const QStringList& arguments) {
    if (arguments.size() != 2) return 2;
    const bool isOurs = arguments[1] == QLatin1String("ours");
    if (arguments[0] == QLatin1String("memory")) return childMemory(isOurs);
    if (arguments[0] == QLatin1String("first-form")) return childFirstForm(isOurs);
    return 2;
}

}  // namespace tamlor::bench
