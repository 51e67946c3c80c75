// One keystroke in the projects search with 10,000 stored projects: the grid filtered and the
// window repainted, against a repaint of the unfiltered grid in the same run. Opening the field,
// which folds every project's text once, and the first search are reported apart.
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
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

constexpr int stored = 10'000;

struct Page {
    QTemporaryDir home;
    std::unique_ptr<MyApp> root;
    ProjetsSiulation* list = nullptr;
    double openSearchMilliseconds = 0;
    double firstSearchMilliseconds = 0;
};

std::unique_ptr<Page> opened;

Page& page()
{
    if (opened)
        return *opened;
    opened = [] {
        auto* page = new Page;
        qputenv("XDG_CONFIG_HOME", page->home.path().toUtf8());
        writeSampleStore(ProjetStore::userFileName(), stored);

        page->root = std::make_unique<MyApp>();
        auto* shell = page->root->createHome();
        page->root->window().setRootPage(shell);
        page->root->show();
        shell->select(2);
        page->list = qobject_cast<ProjetsSiulation*>(shell->page());
        bool loaded = false;
        QObject::connect(page->list, &ProjetsSiulation::loaded, page->list, [&loaded] { loaded = true; });
        while (!loaded)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        page->list->window()->repaint();

        // Opening the field folds every project's text, before the first key can come.
        QElapsedTimer clock;
        clock.start();
        page->list->openSearch();
        page->list->window()->repaint();
        QCoreApplication::processEvents();
        page->openSearchMilliseconds = clock.nsecsElapsed() / 1e6;
        clock.start();
        page->list->searchField()->setText(QStringLiteral("n° 1"));
        page->list->window()->repaint();
        page->firstSearchMilliseconds = clock.nsecsElapsed() / 1e6;
        page->list->searchField()->clear();
        page->list->window()->repaint();
        return std::unique_ptr<Page>(page);
    }();
    return *opened;
}

void repaintUnfiltered(benchmark::State& state)
{
    Page& opened = page();
    opened.list->searchField()->clear();
    for (auto _ : state)
        opened.list->window()->repaint();
    state.counters["cards"] = opened.list->grid()->count();
}

// Each keystroke adds a letter to the query or takes it away again: both filter all 10,000.
void keystrokeFiltersAndRepaints(benchmark::State& state)
{
    Page& opened = page();
    QLineEdit* field = opened.list->searchField();
    field->setText(QStringLiteral("étage"));
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        field->setText(longer ? QStringLiteral("étage 1") : QStringLiteral("étage"));
        opened.list->window()->repaint();
    }
    state.counters["open_search_ms"] = opened.openSearchMilliseconds;
    state.counters["first_search_ms"] = opened.firstSearchMilliseconds;
    field->clear();
}

}

BENCHMARK(repaintUnfiltered)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(keystrokeFiltersAndRepaints)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    const int status = runWithRatios(argc, argv, { { "keystrokeFiltersAndRepaints", "repaintUnfiltered" } });
    opened.reset();
    return status;
}
