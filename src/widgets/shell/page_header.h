#pragma once

#include <QWidget>

class IconButton;

// The blue bar, 100 high, above the content of a page: the avatar and "A D M I N" at the
// right end, and on a page opened on top of another a back arrow at the left end; that back
// request is also made by Escape anywhere in the header's parent, the page.
class PageHeader : public QWidget {
    Q_OBJECT

public:
    enum class Back { None, Arrow };

    explicit PageHeader(Back back, QWidget* parent = nullptr);
    ~PageHeader() override;

    [[nodiscard]] IconButton* backButton() const { return m_back; }

signals:
    void backRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IconButton* m_back = nullptr;
};
