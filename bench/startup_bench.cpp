// Time from the start of main's work to the first painted frame of the main window, and the
// peak memory of the process, against a bare QWidget window with the same fonts registered and
// three of their faces opened, and against the same bare window with every face the main
// window's first frame opens. Each sample is a fresh process (this program started again in a
// child mode), so nothing is warm from an earlier sample.
#include "home/application.h"
#include "ratio_reporter.h"
#include "shell/main_window.h"
#include "my_app.h"
#include "style/material_icons.h"
#include "style/theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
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

// Opens the regular and bold Poppins faces at the default size and the icon font at 24 pixels.
void loadFontFaces()
{
    for (const QFont::Weight weight : { QFont::Normal, QFont::Bold }) {
        QFont poppins(QStringLiteral("Poppins"));
        poppins.setWeight(weight);
        (void)QFontMetrics(poppins).height();
    }
    (void)QFontMetrics(MaterialIcons::font(24)).height();
}

// Opens every face the main window's first frame opens: each family, weight and pixel size is a
// face of its own, and each costs a font-configuration match that no code of the application can
// save while its look stays. The list is what QT_LOGGING_RULES="qt.text.font.match=true" shows
// the main window asking for before its first frame.
void loadFirstFrameFontFaces()
{
    struct Face {
        const char* family;
        QFont::Weight weight;
        int pixelSize;
    };
    static constexpr Face faces[] = {
        { "Poppins", QFont::Normal, 14 },   { "Poppins", QFont::DemiBold, 15 },
        { "Poppins", QFont::Medium, 14 },   { "Poppins", QFont::Bold, 17 },
        { "Poppins", QFont::ExtraBold, 35 }, { "Poppins", QFont::ExtraBold, 20 },
        { "Poppins", QFont::Medium, 15 },   { "Poppins", QFont::Normal, 12 },
    };
    for (const Face& face : faces) {
        QFont font(QString::fromLatin1(face.family));
        font.setWeight(face.weight);
        font.setPixelSize(face.pixelSize);
        (void)QFontMetrics(font).height();
    }
    for (const int pixelSize : { 40, 20, 24 })
        (void)QFontMetrics(MaterialIcons::font(pixelSize)).height();
}

enum class Mode { Bare, BareWithFirstFrameFaces, MainWindow };

int child(int argc, char** argv, Mode mode)
{
    QElapsedTimer clock;
    clock.start();
    QApplication application(argc, argv);
    // The clock stops at the first frame: closing the window is no part of the start.
    qint64 elapsed = 0;
    if (mode != Mode::MainWindow) {
        Theme::apply();
        if (mode == Mode::Bare)
            loadFontFaces();
        else
            loadFirstFrameFontFaces();
        QWidget window;
        window.resize(1366, 800);
        waitForFirstFrame(window);
        elapsed = clock.nsecsElapsed();
    } else {
        MyApp root;
        root.window().setRootPage(root.createHome());
        waitForFirstFrame(root.window());
        elapsed = clock.nsecsElapsed();
    }
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%lld %ld\n", static_cast<long long>(elapsed), usage.ru_maxrss);
    return 0;
}

struct Sample {
    double seconds = 0;
    double peakMegabytes = 0;
};

Sample sample(const char* mode)
{
    static const std::string self = [] {
        char path[4096] = {};
        const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
        return std::string(path, length > 0 ? static_cast<size_t>(length) : 0);
    }();
    FILE* out = popen((self + " " + mode).c_str(), "r");
    long long nanoseconds = 0;
    long peakKilobytes = 0;
    if (!out || std::fscanf(out, "%lld %ld", &nanoseconds, &peakKilobytes) != 2)
        std::abort();
    pclose(out);
    return { static_cast<double>(nanoseconds) / 1e9, peakKilobytes / 1024.0 };
}

// Each sample's time, and the highest peak memory of the processes.
void measure(benchmark::State& state, const char* mode)
{
    double peak = 0;
    for (auto _ : state) {
        const Sample measured = sample(mode);
        state.SetIterationTime(measured.seconds);
        peak = std::max(peak, measured.peakMegabytes);
    }
    state.counters["peak_MB"] = peak;
}

void bareWindow(benchmark::State& state)
{
    measure(state, "--child-bare");
}

void bareWindowWithFirstFrameFaces(benchmark::State& state)
{
    measure(state, "--child-bare-faces");
}

void mainWindow(benchmark::State& state)
{
    measure(state, "--child-app");
}

}

// Medians of repeated runs: a process start now and then pays for whatever else the machine does.
BENCHMARK(bareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(bareWindowWithFirstFrameFaces)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(mainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly();

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child-bare") == 0)
        return child(argc, argv, Mode::Bare);
    if (argc > 1 && std::strcmp(argv[1], "--child-bare-faces") == 0)
        return child(argc, argv, Mode::BareWithFirstFrameFaces);
    if (argc > 1 && std::strcmp(argv[1], "--child-app") == 0)
        return child(argc, argv, Mode::MainWindow);

    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The start reads the saved projects ahead: the children start with none, whatever the user
    // of this machine has saved.
    const QTemporaryDir settings;
    setenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit().constData(), 1);
    return runWithRatios(argc, argv,
                         { { "mainWindow", "bareWindow" }, { "mainWindow", "bareWindowWithFirstFrameFaces" } });
}
