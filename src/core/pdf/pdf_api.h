#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class PdfDocument;

// Puts a finished document where the user finds it, "Brisaven.pdf" in the documents folder,
// and hands it to the system's viewer. Both the folder and the opener can be replaced, so that
// tests write into a folder of their own and open nothing.
class PdfApi {
public:
    static constexpr const char* fileName = "Brisaven.pdf";

    // Writes the whole file or nothing: an earlier sheet stays as it was when writing fails.
    // Returns the path written.
    [[nodiscard]] static std::optional<QString> saveDocument(PdfDocument& document);

    // Asks the desktop to open the file with its default application; the outcome is not waited for.
    static void openFile(const QString& path);

    using DirectoryProvider = std::function<QString()>;
    using Opener = std::function<void(const QUrl&)>;
    // An empty function brings back the platform's own.
    static void setDocumentsDirectory(DirectoryProvider provider);
    static void setOpener(Opener opener);

private:
    [[nodiscard]] static std::optional<QString> saveBytes(const QByteArray& bytes);
};
