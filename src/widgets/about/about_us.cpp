#include "about_us.h"

#include "app/app_info.h"
#include "display/round_image.h"

#include <QLabel>
#include <QVBoxLayout>

static QLabel* thinLabel(const QString& text, int pixelSize, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    font.setWeight(QFont::Thin);
    label->setFont(font);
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
    logo->setMinimumSize(80, 80);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 150, 10, 150);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(logo, 1, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(thinLabel(QStringLiteral("Pojets de master Brisaven"), 25, this));
    layout->addWidget(thinLabel(QStringLiteral("Version ") + AppInfo::version(), 0, this));
    layout->addStretch();
}

AboutUs::~AboutUs() = default;
