// Appends records to a projects file from a separate process, for the tests of concurrent and
// interrupted saves: store_append_helper FILE TAG COUNT (COUNT 0 appends until killed).
#include "projects/projet_store.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 4)
        return 2;
    const ProjetStore store(QString::fromLocal8Bit(argv[1]));
    const QString tag = QString::fromLocal8Bit(argv[2]);
    const int count = QByteArray(argv[3]).toInt();
    std::puts("ready");
    std::fflush(stdout);
    for (int i = 0; count == 0 || i < count; ++i) {
        const ProjetRecord record = ProjetRecord::make({ double(i), 0, 0, 0, 0, 0, 0, 0 }, QStringLiteral("climatiseur murale"),
                                                       tag, QString::number(i), QDate(2024, 3, 15));
        if (store.append(record))
            return 1;
    }
    return 0;
}
