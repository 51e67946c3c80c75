#pragma once

#include <QWidget>

class MyApp;

// The new-project wizard.
class NouvellSimulation : public QWidget {
    Q_OBJECT

public:
    explicit NouvellSimulation(MyApp& app, QWidget* parent = nullptr);
    ~NouvellSimulation() override;
};
