#pragma once

#include <QList>
#include <QPropertyAnimation>
#include <QWidget>

class IconButton;
class QButtonGroup;
class SideBarEntry;

// The collapsible bar at the left of the shell: the logo, the entries, a divider and the
// button that switches between the extended (200 wide) and collapsed (70 wide) forms.
class SideBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int barWidth READ barWidth WRITE setBarWidth)

public:
    static constexpr int extendedWidth = 200;
    static constexpr int collapsedWidth = 70;

    struct Entry {
        char16_t icon;
        QString label;
    };

    explicit SideBar(const QList<Entry>& entries, QWidget* parent = nullptr);
    ~SideBar() override;

    [[nodiscard]] int selectedIndex() const;
    void setSelectedIndex(int index);

    [[nodiscard]] bool isExtended() const { return m_extended; }
    // Animated, as the toggle button does it.
    void toggle();
    // At once, as a fresh bar would be.
    void resetExtended();

    [[nodiscard]] SideBarEntry* entry(int index) const { return m_entries.at(index); }
    [[nodiscard]] IconButton* toggleButton() const { return m_toggle; }

    [[nodiscard]] int barWidth() const { return width(); }
    void setBarWidth(int width);

signals:
    void entrySelected(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The arrows move the focus from entry to entry without opening one; Enter or Space opens it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateToggle();

    QList<SideBarEntry*> m_entries;
    QButtonGroup* const m_group;
    IconButton* const m_toggle;
    QWidget* const m_divider;
    QPropertyAnimation m_animation;
    bool m_extended = true;
};
