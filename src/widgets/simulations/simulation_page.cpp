#include "simulation_page.h"

#include "shell/page_header.h"

#include <QVBoxLayout>

SimulationPage::SimulationPage(MyApp&, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("simulationPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageHeader(PageHeader::Back::None, this));
    layout->addStretch();
}

SimulationPage::~SimulationPage() = default;
