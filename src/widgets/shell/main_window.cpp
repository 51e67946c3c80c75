#include "main_window.h"

#include "closing_dialog.h"
#include "modal_overlay.h"
#include "saved/drafts.h"
#include "saved/later_notices.h"
#include "saved/saved_projects.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QSessionManager>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

MainWindow::MainWindow(SavedProjects& projects, Drafts& drafts, QWidget* parent)
    : QWidget(parent)
    , m_stack(new QStackedWidget(this))
    , m_notices(new NoticeBar(this))
    , m_projects(projects)
    , m_drafts(drafts)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Brisaven"));
    setMinimumSize(smallestSize);
    resize(preferredSize);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    // The pages stand above a notice, which then covers none of their controls; those that no
    // longer fit scroll.
    connect(m_notices, &NoticeBar::roomChanged, this,
            [layout](int room) { layout->setContentsMargins(0, 0, 0, room); });

    connect(&m_projects, &SavedProjects::pendingChanged, this, [this] {
        if (m_closing && m_projects.pendingSaves() == 0) {
            m_closing = false;
            close();
        }
    });
    // A session that ends does not wait for the event loop.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::commitData);
}

// What the window had no time to show is told at the next start.
MainWindow::~MainWindow()
{
    keepUnreadNotices();
}

void MainWindow::notify(const QString& text, NoticeTone tone)
{
    const bool red = tone == NoticeTone::Red;
    if (!isVisible()) {
        if (red)
            LaterNotices::keep(text);
        return;
    }
    if (red && m_closing) {
        m_closing = false;
        if (m_waiting)
            m_waiting->reject();
    }
    m_notices->post(text, tone);
}

void MainWindow::keepUnreadNotices()
{
    for (const QString& text : m_notices->takeWaiting(NoticeTone::Red))
        LaterNotices::keep(text);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_quitting && m_projects.pendingSaves() > 0) {
        event->ignore();
        m_closing = true;
        waitForSaves();
        return;
    }
    // What was typed and not kept yet is kept, and written, before the window goes. When it cannot
    // be, the window stays open once to say so: closed again, it goes without it.
    emit keepRequested();
    m_drafts.finishNow();
    if (const std::optional<QString>& failure = m_drafts.failure(); !failure) {
        m_closesOverLoss = false;
    } else if (!m_quitting && !std::exchange(m_closesOverLoss, true)) {
        event->ignore();
        notify(QStringLiteral("La saisie en cours n'a pas pu être gardée : ") + *failure
                   + QStringLiteral(" Fermer encore la fenêtre pour quitter sans elle."),
               NoticeTone::Red);
        return;
    }
    keepUnreadNotices();
    QWidget::closeEvent(event);
}

void MainWindow::waitForSaves()
{
    if (m_waiting)
        return;
    auto* dialog = new ClosingDialog(m_projects);
    m_waiting = new ModalOverlay(this, ModalOverlay::Dismiss::ByButtonsOnly);
    m_waiting->hold(dialog);
    // "Attendre" only puts the dialog away: the window still closes once the saves are done.
    connect(dialog, &QDialog::accepted, this, [this] {
        m_projects.dropQueued();
        m_quitting = true;
        close();
    });
    m_waiting->open(dialog->waitButton());
}

void MainWindow::commitData(QSessionManager&)
{
    emit keepRequested();
    m_projects.finishNow();
    m_drafts.finishNow();
}

bool MainWindow::fitInto(const QRect& available)
{
    const QRect room = available.marginsRemoved(frameAllowance);
    setMinimumSize(smallestSize.boundedTo(room.size()));
    const QSize size = preferredSize.boundedTo(room.size());
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, room));
    return size != preferredSize;
}

void MainWindow::setRootPage(QWidget* page)
{
    Q_ASSERT(m_stack->count() == 0);
    push(page);
}

void MainWindow::push(QWidget* page)
{
    // The page beneath gets its focus back when the new one closes.
    QWidget* const focused = QApplication::focusWidget();
    QWidget* const beneath = m_stack->currentWidget();
    m_focusBeneath.append(beneath && beneath->isAncestorOf(focused) ? focused : nullptr);
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    m_notices->raise();
}

void MainWindow::pop()
{
    if (m_stack->count() <= 1)
        return;
    QWidget* const page = m_stack->currentWidget();
    m_stack->removeWidget(page);
    // The page may be the sender of the back request that led here.
    page->deleteLater();
    m_stack->setCurrentIndex(m_stack->count() - 1);
    if (const QPointer<QWidget> focused = m_focusBeneath.takeLast(); focused && focused->isVisible())
        focused->setFocus(Qt::OtherFocusReason);
}

int MainWindow::depth() const
{
    return m_stack->count();
}

QWidget* MainWindow::topPage() const
{
    return m_stack->currentWidget();
}
