// Reading a store of 10,000 saved projects and decoding every record, against reading the same
// list of texts without decoding them.
#include "projects/projet_store.h"
#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

constexpr int projects = 10'000;

const ProjetStore& store()
{
    static QTemporaryDir dir;
    static const ProjetStore filled = [] {
        const QString file = dir.path() + QStringLiteral("/Brisaven.ini");
        QStringList texts;
        for (int i = 0; i < projects; ++i) {
            const ProjetRecord record = ProjetRecord::make(
                { 270.0 * i, 0.1 * i, 0, 297, 336.0 + i, 0.020000000000000004, 2400, 12.5 },
                QStringLiteral("climatiseur murale"), QStringLiteral("Client n°%1").arg(i),
                QStringLiteral("Bureau du directeur, étage %1").arg(i % 7), QDate(2024, 1, 1).addDays(i % 365));
            texts << *record.toJson();
        }
        QSettings(file, QSettings::IniFormat).setValue(QLatin1StringView(ProjetStore::key), texts);
        return ProjetStore(file);
    }();
    return filled;
}

// QSettings keeps what it parsed while the file stays as it was; a new modification time makes
// each pass read the file again, as the first read of a run does.
void touch(const ProjetStore& store)
{
    static QDateTime stamp = QDateTime::currentDateTimeUtc();
    stamp = stamp.addSecs(1);
    QFile file(store.fileName());
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(stamp, QFileDevice::FileModificationTime);
}

void readTexts(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        touch(store());
        state.ResumeTiming();
        const QStringList texts = QSettings(store().fileName(), QSettings::IniFormat).value(QLatin1StringView(ProjetStore::key)).toStringList();
        benchmark::DoNotOptimize(texts.size());
    }
    state.SetItemsProcessed(state.iterations() * projects);
}

void readAndDecode(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        touch(store());
        state.ResumeTiming();
        const QList<ProjetRecord> records = store().read().records;
        if (records.size() != projects)
            state.SkipWithError("records lost");
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * projects);
}

}

BENCHMARK(readTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(readAndDecode)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    return runWithRatios(argc, argv, { { "readAndDecode", "readTexts" } });
}
