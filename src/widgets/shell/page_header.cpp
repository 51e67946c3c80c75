/*
 * Builds the bar as one row, an optional back arrow, free space, then the avatar and its caption,
 * and paints the whole of it blue. A click on the arrow and the Escape key both end in
 * backRequested(); the header itself changes no page and leaves that to whoever connects to the
 * signal.
 */
#include "page_header.h"

#include "buttons/icon_button.h"
#include "display/round_image.h"
#include "style/material_icons.h"
#include "style/text_roles.h"
#include "style/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShortcut>

PageHeader::PageHeader(Back back, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pageHeader"));
    setFixedHeight(100);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 0, 0);
    layout->setSpacing(0);

    // Without the arrow there is no Escape shortcut either, and backButton() returns null.
    if (back == Back::Arrow) {
        m_back = new IconButton(MaterialIcons::arrowBack, 24, Theme::onFill, this);
        m_back->setObjectName(QStringLiteral("backButton"));
        m_back->setAccessibleName(QStringLiteral("Back"));
        m_back->setToolTip(QStringLiteral("Back"));
        connect(m_back, &IconButton::clicked, this, &PageHeader::backRequested);
        layout->addWidget(m_back);
        // Escape goes back from anywhere in the page, but not from a dialog over it: the dialog
        // lies outside the page and keeps its Escape.
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), parent ? parent : this);
        // The default context, the window, would fire it with the focus outside the page as well.
        escape->setContext(Qt::WidgetWithChildrenShortcut);
        connect(escape, &QShortcut::activated, this, &PageHeader::backRequested);
    }
    layout->addStretch();

    auto* avatar = new RoundImage(QStringLiteral(":/assets/user.jpg"), 20, this);
    avatar->setFixedSize(40, 40);
    avatar->setAccessibleName(QStringLiteral("A D M I N"));
    layout->addWidget(avatar);
    layout->addSpacing(10);

    QLabel* admin = Theme::label(QStringLiteral("A D M I N"), Theme::TextRole::Mark, this);
    layout->addWidget(admin);
    layout->addSpacing(20);
}

PageHeader::~PageHeader() = default;

void PageHeader::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::brandBlue);
}
