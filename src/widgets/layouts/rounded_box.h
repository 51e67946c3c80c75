#pragma once

#include <QColor>
#include <QWidget>

// A filled box with rounded corners around one widget, with the same padding on every side.
class RoundedBox : public QWidget {
    Q_OBJECT

public:
    // Takes the content as its child.
    RoundedBox(QWidget* content, const QColor& fill, int radius, int padding, QWidget* parent = nullptr);
    ~RoundedBox() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QColor m_fill;
    const int m_radius;
};
