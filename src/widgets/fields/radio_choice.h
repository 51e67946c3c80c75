#pragma once

#include <QRadioButton>

// One entry of a single-choice list, drawn the same on every platform: a 20 px ring in the
// accent colour with a dot when chosen, grey when not, and a round halo while it has the focus
// or the pointer.
class RadioChoice : public QRadioButton {
    Q_OBJECT

public:
    explicit RadioChoice(const QString& text, QWidget* parent = nullptr);
    ~RadioChoice() override;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    [[nodiscard]] bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
};
