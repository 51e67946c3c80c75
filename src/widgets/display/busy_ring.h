#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

// An indeterminate circular progress indicator: a primary-blue arc that grows and shrinks while
// it turns. It turns only while it is shown, so a hidden ring costs nothing.
class BusyRing : public QWidget {
    Q_OBJECT

public:
    explicit BusyRing(double strokeWidth, QWidget* parent = nullptr);
    ~BusyRing() override;

    [[nodiscard]] double strokeWidth() const { return m_strokeWidth; }
    [[nodiscard]] bool isTurning() const;
    // The arc's colour: the primary blue unless set.
    void setColor(const QColor& color);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const double m_strokeWidth;
    QColor m_color;
    QVariantAnimation m_cycle;
};
