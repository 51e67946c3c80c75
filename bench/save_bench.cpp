// The interface thread while "Générer la fiche" stores a project among 10,000 and writes its
// sheet: the longest time its event loop goes without turning, from the press until the outcome
// is shown, against the longest such time of the idle loop over as long a while, in the same
// run. Also twenty saves asked for in a row, checked to add twenty records in their order. The store
// and the documents folder are temporary; the viewer is replaced.
#include "home/application.h"
#include "nouveau/nouvell_simulation.h"
#include "pdf/pdf_api.h"
#include "projects/projet_record.h"
#include "projects/projet_store.h"
#include "ratio_reporter.h"
#include "result/bar_chart_sample7.h"
#include "sheet/sheet_button.h"
#include "sample_store.h"
#include "shell/main_window.h"
#include "shell/modal_overlay.h"
#include "my_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <time.h>

namespace {

constexpr int stored = 10'000;

MyApp* app = nullptr;
BarChartSample7* page = nullptr;
int completed = 0;
qint64 lastPressNs = 0; // how long the last measured run took, for the idle baseline

void fillStore()
{
    writeSampleStore(ProjetStore::userFileName(), stored);
}

void openResultPage()
{
    // On the wizard's entry, as the wizard opens it: each save keeps its inputs too.
    ProjectEntry& entry = app->window().findChild<NouvellSimulation*>()->entry();
    entry.setName(QStringLiteral("Société Kéba"));
    entry.setProjet(QStringLiteral("Villa Océan"));
    entry.pickDate(QDate(2031, 6, 5));
    page = new BarChartSample7(entry, app->projects());
    app->window().push(page);
    page->openTypeDialog();
    auto* dialog = app->window().findChild<ModalOverlay*>();
    dialog->findChildren<QRadioButton*>().constFirst()->click();
    dialog->findChild<QPushButton*>(QStringLiteral("validerButton"))->click();
    QObject::connect(page, &BarChartSample7::pressCompleted, page, [] { ++completed; });
}

qint64 threadCpuNs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The longest gap between two turns of the event loop, in seconds, from start() until
// finished() holds, then for 50 ms more (the notice or the viewer comes last). On a loaded
// machine a gap is partly time when the thread was not running: longestBusyNs keeps the most
// processor time that the interface thread itself spent within one gap.
qint64 longestBusyNs = 0;
double longestStall(const std::function<void()>& start, const std::function<bool()>& finished)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    qint64 lastCpu = threadCpuNs();
    longestBusyNs = 0;
    QTimer turn; // a zero timer fires at every turn of the loop
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        longest = std::max(longest, now - last);
        longestBusyNs = std::max(longestBusyNs, cpu - lastCpu);
        last = now;
        lastCpu = cpu;
    });
    turn.start(0);
    QTimer::singleShot(0, start);
    qint64 finishedAt = -1;
    while (finishedAt < 0 || clock.nsecsElapsed() < finishedAt + 50'000'000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (finishedAt < 0 && finished())
            finishedAt = clock.nsecsElapsed();
    }
    lastPressNs = clock.nsecsElapsed();
    return static_cast<double>(longest) / 1e9;
}

void press(int count)
{
    for (int i = 0; i < count; ++i)
        page->sheetButton()->click();
}

void onePress(benchmark::State& state)
{
    for (auto _ : state) {
        const int goal = completed + 1;
        state.SetIterationTime(longestStall([] { press(1); }, [goal] { return completed >= goal; }));
        state.counters["press_to_outcome_ms"] = static_cast<double>(lastPressNs) / 1e6 - 50;
        state.counters["busiest_turn_ms"] = static_cast<double>(longestBusyNs) / 1e6;
    }
}

void idleLoop(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const qint64 span = std::max<qint64>(lastPressNs - 50'000'000, 1);
        state.SetIterationTime(longestStall([] {}, [&] { return clock.nsecsElapsed() >= span; }));
        state.counters["busiest_turn_ms"] = static_cast<double>(longestBusyNs) / 1e6;
    }
}

// Twenty saves asked for as fast as the loop takes them, each with other totals: the longest
// stall over all of them, and the records checked. The button takes one press at a time, so the
// page is asked directly, as twenty result pages opened one after the other could ask.
void twentyPresses(benchmark::State& state)
{
    constexpr int presses = 20;
    for (auto _ : state) {
        const qsizetype before = ProjetStore().read().records.size();
        const int goal = completed + presses;
        state.SetIterationTime(longestStall(
            [] {
                for (int i = 0; i < presses; ++i)
                    QTimer::singleShot(0, [i] {
                        app->accumulators().read<DataProviderQ>().changeTransA(std::make_shared<Trans>(Trans { .oe = double(i), .h = 1, .l = 1, .k = 1 }));
                        page->generateSheet();
                    });
            },
            [goal] { return completed >= goal; }));
        state.counters["busiest_turn_ms"] = static_cast<double>(longestBusyNs) / 1e6;
        const QList<ProjetRecord> records = ProjetStore().read().records;
        bool inOrder = records.size() == before + presses;
        for (int i = 0; inOrder && i < presses; ++i)
            inOrder = records[before + i].values[0] == double(i);
        if (!inOrder) {
            std::fprintf(stderr, "twenty presses did not add twenty records in order\n");
            std::abort();
        }
    }
}

}

BENCHMARK(onePress)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(idleLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(twentyPresses)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly();

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir config;
    QTemporaryDir documents;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    QApplication application(argc, argv);
    PdfApi::setDocumentsDirectory([&] { return documents.path(); });
    PdfApi::setOpener([](const QUrl&) { return true; });

    MyApp root;
    app = &root;
    root.window().setRootPage(root.createHome());
    root.show();
    fillStore();
    openResultPage();
    // The first press starts the worker thread and decodes the logo: not measured.
    longestStall([] { press(1); }, [] { return completed >= 1; });

    return runWithRatios(argc, argv, { { "onePress", "idleLoop" }, { "twentyPresses", "idleLoop" } });
}
