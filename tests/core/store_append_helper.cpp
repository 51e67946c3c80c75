// Appends records to a projects file from a separate process, for the tests of concurrent,
// interrupted and failed saves: store_append_helper FILE TAG COUNT (COUNT 0 appends until
// killed). With SNAPSHOT and FILLER after them, it appends once, prints what the save said,
// copies the store to SNAPSHOT, removes FILLER and appends once more, printing that too: a store
// on a full disk, then the same process saving again once there is room.
#include "projects/projet_store.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

ProjetRecord numbered(const QString& tag, int i)
{
    return ProjetRecord::make({ double(i), 0, 0, 0, 0, 0, 0, 0 }, QStringLiteral("climatiseur murale"), tag,
                              QString::number(i), QDate(2024, 3, 15));
}

void say(const std::optional<QString>& failure)
{
    std::puts(failure ? failure->toUtf8().constData() : "stored");
    std::fflush(stdout);
}

}

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 4 && argc != 6)
        return 2;
    const ProjetStore store(QString::fromLocal8Bit(argv[1]));
    const QString tag = QString::fromLocal8Bit(argv[2]);
    const int count = QByteArray(argv[3]).toInt();
    if (argc == 6) {
        say(store.append(numbered(tag, 0)));
        QFile::remove(QString::fromLocal8Bit(argv[5]));
        if (!QFile::copy(store.fileName(), QString::fromLocal8Bit(argv[4])))
            return 3;
        say(store.append(numbered(tag, 1)));
        return 0;
    }
    std::puts("ready");
    std::fflush(stdout);
    for (int i = 0; count == 0 || i < count; ++i) {
        if (store.append(numbered(tag, i)))
            return 1;
    }
    return 0;
}
