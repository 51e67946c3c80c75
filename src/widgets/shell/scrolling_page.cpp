#include "scrolling_page.h"

#include "page_header.h"

#include <QScrollArea>
#include <QVBoxLayout>

QScrollArea* layOutScrollingPage(QWidget* page, PageHeader* header, QWidget* body, const QString& name)
{
    auto* scroll = new QScrollArea(page);
    scroll->setAccessibleName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(scroll, 1);
    return scroll;
}
