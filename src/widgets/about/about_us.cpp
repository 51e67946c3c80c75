/*
 * Builds a fixed page in its constructor: a round logo above two centred lines of text. The
 * widgets are children of the page, which deletes them, and nothing changes after construction.
 */
#include "about_us.h"

#include "app/app_info.h"
#include "display/round_image.h"
#include "style/text_roles.h"

#include <QLabel>
#include <QVBoxLayout>

static QLabel* centredLabel(const QString& text, Theme::TextRole role, QWidget* parent)
{
    QLabel* label = Theme::label(text, role, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

AboutUs::AboutUs(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("aboutUs"));

    auto* logo = new RoundImage(QStringLiteral(":/assets/brisaven1.png"), 150, this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setAccessibleName(QStringLiteral("Brisaven"));
    // The layout may not squeeze the logo below this, so the page needs at least 150 + 80 + 20 +
    // 150 = 400 pixels plus its two labels.
    logo->setMinimumSize(80, 80);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 150, 10, 150);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(logo, 1, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(centredLabel(QStringLiteral("Pojets de master Brisaven"), Theme::TextRole::ThinTitle, this));
    layout->addWidget(centredLabel(QStringLiteral("Version ") + AppInfo::version(), Theme::TextRole::Thin, this));
    layout->addStretch();
}

AboutUs::~AboutUs() = default;
