// The projects page with 10,000 stored projects against 10: the time from choosing "Projets"
// to the first painted grid of cards, the time until the whole list is read and decoded, the
// time of a scrolled frame, and the peak memory of the whole process. Each sample is a fresh process (this program started again in a child mode),
// with its store in a temporary configuration folder.
#include "home/application.h"
#include "projects/projet_record.h"
#include "projects/projet_store.h"
#include "projets/projet_grid.h"
#include "projets/projets_siulation.h"
#include "ratio_reporter.h"
#include "sample_store.h"
#include "shell/main_window.h"
#include "my_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

struct Sample {
    double firstGridSeconds = 0;
    double loadedSeconds = 0;
    double scrolledFrameSeconds = 0;
    double peakMegabytes = 0;
};

void processUntil(const bool& done)
{
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

int child(int argc, char** argv)
{
    QApplication application(argc, argv);
    MyApp root;
    auto* shell = root.createHome();
    root.window().setRootPage(shell);
    root.show();
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    shell->select(2);
    auto* list = qobject_cast<ProjetsSiulation*>(shell->page());
    // The grid is hidden until it has cards to show: until the saved projects' owner has read
    // the store, which it starts doing as the application starts.
    bool painted = false;
    bool loaded = false;
    QObject::connect(list->grid(), &ProjetGrid::painted, list, [&] { painted = true; });
    QObject::connect(list, &ProjetsSiulation::loaded, list, [&] { loaded = true; });
    processUntil(painted);
    const qint64 firstGrid = clock.nsecsElapsed();
    processUntil(loaded);
    const qint64 allLoaded = clock.nsecsElapsed();

    // Frames while scrolling through the middle of the list, a card row at a time.
    QScrollBar* bar = list->scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QCoreApplication::processEvents();
    constexpr int frames = 50;
    clock.restart();
    for (int i = 0; i < frames; ++i) {
        bar->setValue(bar->value() + list->grid()->cellSize() / 3);
        list->window()->repaint();
    }
    const qint64 scrolled = clock.nsecsElapsed() / frames;

    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%lld %lld %lld %ld\n", static_cast<long long>(firstGrid), static_cast<long long>(allLoaded),
                static_cast<long long>(scrolled), usage.ru_maxrss);
    return 0;
}

// A store of count projects, made once per run.
const QString& storeHome(int count)
{
    static std::map<int, QTemporaryDir> homes;
    QTemporaryDir& home = homes[count];
    const QString file = home.path() + QStringLiteral("/Brisaven/Brisaven.ini");
    if (!QFile::exists(file)) {
        writeSampleStore(file, count);
    }
    static QString path;
    path = home.path();
    return path;
}

Sample sample(int count)
{
    static const std::string self = [] {
        char path[4096] = {};
        const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
        return std::string(path, length > 0 ? static_cast<size_t>(length) : 0);
    }();
    const std::string command = "XDG_CONFIG_HOME='" + storeHome(count).toStdString() + "' '" + self + "' --child";
    FILE* out = popen(command.c_str(), "r");
    long long firstGrid = 0;
    long long allLoaded = 0;
    long long scrolled = 0;
    long peakKilobytes = 0;
    if (!out || std::fscanf(out, "%lld %lld %lld %ld", &firstGrid, &allLoaded, &scrolled, &peakKilobytes) != 4)
        std::abort();
    pclose(out);
    return { firstGrid / 1e9, allLoaded / 1e9, scrolled / 1e9, peakKilobytes / 1024.0 };
}

void projects(benchmark::State& state, int count)
{
    double peak = 0;
    double loaded = 0;
    double scrolled = 0;
    for (auto _ : state) {
        const Sample measured = sample(count);
        state.SetIterationTime(measured.firstGridSeconds);
        peak = std::max(peak, measured.peakMegabytes);
        loaded += measured.loadedSeconds;
        scrolled += measured.scrolledFrameSeconds;
    }
    state.counters["peak_MB"] = peak;
    state.counters["all_read_ms"] = loaded * 1e3 / static_cast<double>(state.iterations());
    state.counters["scrolled_frame_ms"] = scrolled * 1e3 / static_cast<double>(state.iterations());
}

void tenProjects(benchmark::State& state)
{
    projects(state, 10);
}

void tenThousandProjects(benchmark::State& state)
{
    projects(state, 10'000);
}

}

BENCHMARK(tenProjects)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(tenThousandProjects)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly();

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return child(argc, argv);

    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QCoreApplication application(argc, argv);
    return runWithRatios(argc, argv, { { "tenThousandProjects", "tenProjects" } });
}
