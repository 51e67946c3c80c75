#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

// A picture cut to a disc, as large as the widget allows up to maxRadius, centred.
class RoundImage : public QWidget {
    Q_OBJECT

public:
    RoundImage(const QString& resource, int maxRadius, QWidget* parent = nullptr);
    ~RoundImage() override;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] int radius() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QString m_resource;
    QImage m_picture; // taken from the picture cache at the first paint
    QPixmap m_scaled; // m_picture covering the last painted disc, in device pixels
    QSize m_scaledFor;
    const int m_maxRadius;
};
