#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class PdfDocument;

// Puts a finished document where the user finds it, under its name in the documents folder,
// and hands it to the system's viewer. Both the folder and the opener can be replaced, so that
// tests write into a folder of their own and open nothing.
class PdfApi {
public:
    // Writes the whole file or nothing: an earlier document of that name stays as it was when
    // writing fails. Returns the path written; otherwise failure receives why, in words for the
    // user.
    [[nodiscard]] static std::optional<QString> saveDocument(PdfDocument& document, const QString& fileName,
                                                             QString* failure = nullptr);

    // Asks the desktop to open the file with its default application; the viewer is not waited
    // for. Returns false when the request could not be handed over (no application to start).
    static bool openFile(const QString& path);

    using DirectoryProvider = std::function<QString()>;
    // Returns whether the request was handed over.
    using Opener = std::function<bool(const QUrl&)>;
    // An empty function brings back the platform's own.
    static void setDocumentsDirectory(DirectoryProvider provider);
    // Where documents are written: the user's documents folder, unless replaced.
    [[nodiscard]] static QString documentsFolder();
    static void setOpener(Opener opener);

private:
    [[nodiscard]] static std::optional<QString> saveBytes(const QByteArray& bytes, const QString& fileName,
                                                          QString* failure);
};
