#pragma once

#include <QWidget>

class MyApp;

// The product's logo, caption and version, centred, without a page header.
class AboutUs : public QWidget {
    Q_OBJECT

public:
    explicit AboutUs(MyApp& app, QWidget* parent = nullptr);
    ~AboutUs() override;
};
