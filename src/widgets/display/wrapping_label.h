#pragma once

#include <QLabel>

class QTextLayout;

// A label of plain text that wraps at word boundaries and, where a single word is longer than
// the line, inside the word: a long name without blanks never makes its page wider.
class WrappingLabel : public QLabel {
    Q_OBJECT

public:
    explicit WrappingLabel(const QString& text, QWidget* parent = nullptr);
    ~WrappingLabel() override;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Breaks the text into lines of the given width; returns the height they take.
    double layOut(QTextLayout& layout, double width) const;
};
