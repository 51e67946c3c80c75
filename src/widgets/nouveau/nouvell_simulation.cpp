#include "nouvell_simulation.h"

#include "shell/page_header.h"

#include <QVBoxLayout>

NouvellSimulation::NouvellSimulation(MyApp&, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("nouvellSimulation"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageHeader(PageHeader::Back::None, this));
    layout->addStretch();
}

NouvellSimulation::~NouvellSimulation() = default;
