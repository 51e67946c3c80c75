#include "my_app.h"

#include "app/app_info.h"
#include "enter_presses_button.h"
#include "main_window.h"
#include "projects/projet_store.h"
#include "style/theme.h"
#include "utils/pictures.h"

#include <QDirIterator>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QThreadPool>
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
    : m_saveQueue(std::make_unique<QThreadPool>())
{
    m_saveQueue->setMaxThreadCount(1);

    QCoreApplication::setOrganizationName(AppInfo::organizationName());
    QCoreApplication::setApplicationName(AppInfo::applicationName());
    QCoreApplication::setApplicationVersion(AppInfo::version());
    QGuiApplication::setDesktopFileName(AppInfo::desktopId());
    // Decoded on other cores while the fonts load: the first frame shows these pictures (the
    // side bar's logo, the page header's avatar and the wizard's picture).
    Pictures::preload({ QStringLiteral(":/assets/brisaven1.png"), QStringLiteral(":/assets/user.jpg"),
                        QStringLiteral(":/assets/home2.jpg") });
    // Read and decoded on another core meanwhile, so that "Projets" finds the saved projects
    // ready; the page still reads the file as it is when it opens.
    ProjetStore().preload();
    Theme::apply();
    EnterPressesButton::install();
    m_window = std::make_unique<MainWindow>();
    // Decoding the icon's seven sizes costs a tenth of the start: the window gets its icon
    // right after its first frame, which does not show it.
    afterFirstFrame(*m_window, [] { QGuiApplication::setWindowIcon(applicationIcon()); });
}

MyApp::~MyApp() = default;

void MyApp::show()
{
    if (m_window->fitInto(m_window->screen()->availableGeometry()))
        m_window->showMaximized();
    else
        m_window->show();
}
