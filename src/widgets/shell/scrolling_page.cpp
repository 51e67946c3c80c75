#include "scrolling_page.h"

#include "page_header.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <functional>

namespace {

// Puts the style's focus frame round a scroll area while the area itself has the focus that the
// keyboard gave it (it takes it to scroll by the keys). A click on the page's blank also gives the
// area the focus, and shows nothing. The frame lets clicks through.
class FocusFrameFollower : public QObject {
public:
    explicit FocusFrameFollower(QAbstractScrollArea* area)
        : QObject(area)
        , m_frame(new QFocusFrame(area))
    {
        m_frame->hide();
        area->installEventFilter(this);
    }

    // The frame goes to the window to stand above the area: it goes with the area.
    ~FocusFrameFollower() override { delete m_frame.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason:
                m_shown = true;
                break;
            case Qt::ActiveWindowFocusReason:
            case Qt::PopupFocusReason:
                break; // back as it was when the window or the popup took the focus away
            default:
                m_shown = false;
                break;
            }
            m_frame->setWidget(m_shown ? static_cast<QWidget*>(watched) : nullptr);
        } else if (event->type() == QEvent::FocusOut) {
            m_frame->setWidget(nullptr);
        }
        return false;
    }

private:
    QPointer<QFocusFrame> m_frame;
    bool m_shown = false;
};

// Calls back after each resize of a widget.
class ResizeFollower : public QObject {
public:
    ResizeFollower(QWidget* widget, std::function<void()> resized)
        : QObject(widget)
        , m_resized(std::move(resized))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_resized();
        return false;
    }

private:
    const std::function<void()> m_resized;
};

}

QScrollArea* layOutScrollingPage(QWidget* page, PageHeader* header, QWidget* body, const QString& name)
{
    auto* scroll = new QScrollArea(page);
    scroll->setAccessibleName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    new FocusFrameFollower(scroll);
    // The area takes the focus to scroll by the keys; a page that does not scroll is no Tab stop.
    // Until it is first laid out it keeps the focus it takes, so that widgets put in the focus
    // chain in the meantime find their place in the page.
    const auto focusWhileScrolling = [scroll] {
        const bool scrolls = scroll->verticalScrollBar()->maximum() > 0 || scroll->horizontalScrollBar()->maximum() > 0;
        scroll->setFocusPolicy(scrolls ? Qt::StrongFocus : Qt::NoFocus);
    };
    for (QScrollBar* bar : { scroll->verticalScrollBar(), scroll->horizontalScrollBar() })
        QObject::connect(bar, &QScrollBar::rangeChanged, scroll, focusWhileScrolling);
    new ResizeFollower(scroll, [scroll, focusWhileScrolling] {
        focusWhileScrolling();
        // A page made smaller (by a notice's band, say) keeps the field being typed in in view,
        // once its scroll bars follow the new size.
        QMetaObject::invokeMethod(scroll, [scroll] {
            QWidget* const focused = QApplication::focusWidget();
            if (focused && scroll->widget() && scroll->widget()->isAncestorOf(focused))
                scroll->ensureWidgetVisible(focused);
        }, Qt::QueuedConnection);
    });

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(scroll, 1);
    return scroll;
}
