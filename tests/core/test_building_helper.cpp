// Changes the buildings' file from a process of its own, for the tests of two copies of the
// application at once, of a change cut short and of a full disk. Prints what a change said: "done",
// or the reason given to the user.
//
//   building_helper add FILE TAG COUNT             prints "ready", then makes the buildings
//                                                  "TAG 0" … "TAG COUNT-1", one change each
//                                                  (COUNT 0: until killed)
//   building_helper full FILE TAG SNAPSHOT FILLER  makes the building "TAG" and says; copies FILE
//                                                  to SNAPSHOT, removes FILLER, makes it again and
//                                                  says
#include "building/building_list.h"
#include "building/buildings_file.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

// A building of 20 rooms, so that a write takes long enough to be cut in its middle.
Building numbered(const QString& name, int i)
{
    QList<RoomRef> rooms;
    for (int room = 0; room < 20; ++room)
        rooms.append(RoomRef { i * 20 + room, QStringLiteral("0123456789abcdef") });
    return *Building::make(QStringLiteral("%1-%2").arg(name).arg(i), QStringLiteral("%1 %2").arg(name).arg(i), rooms);
}

std::optional<QString> create(const BuildingsFile& file, const Building& building)
{
    return file.change([&](const QList<Building>& now) { return BuildingList::create(now, building); }).failure;
}

void say(const std::optional<QString>& failure)
{
    std::puts(failure ? failure->toUtf8().constData() : "done");
    std::fflush(stdout);
}

}

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 4 && args[0] == QLatin1StringView("add")) {
        const BuildingsFile file(args[1]);
        const int count = args[3].toInt();
        std::puts("ready");
        std::fflush(stdout);
        for (int i = 0; count == 0 || i < count; ++i) {
            if (const std::optional<QString> failure = create(file, numbered(args[2], i))) {
                say(failure);
                return 1;
            }
        }
        return 0;
    }
    if (args.size() == 5 && args[0] == QLatin1StringView("full")) {
        const BuildingsFile file(args[1]);
        const Building building = numbered(args[2], 0);
        say(create(file, building));
        if (!QFile::copy(args[1], args[3]))
            return 3;
        QFile::remove(args[4]);
        say(create(file, building));
        return 0;
    }
    return 2;
}
