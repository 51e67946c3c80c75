// The wizard and the result page at work, each against a baseline measured in the same run:
// a keystroke in a wizard field against setting the text of a bare QLineEdit; building the
// wizard against building the about page; a change of one accumulator with the result page
// shown against the same change with no page listening; one frame of the chart at 1366 x 800.
#include "about/about_us.h"
#include "chart/bar_chart.h"
#include "fields/input2.h"
#include "home/application.h"
#include "nouveau/heat_gain_step_view.h"
#include "nouveau/nouvell_simulation.h"
#include "ratio_reporter.h"
#include "result/bar_chart_sample7.h"
#include "shell/main_window.h"
#include "my_app.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

MyApp* app = nullptr;

NouvellSimulation& wizard()
{
    return *app->window().findChild<NouvellSimulation*>();
}

void BM_BareLineEditText(benchmark::State& state)
{
    QLineEdit edit;
    int i = 0;
    for (auto _ : state)
        edit.setText(QString::number(++i % 1000));
}
BENCHMARK(BM_BareLineEditText);

// The whole road of one typed character from the line edit on: filter, handler, parsing, the
// accumulator and its two notifications, and the row's result text. The keystrokes type numbers
// of eight digits, digit by digit, as a user does; code clears the field after each number, and
// that is measured with them. The clock is never paused: pausing and resuming it costs this
// machine about 2 us a time, most of the baseline, and cools the caches of what follows.
void BM_WizardKeystroke(benchmark::State& state)
{
    QLineEdit* field = wizard().stepView(0)->inputs(0).at(0)->field();
    field->setFocus();
    field->clear();
    const QString digits[] = { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                               QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8") };
    int typed = 0;
    for (auto _ : state) {
        field->insert(digits[typed]);
        if (++typed == 8) {
            field->clear();
            typed = 0;
        }
    }
}
BENCHMARK(BM_WizardKeystroke);

void BM_CreateAboutPage(benchmark::State& state)
{
    for (auto _ : state) {
        AboutUs page;
        benchmark::DoNotOptimize(&page);
    }
}
BENCHMARK(BM_CreateAboutPage)->Unit(benchmark::kMillisecond);

void BM_CreateWizard(benchmark::State& state)
{
    for (auto _ : state) {
        NouvellSimulation page(app->accumulators(), app->drafts());
        benchmark::DoNotOptimize(&page);
    }
}
BENCHMARK(BM_CreateWizard)->Unit(benchmark::kMillisecond);

void changeOneAccumulator(benchmark::State& state)
{
    auto record = std::make_shared<Trans6>(Trans6 { .delcN = 1, .spP = 1 });
    for (auto _ : state) {
        record->delcN += 1;
        app->accumulators().read<Apport6Provider>().setTransA(record);
    }
}

void BM_AccumulatorChangeUnwatched(benchmark::State& state)
{
    changeOneAccumulator(state);
}
BENCHMARK(BM_AccumulatorChangeUnwatched);

void BM_AccumulatorChangeResultShown(benchmark::State& state)
{
    // On the wizard's entry, as the wizard opens it.
    ProjectEntry& entry = app->window().findChild<NouvellSimulation*>()->entry();
    entry.setName(QStringLiteral("Dupont"));
    entry.setProjet(QStringLiteral("Villa"));
    entry.pickDate(QDate(2030, 1, 1));
    auto* page = new BarChartSample7(entry, app->projects());
    app->window().push(page);
    changeOneAccumulator(state);
    app->window().pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_AccumulatorChangeResultShown);

void BM_ChartFrame(benchmark::State& state)
{
    BarChart chart;
    chart.resize(1366, 800);
    QList<BarGroup> groups;
    for (int i = 0; i < 8; ++i)
        groups.append({ i, { QColor::fromHsv(i * 40, 200, 220), 100.0 * (i + 1), 13 }, i == 3 });
    chart.setGroups(groups, 3600);
    chart.setSelectedGroup(3);
    QImage frame(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&frame);
        chart.render(&painter);
    }
}
BENCHMARK(BM_ChartFrame)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    // No saved projects to read ahead, whatever the user of this machine has saved.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication application(argc, argv);
    MyApp root;
    app = &root;
    root.window().setRootPage(root.createHome());
    root.show();
    return runWithRatios(argc, argv,
                         { { "BM_WizardKeystroke", "BM_BareLineEditText" },
                           { "BM_CreateWizard", "BM_CreateAboutPage" },
                           { "BM_AccumulatorChangeResultShown", "BM_AccumulatorChangeUnwatched" } });
}
