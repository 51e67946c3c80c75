#pragma once

#include "home/application.h"
#include "pdf/pdf_api.h"
#include "projects/projet_store.h"
#include "saved/later_notices.h"
#include "shell/main_window.h"
#include "my_app.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#ifdef Q_OS_WIN
#include <stdlib.h>
#endif
#include <memory>

// Where a test program runs the whole application: its settings, and with them the project
// store, and its data in temporary folders; its sheets written to a temporary documents folder, a new one for
// each test; and every opening of a viewer recorded instead of done. One lives as long as the
// test object, which owns it.
class AppSandbox {
public:
    AppSandbox()
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
#ifdef Q_OS_WIN
        // Windows has no XDG folders: the store follows APPDATA, the data folder is Qt's own in
        // its test mode (under "qttest"), emptied by renew().
        // In the wide environment: qputenv() sets it through the ANSI code page, which garbles a
        // user folder such as C:\Users\Aïssatou.
        _wputenv_s(L"APPDATA", QDir::toNativeSeparators(m_config.path()).toStdWString().c_str());
        QStandardPaths::setTestModeEnabled(true);
#endif
        PdfApi::setOpener([this](const QUrl& url) {
            opened.append(url);
            if (onOpen)
                onOpen(url);
            return viewerStarts;
        });
    }

    ~AppSandbox()
    {
        PdfApi::setOpener({});
        PdfApi::setDocumentsDirectory({});
    }

    AppSandbox(const AppSandbox&) = delete;
    AppSandbox& operator=(const AppSandbox&) = delete;

    // Gives the next test no store, no copy of a damaged one, no data of the application (its
    // drafts, the notices kept for later), an empty documents folder and a viewer that starts.
    // False when the store would not be in the temporary folder.
    [[nodiscard]] bool renew()
    {
        QDir(QFileInfo(ProjetStore::userFileName()).absolutePath()).removeRecursively();
        QFile::remove(LaterNotices::fileName());
        const QString dataRoot = dataFolder();
        for (const QFileInfo& data : QDir(dataRoot).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (data.isDir() && !data.isSymLink())
                QDir(data.filePath()).removeRecursively();
            else
                QFile::remove(data.filePath());
        }
        m_documents = std::make_unique<QTemporaryDir>();
        PdfApi::setDocumentsDirectory([this] { return m_documents->path(); });
        opened.clear();
        onOpen = {};
        viewerStarts = true;
        return ProjetStore::userFileName().startsWith(m_config.path()) && LaterNotices::fileName().startsWith(dataRoot)
            && m_documents->isValid();
    }

    [[nodiscard]] QString documentsPath() const { return m_documents->path(); }
    [[nodiscard]] QString documentPath(const QString& name) const { return m_documents->filePath(name); }
    [[nodiscard]] QString sheetPath() const { return documentPath(QStringLiteral("Brisaven.pdf")); }

    // The viewer's openings, in order, since the test began.
    QList<QUrl> opened;
    // Whether an opening finds a viewer.
    bool viewerStarts = true;
    // Runs at each opening, as the viewer would take the file then.
    std::function<void(const QUrl&)> onOpen;

private:
    // Where the application's data goes in this sandbox.
    [[nodiscard]] QString dataFolder() const
    {
#ifdef Q_OS_WIN
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#else
        return m_data.path();
#endif
    }

    QTemporaryDir m_config;
    QTemporaryDir m_data;
    std::unique_ptr<QTemporaryDir> m_documents;
};

// The application as the program starts it: the root, its home page, and the window shown.
inline std::unique_ptr<MyApp> startApp()
{
    auto app = std::make_unique<MyApp>();
    app->window().setRootPage(app->createHome());
    app->show();
    return app;
}
