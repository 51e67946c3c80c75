#pragma once

#include <QImage>
#include <QLabel>
#include <QPixmap>

// A picture that fills its box, however wide the layout makes it: the height follows the width
// in the box's proportions, and the picture is scaled to cover the box and cut at its edges where
// the proportions differ. Its size increment asks for the widths that keep those proportions
// exact, which a SpreadLayout gives it.
class FittedPicture : public QLabel {
    Q_OBJECT

public:
    // box is the size the picture prefers, and its proportions at every width.
    FittedPicture(const QImage& image, QSize box, QWidget* parent = nullptr);
    ~FittedPicture() override;

    [[nodiscard]] QSize sizeHint() const override { return m_box; }
    [[nodiscard]] QSize minimumSizeHint() const override { return { 0, 0 }; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage m_image;
    const QSize m_box;
    QPixmap m_fitted; // the picture scaled for m_fittedFor, the size in pixels it was last painted at
    QSize m_fittedFor;
};
