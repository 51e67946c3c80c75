#pragma once

#include <QAccessibleWidget>

class ProjetGrid;

// The projects grid for screen readers: a list whose children are its cards.
class ProjetGridAccessible : public QAccessibleWidget {
public:
    explicit ProjetGridAccessible(ProjetGrid* grid);

    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
    [[nodiscard]] QAccessibleInterface* focusChild() const override;

private:
    [[nodiscard]] ProjetGrid* grid() const;
};
