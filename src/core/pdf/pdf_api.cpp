/*
 * Builds a document's bytes, writes them into the documents folder, and asks the desktop to open a
 * file. The folder provider and the opener each sit in a function-local static, empty until a
 * setter fills it; both are looked up at each call, so a replacement counts from the next one.
 * Saving stops at the first step that fails.
 */
#include "pdf_api.h"

#include "pdf_document.h"
#include "utils/durable_file.h"

#include <QDesktopServices>
#include <QDir>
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

// Callers may pass a null failure when they do not want the reason.
void tell(QString* failure, const QString& reason)
{
    if (failure)
        *failure = reason;
}

QString currentDocumentsDirectory()
{
    if (documentsDirectory())
        return documentsDirectory()();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

}

QString PdfApi::documentsFolder()
{
    return currentDocumentsDirectory();
}

std::optional<QString> PdfApi::saveDocument(PdfDocument& document, const QString& fileName, QString* failure)
{
    // The bytes are complete before the disk is touched, so a document that cannot be built leaves
    // the folder as it was.
    const std::optional<QByteArray> bytes = document.save();
    if (!bytes) {
        tell(failure, QStringLiteral("le document n'a pas pu être construit."));
        return std::nullopt;
    }
    return saveBytes(*bytes, fileName, failure);
}

std::optional<QString> PdfApi::saveBytes(const QByteArray& bytes, const QString& fileName, QString* failure)
{
    const QString directory = currentDocumentsDirectory();
    if (directory.isEmpty()) {
        tell(failure, QStringLiteral("le dossier des documents n'est pas connu."));
        return std::nullopt;
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(directory)) {
        tell(failure, QStringLiteral("le dossier %1 ne peut pas être créé.").arg(QDir::toNativeSeparators(directory)));
        return std::nullopt;
    }

    const QString path = directory + u'/' + fileName;
    // On Windows a viewer showing the last sheet keeps it from being replaced.
    if (const std::optional<QString> failed = DurableFile::write(path, bytes, QStringLiteral("appuyez de nouveau"))) {
        // A value here is the reason for the failure, not a result.
        tell(failure, *failed);
        return std::nullopt;
    }
    return path;
}

bool PdfApi::openFile(const QString& path)
{
    const QUrl url = QUrl::fromLocalFile(path);
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

void PdfApi::setDocumentsDirectory(DirectoryProvider provider)
{
    documentsDirectory() = std::move(provider);
}

// The parameter hides the function of the same name, hence the :: in the body.
void PdfApi::setOpener(Opener opener)
{
    ::opener() = std::move(opener);
}
