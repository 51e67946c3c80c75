#pragma once

#include <QWidget>

class MyApp;

// The energy-cost simulator.
class SimulationPage : public QWidget {
    Q_OBJECT

public:
    explicit SimulationPage(MyApp& app, QWidget* parent = nullptr);
    ~SimulationPage() override;
};
