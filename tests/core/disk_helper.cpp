// Carries out one write of the application's in a process of its own, for the tests that make the
// disk fail it: run under a file-size limit, as another user, in a namespace with a small disk of
// its own, or traced. Prints what the write said: "done", or the reason given to the user.
//
//   disk_helper write FILE SIZE     DurableFile::write of SIZE bytes
//   disk_helper append STORE TAG    ProjetStore::append of one record named TAG
//   disk_helper read STORE          ProjetStore::read: "read N" or why nothing could be read
//   disk_helper sheet FOLDER NAME   the sheet of a project of client NAME written into FOLDER
#include "pdf/pdf_api.h"
#include "pdf/pdf_paragraph_api.h"
#include "projects/projet_store.h"
#include "utils/durable_file.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

int say(const std::optional<QString>& failure)
{
    std::puts(failure ? failure->toUtf8().constData() : "done");
    return 0;
}

}

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 3)
        return 2;
    const QString& verb = args[0];
    if (verb == QLatin1StringView("write"))
        return say(DurableFile::write(args[1], QByteArray(args[2].toInt(), 'd')));
    const ProjetRecord record = ProjetRecord::make({ 1, 2, 3, 4, 5, 6, 7, 8 }, QStringLiteral("climatiseur murale"), args[2],
                                                   QStringLiteral("projet"), QDate(2024, 3, 15));
    if (verb == QLatin1StringView("append"))
        return say(ProjetStore(args[1]).append(record));
    if (verb == QLatin1StringView("read")) {
        const ProjetStore::Contents read = ProjetStore(args[1]).read();
        if (read.failure)
            return say(read.failure);
        std::printf("read %d\n", int(read.records.size()));
        return 0;
    }
    if (verb == QLatin1StringView("sheet")) {
        PdfApi::setDocumentsDirectory([folder = args[1]] { return folder; });
        QString failure;
        const std::optional<QString> written = PdfParagraphApi::generate(record, &failure);
        return say(written ? std::nullopt : std::optional<QString>(failure));
    }
    return 2;
}
