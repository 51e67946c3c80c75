#include "my_app.h"

#include "app/app_info.h"
#include "home/application.h"
#include "saved/drafts.h"
#include "saved/later_notices.h"
#include "saved/saved_projects.h"
#include "shell/main_window.h"
#include "style/theme.h"
#include "utils/pictures.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

// The application's icon in every size the resources hold: the window and the task bar pick the
// size they need.
QIcon applicationIcon()
{
    QIcon icon;
    for (QDirIterator size(QStringLiteral(":/icons"), QDirIterator::Subdirectories); size.hasNext();)
        if (const QFileInfo file = size.nextFileInfo(); file.isFile())
            icon.addFile(file.filePath());
    return icon;
}

// Runs then once, in the event loop's turn after the first paint of window.
void afterFirstFrame(QWidget& window, std::function<void()> then)
{
    class FirstPaint : public QObject {
    public:
        FirstPaint(QWidget& window, std::function<void()> then)
            : QObject(&window)
            , m_then(std::move(then))
        {
            window.installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) {
                watched->removeEventFilter(this);
                QTimer::singleShot(0, watched, std::move(m_then));
                deleteLater();
            }
            return false;
        }

    private:
        std::function<void()> m_then;
    };
    new FirstPaint(window, std::move(then));
}

}

MyApp::MyApp()
{
    QCoreApplication::setOrganizationName(AppInfo::organizationName());
    QCoreApplication::setApplicationName(AppInfo::applicationName());
    QCoreApplication::setApplicationVersion(AppInfo::version());
    QGuiApplication::setDesktopFileName(AppInfo::desktopId());
    // Decoded on other cores while the fonts load: the first frame shows these pictures (the
    // side bar's logo, the page header's avatar and the wizard's picture).
    Pictures::preload({ QStringLiteral(":/assets/brisaven1.png"), QStringLiteral(":/assets/user.jpg"),
                        QStringLiteral(":/assets/home2.jpg") });
    // Read and decoded on another core meanwhile, so that "Projets" finds the saved projects
    // ready; the page still asks whether the file changed when it opens. A damaged store is told
    // at once, with where its copy is kept, not only when "Projets" is opened.
    m_projects = std::make_unique<SavedProjects>();
    m_projects->refresh();
    m_drafts = std::make_unique<Drafts>();
    m_projects->setDrafts(m_drafts.get());
    Theme::apply();
    m_window = std::make_unique<MainWindow>(*m_projects, *m_drafts);

    // What the saved projects and the drafts came to, whichever page asked and whether it is
    // still open.
    connect(m_projects.get(), &SavedProjects::told, this, &MyApp::tell);
    connect(m_drafts.get(), &Drafts::told, this, &MyApp::tell);

    // Decoding the icon's seven sizes costs a tenth of the start: the window gets its icon
    // right after its first frame, which does not show it.
    afterFirstFrame(*m_window, [] { QGuiApplication::setWindowIcon(applicationIcon()); });
}

MyApp::~MyApp()
{
    // The window goes first, keeping what it had no time to tell; a save still under way is
    // finished, and a failure kept for the next start, since no one can read it now.
    m_projects->setOpensSheets(false);
    m_window.reset();
    m_projects->finishNow();
}

void MyApp::show()
{
    if (m_window->fitInto(m_window->screen()->availableGeometry()))
        m_window->showMaximized();
    else
        m_window->show();
    m_projects->setOpensSheets(true);
    for (const QString& text : LaterNotices::takeAll())
        m_window->notify(text, NoticeTone::Red);
}

Application* MyApp::createHome()
{
    return new Application(m_accumulators, *m_projects, *m_drafts, *m_window);
}

void MyApp::tell(const QString& text, NoticeTone tone)
{
    if (m_window)
        m_window->notify(text, tone);
    else if (tone == NoticeTone::Red)
        LaterNotices::keep(text);
}
