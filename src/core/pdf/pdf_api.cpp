#include "pdf_api.h"

#include "pdf_document.h"

#include <QDesktopServices>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

PdfApi::DirectoryProvider& documentsDirectory()
{
    static PdfApi::DirectoryProvider provider;
    return provider;
}

PdfApi::Opener& opener()
{
    static PdfApi::Opener open;
    return open;
}

QString currentDocumentsDirectory()
{
    if (documentsDirectory())
        return documentsDirectory()();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

}

std::optional<QString> PdfApi::saveDocument(PdfDocument& document)
{
    const std::optional<QByteArray> bytes = document.save();
    if (!bytes)
        return std::nullopt;
    return saveBytes(*bytes);
}

std::optional<QString> PdfApi::saveBytes(const QByteArray& bytes)
{
    const QString directory = currentDocumentsDirectory();
    if (directory.isEmpty() || !QDir().mkpath(directory))
        return std::nullopt;

    const QString path = directory + u'/' + QLatin1StringView(fileName);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return std::nullopt;
    return path;
}

void PdfApi::openFile(const QString& path)
{
    const QUrl url = QUrl::fromLocalFile(path);
    if (opener())
        opener()(url);
    else
        QDesktopServices::openUrl(url);
}

void PdfApi::setDocumentsDirectory(DirectoryProvider provider)
{
    documentsDirectory() = std::move(provider);
}

void PdfApi::setOpener(Opener opener)
{
    ::opener() = std::move(opener);
}
