// Time from the start of main's work to the first painted frame of the main window, against a
// bare QWidget window with the same fonts registered and their faces opened. Each sample is a fresh process (this program
// started again in a child mode), so nothing is warm from an earlier sample.
#include "ratio_reporter.h"
#include "shell/main_window.h"
#include "shell/my_app.h"
#include "style/material_icons.h"
#include "style/theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Waits for the first paint of window and returns once that frame is complete.
void waitForFirstFrame(QWidget& window)
{
    struct FirstPaint : QObject {
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            painted = painted || event->type() == QEvent::Paint;
            return false;
        }
    } filter;
    window.installEventFilter(&filter);
    window.show();
    while (!filter.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window.removeEventFilter(&filter);
}

// Opens the faces the main window draws with, as its first frame does.
void loadFontFaces()
{
    for (const QFont::Weight weight : { QFont::Normal, QFont::Bold }) {
        QFont poppins(QStringLiteral("Poppins"));
        poppins.setWeight(weight);
        (void)QFontMetrics(poppins).height();
    }
    (void)QFontMetrics(MaterialIcons::font(24)).height();
}

int child(int argc, char** argv, bool bare)
{
    QElapsedTimer clock;
    clock.start();
    QApplication application(argc, argv);
    if (bare) {
        Theme::apply();
        loadFontFaces();
        QWidget window;
        window.resize(1366, 800);
        waitForFirstFrame(window);
    } else {
        MyApp root;
        waitForFirstFrame(root.window());
    }
    std::printf("%lld\n", static_cast<long long>(clock.nsecsElapsed()));
    return 0;
}

double sampleSeconds(const char* mode)
{
    static const std::string self = [] {
        char path[4096] = {};
        const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
        return std::string(path, length > 0 ? static_cast<size_t>(length) : 0);
    }();
    FILE* out = popen((self + " " + mode).c_str(), "r");
    long long nanoseconds = 0;
    if (!out || std::fscanf(out, "%lld", &nanoseconds) != 1)
        std::abort();
    pclose(out);
    return static_cast<double>(nanoseconds) / 1e9;
}

void bareWindow(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(sampleSeconds("--child-bare"));
}

void mainWindow(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(sampleSeconds("--child-app"));
}

}

// Medians of repeated runs: a process start now and then pays for whatever else the machine does.
BENCHMARK(bareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(mainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly();

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child-bare") == 0)
        return child(argc, argv, true);
    if (argc > 1 && std::strcmp(argv[1], "--child-app") == 0)
        return child(argc, argv, false);

    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return runWithRatios(argc, argv, { { "mainWindow", "bareWindow" } });
}
