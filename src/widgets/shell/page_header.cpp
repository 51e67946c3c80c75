#include "page_header.h"

#include "fields/round_image.h"
#include "style/material_icons.h"
#include "style/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

PageHeader::PageHeader(Back back, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pageHeader"));
    setFixedHeight(100);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 0, 0);
    layout->setSpacing(0);

    if (back == Back::Arrow) {
        m_back = new QToolButton(this);
        m_back->setObjectName(QStringLiteral("backButton"));
        m_back->setText(MaterialIcons::glyph(MaterialIcons::arrowBack));
        m_back->setFont(MaterialIcons::font(24));
        m_back->setAccessibleName(QStringLiteral("Back"));
        m_back->setToolTip(QStringLiteral("Back"));
        m_back->setCursor(Qt::PointingHandCursor);
        m_back->setFixedSize(48, 48);
        m_back->setAutoRaise(true);
        m_back->setStyleSheet(QStringLiteral("QToolButton { color: white; border: none; border-radius: 24px; }"
                                             "QToolButton:hover, QToolButton:focus { background: rgba(255,255,255,40); }"));
        connect(m_back, &QToolButton::clicked, this, &PageHeader::backRequested);
        layout->addWidget(m_back);
    }
    layout->addStretch();

    auto* avatar = new RoundImage(QStringLiteral(":/assets/user.jpg"), 20, this);
    avatar->setFixedSize(40, 40);
    avatar->setAccessibleName(QStringLiteral("A D M I N"));
    layout->addWidget(avatar);
    layout->addSpacing(10);

    auto* admin = new QLabel(QStringLiteral("A D M I N"), this);
    QFont bold = admin->font();
    bold.setPixelSize(17);
    bold.setWeight(QFont::Bold);
    admin->setFont(bold);
    QPalette palette = admin->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    admin->setPalette(palette);
    layout->addWidget(admin);
    layout->addSpacing(20);
}

PageHeader::~PageHeader() = default;

void PageHeader::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::brandBlue);
}
