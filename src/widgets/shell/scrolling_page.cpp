#include "scrolling_page.h"

#include "page_header.h"

#include <QEvent>
#include <QFocusFrame>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Puts the style's focus frame round a scroll area while the area itself has the keyboard focus
// (it has it to scroll by the keys). The frame lets clicks through.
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
        if (event->type() == QEvent::FocusIn)
            m_frame->setWidget(static_cast<QWidget*>(watched));
        else if (event->type() == QEvent::FocusOut)
            m_frame->setWidget(nullptr);
        return false;
    }

private:
    QPointer<QFocusFrame> m_frame;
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

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(scroll, 1);
    return scroll;
}
