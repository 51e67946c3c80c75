#include "projets_siulation.h"

#include "shell/page_header.h"

#include <QVBoxLayout>

ProjetsSiulation::ProjetsSiulation(MyApp&, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("projetsSiulation"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageHeader(PageHeader::Back::None, this));
    layout->addStretch();
}

ProjetsSiulation::~ProjetsSiulation() = default;
