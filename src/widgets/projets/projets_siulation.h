#pragma once

#include <QWidget>

class MyApp;

// The list of saved projects.
class ProjetsSiulation : public QWidget {
    Q_OBJECT

public:
    explicit ProjetsSiulation(MyApp& app, QWidget* parent = nullptr);
    ~ProjetsSiulation() override;
};
