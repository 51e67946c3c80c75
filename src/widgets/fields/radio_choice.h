#pragma once

#include <QRadioButton>

// One entry of a single-choice list, 48 pixels high and pressed anywhere on its row: the style's
// radio indicator, then its text.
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

private:
    [[nodiscard]] int textLeft() const;
};
