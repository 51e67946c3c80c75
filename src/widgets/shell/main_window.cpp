#include "main_window.h"

#include "fields/notice_bar.h"

#include <QApplication>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent)
    , m_stack(new QStackedWidget(this))
    , m_notices(new NoticeBar(this))
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Brisaven"));
    setMinimumSize(smallestSize);
    resize(preferredSize);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
}

MainWindow::~MainWindow() = default;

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
