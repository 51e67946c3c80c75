// A building of 200 rooms among 10,000 saved projects, each figure against a baseline measured in
// the same run, in the window at 1366 x 800:
// - opening its summary page, from the request of "Projets" to the first paint of the page done
//   (the building read against the list, the page built, shown, laid out and painted), against
//   opening one saved project's view the same way;
// - reading the building against the list alone (ResolvedBuilding), for what the page adds to it;
// - writing its summary sheet into a temporary documents folder, against writing one project's
//   technical sheet there.
// Nothing here asserts a time: the figures are printed, with their ratios.
#include "building/building.h"
#include "building/resolved_building.h"
#include "home/application.h"
#include "pdf/building_sheet.h"
#include "pdf/pdf_api.h"
#include "pdf/pdf_document.h"
#include "pdf/project_sheet.h"
#include "projets/projets_siulation.h"
#include "ratio_reporter.h"
#include "sample_store.h"
#include "saved/saved_projects.h"
#include "shell/main_window.h"
#include "my_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr int storedProjects = 10'000;
constexpr int buildingRooms = 200;

MyApp* app = nullptr;
ProjetsSiulation* list = nullptr;
std::optional<Building> building;

const QList<ProjetRecord>& records()
{
    return app->projects().records();
}

// Runs the event loop until done, or for five seconds at most; says whether done.
bool processUntil(const bool& done)
{
    QElapsedTimer waited;
    waited.start();
    QTimer wake;
    wake.start(100);
    while (!done && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done;
}

// Sees the first paint of the page that the window shows on top.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// Asks "Projets" for a page over the window as a click does, and waits for the page to be painted;
// the page is closed again with the clock stopped.
template <typename Ask>
void openPage(benchmark::State& state, Ask ask)
{
    MainWindow& window = app->window();
    QWidget* const beneath = window.topPage();
    for (auto _ : state) {
        PaintWatch watch;
        // The request pushes the page; it is painted no sooner than the event loop turns.
        ask();
        QWidget* const page = window.topPage();
        if (page == beneath) {
            state.SkipWithError("no page opened");
            break;
        }
        page->installEventFilter(&watch);
        if (!processUntil(watch.painted)) {
            state.SkipWithError("the page was never painted");
            break;
        }
        state.PauseTiming();
        page->removeEventFilter(&watch);
        window.pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void openProjectView(benchmark::State& state)
{
    const ProjetRecord record = records().at(storedProjects / 2);
    openPage(state, [&record] { emit list->projetOpened(record); });
}

void openBuildingSummary(benchmark::State& state)
{
    openPage(state, [] { emit list->buildingOpened(*building); });
    state.counters["rooms"] = buildingRooms;
}

void resolveBuilding(benchmark::State& state)
{
    for (auto _ : state) {
        ResolvedBuilding resolved(*building, records());
        benchmark::DoNotOptimize(resolved.load());
    }
}

// The pages of a finished document, as libharu writes their objects.
int pagesOf(const QByteArray& bytes)
{
    int pages = 0;
    for (qsizetype at = bytes.indexOf("/Type /Page"); at >= 0; at = bytes.indexOf("/Type /Page", at + 1))
        if (at + 11 >= bytes.size() || bytes.at(at + 11) != 's')
            ++pages;
    return pages;
}

void projectSheet(benchmark::State& state)
{
    const ProjetRecord record = records().at(storedProjects / 2);
    for (auto _ : state)
        if (!ProjectSheet::generate(record))
            state.SkipWithError("not written");
    if (auto document = ProjectSheet::document(record))
        if (const auto bytes = document->save()) {
            state.counters["bytes"] = double(bytes->size());
            state.counters["pages"] = pagesOf(*bytes);
        }
}

void buildingSheet(benchmark::State& state)
{
    const ResolvedBuilding resolved(*building, records());
    const QDate printedOn(2026, 5, 4);
    const QString fileName = BuildingSheet::fileName(*building, { *building });
    for (auto _ : state)
        if (!BuildingSheet::generate(resolved, printedOn, fileName))
            state.SkipWithError("not written");
    if (auto document = BuildingSheet::document(resolved, printedOn))
        if (const auto bytes = document->save()) {
            state.counters["bytes"] = double(bytes->size());
            state.counters["pages"] = pagesOf(*bytes);
        }
}

}

BENCHMARK(openProjectView)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(openBuildingSummary)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(resolveBuilding)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(projectSheet)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(buildingSheet)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A store of its own, whatever the user of this machine has saved, and sheets written there too.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    writeSampleStore(settings.path() + QStringLiteral("/Brisaven/Brisaven.ini"), storedProjects);
    const QTemporaryDir documents;
    PdfApi::setDocumentsDirectory([&documents] { return documents.path(); });
    PdfApi::setOpener([](const QUrl&) { return true; });

    QApplication application(argc, argv);
    MyApp root;
    app = &root;
    Application* shell = root.createHome();
    root.window().setRootPage(shell);
    root.show();
    root.window().resize(1366, 800);

    // "Projets" open, every project read: the summary is opened from there, as the user does.
    shell->select(2);
    list = qobject_cast<ProjetsSiulation*>(shell->page());
    if (!list)
        return 1;
    bool loaded = !list->isLoading();
    QObject::connect(list, &ProjetsSiulation::loaded, list, [&loaded] { loaded = true; });
    if (!processUntil(loaded) || records().size() != storedProjects) {
        std::fprintf(stderr, "the store of %d projects was not read\n", storedProjects);
        return 1;
    }

    // 200 rooms spread over the whole list, so that each is checked at its own place.
    QList<RoomRef> rooms;
    for (int i = 0; i < buildingRooms; ++i) {
        const qsizetype index = qsizetype(i) * storedProjects / buildingRooms + i % 7;
        rooms.append(*RoomRef::of(index, records().at(index)));
    }
    building = Building::make(Building::newId(), QStringLiteral("Immeuble Kaba, 200 pièces"), rooms);

    return runWithRatios(argc, argv,
                         { { "openBuildingSummary", "openProjectView" }, { "buildingSheet", "projectSheet" } });
}
