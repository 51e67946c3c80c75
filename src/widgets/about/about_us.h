#pragma once

#include <QWidget>


// The product's logo, caption and version, centred, without a page header.
class AboutUs : public QWidget {
    Q_OBJECT

public:
    explicit AboutUs(QWidget* parent = nullptr);
    ~AboutUs() override;
};
